// Schema of objects.dat (SQLite, write-ahead log while open):
//
// | table   | columns                                  | holds                                   |
// |---------|------------------------------------------|-----------------------------------------|
// | obj     | oid INTEGER PRIMARY KEY, data BLOB       | one row per object; data as record.cpp  |
// | keyidx  | mid, val, oid; PRIMARY KEY(mid,val,oid)  | indexed member values (codes, named     |
// |         | WITHOUT ROWID                            | indexes, references, list entries)      |
// | classes | cls INTEGER PRIMARY KEY, version INTEGER | classes with stored objects             |
// | meta    | name TEXT PRIMARY KEY, value             | "format" = 1, "dbid", "next_seq",       |
// |         |                                          | "recovery", "durable" = 0 (scratch      |
// |         |                                          | only), "origins" (copies only: the ids  |
// |         |                                          | copied from, "<dbid>:<first sequence    |
// |         |                                          | not held>" oldest first, by blanks)     |
//
// An object identifier is class number << 40 | sequence; sequences grow across the whole
// database and are never reused, so the low 40 bits give the order objects were first stored.
// mid = class number * 256 + member number. Text key values are BLOBs of Windows-1252 bytes, so
// they compare bytewise whatever the locale.
#include "platform/objectdb/sqlite_file.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <tuple>
#include <utility>

#include "platform/objectdb/classdef.h"
#include "platform/objectdb/record_keys.h"
#include "platform/objectdb/safe_copy.h"
#include "platform/objectdb/sqlite_vfs.h"
#include "platform/objectdb/status.h"

namespace ptdb {
namespace {

int g_inject_failures = 0;
int g_inject_passes = 0;   // commits let through before the injected failures begin
int g_scratch_writes = 0;  // writings of a scratch database's rows into its file

// A new database id: 16 random hexadecimal digits.
std::string NewDbid() {
  std::random_device rd;
  const uint64_t id = (uint64_t{rd()} << 32) ^ rd();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(id));
  return hex;
}

// The meta value of the name in the open database; false when there is none.
bool ReadMeta(sqlite3* db, const char* name, std::string& value) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE name = ?1", -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return false;
  }
  sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
  const bool found = sqlite3_step(s) == SQLITE_ROW;
  if (found) {
    const unsigned char* t = sqlite3_column_text(s, 0);
    value = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(s);
  return found;
}

// Reads meta "origins" ("<dbid>:<sequence>" separated by blanks); false when malformed.
bool ParseOrigins(const std::string& text, std::vector<std::pair<std::string, uint64_t>>& out) {
  out.clear();
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const size_t end = std::min(text.find(' ', at), text.size());
    const size_t colon = text.find(':', at);
    if (colon == std::string::npos || colon == at || colon >= end) return false;
    uint64_t limit = 0;
    const auto [rest, error] = std::from_chars(text.data() + colon + 1, text.data() + end, limit);
    if (error != std::errc() || rest != text.data() + end) return false;
    out.emplace_back(text.substr(at, colon - at), limit);
    at = end;
  }
  return true;
}

// Gives a copied database an id of its own and notes the id it had with the first sequence the
// copy holds no object of, so that the objects it holds keep their identity texts.
bool Relabel(sqlite3* db) {
  std::string dbid;
  std::string next;
  std::string origins;
  if (!ReadMeta(db, "dbid", dbid) || !ReadMeta(db, "next_seq", next)) return false;
  ReadMeta(db, "origins", origins);
  std::vector<std::pair<std::string, uint64_t>> parsed;
  if (!ParseOrigins(origins, parsed)) return false;
  uint64_t limit = std::strtoull(next.c_str(), nullptr, 10);
  sqlite3_stmt* s = nullptr;
  // Rows beyond the reservation (a crash inside a reserved block) are held too.
  if (sqlite3_prepare_v2(db, "SELECT max(oid & ?1) FROM obj", -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return false;
  }
  sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(kSeqMask));
  if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
    limit = std::max(limit, static_cast<uint64_t>(sqlite3_column_int64(s, 0)) + 1);
  sqlite3_finalize(s);
  if (!origins.empty()) origins += ' ';
  origins += dbid + ":" + std::to_string(limit);
  if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO meta(name, value) VALUES('dbid', ?1), ('origins', ?2)",
                         -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return false;
  }
  const std::string id = NewDbid();
  sqlite3_bind_text(s, 1, id.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, origins.c_str(), -1, SQLITE_TRANSIENT);
  const bool done = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_finalize(s);
  return done;
}
// The live bytes of a scratch database's rows in memory beyond which an outermost transaction
// writes them into its spill file as it begins: the real budget file's whole run holds about 12 MB
// and never spills; every megabyte above that is one a larger file's run holds at its peak.
size_t g_spill_threshold = size_t{16} << 20;
constexpr uint64_t kSeqBlock = 4096;

bool ConsumeInjectedFailure() {
  if (g_inject_failures <= 0) return false;
  if (g_inject_passes > 0) {
    --g_inject_passes;
    return false;
  }
  --g_inject_failures;
  return true;
}

enum Slot {
  kPut,
  kGet,
  kDel,
  kKeyAdd,
  kKeyDel,
  kLookup,
  kPrefix,
  kPrefixOpen,
  kScanKey,
  kScanClass,
  kNoteClass,
  kGetMeta,
  kSetMeta,
  kBegin,
  kCommit,
  kRollback,
  kRowsMany,
  kKeysMany,
  kClassesMany,
  kSlotCount
};

// A scratch database's tables are written into the file this many rows to a statement.
constexpr int kRowsPerStatement = 64;
constexpr int kKeysPerStatement = 256;
constexpr int kClassesPerStatement = 16;

const char* kSchema =
    "CREATE TABLE obj(oid INTEGER PRIMARY KEY, data BLOB NOT NULL);"
    "CREATE TABLE keyidx(mid INTEGER NOT NULL, val NOT NULL, oid INTEGER NOT NULL,"
    " PRIMARY KEY(mid, val, oid)) WITHOUT ROWID;"
    "CREATE TABLE classes(cls INTEGER PRIMARY KEY, version INTEGER NOT NULL);"
    "CREATE TABLE meta(name TEXT PRIMARY KEY, value) WITHOUT ROWID;";

uint32_t BigEndian(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = (v << 8) | p[k];
  return v;
}

// The SQLite header is present and the file is as long as the header says.
bool HeaderSound(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char h[100];
  const size_t got = std::fread(h, 1, sizeof h, f);
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  if (got != sizeof h ||
      std::string_view(reinterpret_cast<char*>(h), 16) != std::string_view("SQLite format 3\0", 16))
    return false;
  uint32_t page = BigEndian(h + 16, 2);
  if (page == 1) page = 65536;
  const uint32_t pages = BigEndian(h + 28, 4);
  const bool count_valid = BigEndian(h + 24, 4) == BigEndian(h + 92, 4);
  if (page < 512 || (page & (page - 1))) return false;
  if (count_valid && pages > 0 && static_cast<uint64_t>(size) < uint64_t{pages} * page) return false;
  return size > 0 && size % page == 0;
}

// Whether a rollback journal with content lies beside the file: a commit of it that did not end.
// (SQLite deletes the journal when a commit ends; a writer that is still alive holds its lock, and
// SQLite then leaves the journal alone.)
bool HotJournalBeside(const std::string& path) {
  struct stat st;
  return ::stat((path + "-journal").c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// Whether a write-ahead log with frames lies beside the file: commits not all copied into it yet.
bool LogBeside(const std::string& path) {
  struct stat st;
  constexpr off_t kLogHeader = 32;
  return ::stat((path + "-wal").c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kLogHeader;
}

// Opens the file for writing only long enough for SQLite to play a left journal back (`sql` reads
// it), or to copy a left log into it.
int PlayBackJournal(const std::string& path, const char* sql = "SELECT count(*) FROM sqlite_master") {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, BatchingVfsName());
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  switch (rc & 0xFF) {
    case SQLITE_OK:
      return pt::kOk;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return pt::kDamaged;
    default:
      return pt::kCannotOpen;
  }
}

void BindValue(sqlite3_stmt* s, int i, const pt::Value& v) {
  using K = pt::Value::Kind;
  switch (v.kind) {
    case K::Int:
    case K::Ref:
      sqlite3_bind_int64(s, i, v.i);
      break;
    case K::Real:
      sqlite3_bind_double(s, i, v.d);
      break;
    case K::Text:
    case K::WText: {
      const std::string text = v.AsText();
      sqlite3_bind_blob(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    default:
      sqlite3_bind_null(s, i);
      break;
  }
}

// A key row's value as the table holds it: a text as a blob of its bytes.
void BindKeyRow(sqlite3_stmt* s, int i, const KeyRow& row) {
  using K = pt::Value::Kind;
  switch (row.kind) {
    case K::Int:
    case K::Ref:
      sqlite3_bind_int64(s, i, row.i);
      break;
    case K::Real:
      sqlite3_bind_double(s, i, row.d);
      break;
    case K::Text:
      sqlite3_bind_blob(s, i, row.text.data(), static_cast<int>(row.text.size()), SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_null(s, i);
      break;
  }
}

// A value of the key table's column as the memory store holds it.
KeyValue ColumnKeyValue(sqlite3_stmt* s, int column) {
  KeyValue v;
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
      v.cls = KeyValue::Class::Integer;
      v.i = sqlite3_column_int64(s, column);
      break;
    case SQLITE_FLOAT:
      v.cls = KeyValue::Class::Real;
      v.d = sqlite3_column_double(s, column);
      break;
    case SQLITE_TEXT:
      v.cls = KeyValue::Class::Text;
      v.bytes.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                     static_cast<size_t>(sqlite3_column_bytes(s, column)));
      break;
    default: {
      v.cls = KeyValue::Class::Blob;
      const void* p = sqlite3_column_blob(s, column);
      if (p)
        v.bytes.assign(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(s, column)));
      break;
    }
  }
  return v;
}

}  // namespace

void BindKeyValue(sqlite3_stmt* s, int i, const KeyValue& v) {
  switch (v.cls) {
    case KeyValue::Class::Integer:
      sqlite3_bind_int64(s, i, v.i);
      break;
    case KeyValue::Class::Real:
      sqlite3_bind_double(s, i, v.d);
      break;
    case KeyValue::Class::Text:
      sqlite3_bind_text(s, i, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
      break;
    case KeyValue::Class::Blob:
      sqlite3_bind_blob(s, i, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
      break;
  }
}

void InjectWriteFailuresAfter(int passes, int n) {
  g_inject_failures = n;
  g_inject_passes = passes;
}

int ScratchWritesSoFar() { return g_scratch_writes; }

size_t SetSpillThreshold(size_t bytes) { return std::exchange(g_spill_threshold, bytes); }

File::~File() {
  for (auto* s : stmts_) sqlite3_finalize(s);
  for (auto& kept : savepoints_)
    for (auto* s : kept) sqlite3_finalize(s);
  if (db_ && broken_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (db_) sqlite3_close_v2(db_);
}

int File::Status(int rc) const {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return pt::kOk;
    case SQLITE_READONLY:
      return pt::kReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return pt::kDamaged;
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return pt::kCannotOpen;
    default:
      return pt::kWriteFailed;
  }
}

// After a statement that ended a transaction, the gathered log writes go to the operating
// system; when that fails the file no longer holds what SQLite believes committed. The
// connection is then opened again on the file as it is, so that what is read afterwards is what
// the file holds, and the base goes on working; should that fail, the base refuses further writes
// until it is opened again.
int File::Finish(int status) {
  if (status == pt::kOk && db_ && sqlite3_get_autocommit(db_) && !FlushLogWrites()) {
    Reconnect();
    return pt::kWriteFailed;
  }
  return status;
}

// The settings of a connection that writes: a durable file keeps its commits in a write-ahead
// log that only this connection uses; a scratch file keeps its journal in memory and is never
// synced.
namespace {
const char* WriterSettings(bool durable) {
  return durable ? "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                   " PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=16384;"
                 : "PRAGMA locking_mode=EXCLUSIVE; PRAGMA synchronous=OFF;"
                   " PRAGMA journal_mode=MEMORY;";
}
}  // namespace

void File::Reconnect() {
  const char* name = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
  const std::string path = name ? name : "";
  FinalizeStatements();
  // The log's last frames were never written whole: copying it into the file would write them.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
  broken_ = true;
  if (path.empty() || sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                      BatchingVfsName()) != SQLITE_OK)
    return;
  sqlite3_extended_result_codes(db_, 0);
  if (Status(sqlite3_exec(db_, WriterSettings(durable_), nullptr, nullptr, nullptr)) != pt::kOk ||
      Status(sqlite3_exec(db_, "PRAGMA cache_size=-131072; SELECT count(*) FROM sqlite_master", nullptr,
                          nullptr, nullptr)) != pt::kOk)
    return;
  broken_ = false;
}

int File::Exec(const char* sql) { return Finish(Status(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr))); }

sqlite3_stmt* File::Prepare(int slot, const char* sql) {
  if (stmts_.empty()) stmts_.assign(kSlotCount, nullptr);
  if (!stmts_[slot]) sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmts_[slot], nullptr);
  return stmts_[slot];
}

// A savepoint statement of one depth, prepared on its first use and kept: every store inside a
// transaction opens and releases one, and parsing them each time cost as much as the store.
sqlite3_stmt* File::Savepoint(int kind, int depth) {
  auto& kept = savepoints_[kind];
  if (kept.size() <= static_cast<size_t>(depth)) kept.resize(static_cast<size_t>(depth) + 1, nullptr);
  sqlite3_stmt*& s = kept[static_cast<size_t>(depth)];
  if (!s) {
    static constexpr const char* kVerbs[] = {"SAVEPOINT s", "RELEASE s", "ROLLBACK TO s"};
    const std::string sql = kVerbs[kind] + std::to_string(depth);
    sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  }
  return s;
}

int File::Step(sqlite3_stmt* s) {
  if (!s) return pt::kDamaged;
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return Finish(Status(rc));
}

int File::Create(const std::string& path, bool durable) {
  // Made under a temporary name: a process that dies while making it leaves no database behind,
  // rather than one that never received its tables.
  return WriteNew(
      path,
      [durable](const std::string& temporary) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            BatchingVfsName()) != SQLITE_OK) {
          sqlite3_close_v2(db);
          return pt::kCannotOpen;
        }
        const std::string hex = NewDbid();
        // A scratch file is written without a journal on disk and never synced, and says so in its
        // meta table, so that every opening of it does the same.
        std::string sql = std::string("PRAGMA page_size=2048;") +
                          (durable ? "PRAGMA journal_mode=DELETE;"
                                   : "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;") +
                          "BEGIN;" + kSchema +
                          "INSERT INTO meta VALUES('format', 1);"
                          "INSERT INTO meta VALUES('next_seq', 1);"
                          "INSERT INTO meta VALUES('recovery', 1);" +
                          (durable ? "" : "INSERT INTO meta VALUES('durable', 0);") +
                          "INSERT INTO meta VALUES('dbid', '" + hex + "'); COMMIT;";
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        return rc == SQLITE_OK ? pt::kOk : pt::kWriteFailed;
      },
      durable);
}

int File::Open(const std::string& path, bool writable, std::unique_ptr<File>& out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return pt::kNoDatabase;
  if (::access(path.c_str(), R_OK) != 0) return pt::kCannotOpen;
  // A file without write permission bits is read-only for everyone, the superuser included.
  const bool may_write = ::access(path.c_str(), W_OK) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
  if (writable && !may_write) return pt::kCannotOpen;
  // A writer that died inside a commit of the rollback journal (while the file was being made, or
  // switched to its log) left the journal beside a half-written file. SQLite plays it back at the
  // first read of a connection that may write, and a read-only one cannot: the file is brought
  // back to its last sound commit first, whatever the mode asked for. Where this process may not
  // write, a read-only opening is refused as impossible in that mode (the file is not damaged).
  if (HotJournalBeside(path)) {
    if (!may_write) return pt::kCannotOpen;
    if (const int s = PlayBackJournal(path); s != pt::kOk) return s;
  }
  if (!HeaderSound(path)) {
    // A writer stopped (killed, or its disk full) while copying its log into the file leaves the
    // file's tail torn and the log whole beside it: the log's pages make the file whole again, and
    // only a file they leave unsound is damaged. This needs a connection that may write, too.
    if (!LogBeside(path)) return pt::kDamaged;
    if (!may_write) return pt::kCannotOpen;
    if (const int s = PlayBackJournal(path,
                                      "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM sqlite_master;"
                                      " PRAGMA wal_checkpoint(TRUNCATE);");
        s != pt::kOk)
      return s;
    if (!HeaderSound(path)) return pt::kDamaged;
  }

  std::unique_ptr<File> f(new File());
  f->writable_ = writable;
  const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &f->db_, flags, BatchingVfsName()) != SQLITE_OK) return pt::kCannotOpen;
  sqlite3_extended_result_codes(f->db_, 0);
  // The first read tells a file held by another open base (busy) from one that is not a database.
  if (const int s = f->Exec("SELECT count(*) FROM sqlite_master"); s != pt::kOk)
    return s == pt::kCannotOpen ? s : pt::kDamaged;
  if (writable) {
    std::string durable;
    f->durable_ = f->GetMeta("durable", durable) != pt::kOk || durable != "0";
    // Commits reach the operating system before Store returns (a crash of the process loses
    // nothing); fsync happens at checkpoints. A scratch file keeps its journal in memory and is
    // never synced: no log to switch to and back, nothing waits for the disk.
    if (f->Exec(WriterSettings(f->durable_)) != pt::kOk) return pt::kCannotOpen;
  }
  // Temporary storage stays in files: an in-memory savepoint sub-journal is walked from its start at
  // every release, which makes a long transaction quadratic (docs/objectdb.md).
  // A base read from its file keeps up to 128 MiB of its pages, taken only as pages are read: a
  // pricing pass over a bank ten times the corpus read 76 MB from the file with 32 MiB, 34 MB with
  // 128 MiB (docs/banco.md).
  f->Exec("PRAGMA cache_size=-131072;");

  std::string format;
  if (f->GetMeta("format", format) != pt::kOk || format != "1") return pt::kDamaged;
  if (f->GetMeta("dbid", f->dbid_) != pt::kOk) return pt::kDamaged;
  if (std::string origins; f->GetMeta("origins", origins) == pt::kOk && !ParseOrigins(origins, f->origins_))
    return pt::kDamaged;
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(f->db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
  bool ok = check && sqlite3_step(check) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return pt::kDamaged;

  std::string next;
  if (f->GetMeta("next_seq", next) != pt::kOk) return pt::kDamaged;
  f->reserved_seq_ = std::strtoull(next.c_str(), nullptr, 10);
  f->next_seq_ = f->reserved_seq_;
  // Sequences already used beyond the reservation (a crash inside a reserved block, or rows of a
  // class the class table does not list in a damaged file): a sequence names one object, whatever
  // its class, so the next one handed out lies beyond the highest of every class the rows hold.
  // The classes are visited in the key's order, one lookup to find each and one for its highest.
  sqlite3_stmt* next_class = nullptr;
  sqlite3_prepare_v2(f->db_, "SELECT oid FROM obj WHERE oid >= ?1 ORDER BY oid LIMIT 1", -1, &next_class,
                     nullptr);
  sqlite3_stmt* mx = nullptr;
  sqlite3_prepare_v2(f->db_, "SELECT max(oid) FROM obj WHERE oid BETWEEN ?1 AND ?2", -1, &mx, nullptr);
  if (!next_class || !mx) ok = false;
  for (uint64_t from = 0; ok;) {
    sqlite3_bind_int64(next_class, 1, static_cast<sqlite3_int64>(from));
    const bool found = sqlite3_step(next_class) == SQLITE_ROW;
    const uint64_t oid = found ? static_cast<uint64_t>(sqlite3_column_int64(next_class, 0)) : 0;
    sqlite3_reset(next_class);
    if (!found) break;
    const uint64_t first = oid & ~kSeqMask;
    const uint64_t last = first | kSeqMask;
    sqlite3_bind_int64(mx, 1, static_cast<sqlite3_int64>(first));
    sqlite3_bind_int64(mx, 2, static_cast<sqlite3_int64>(last));
    if (sqlite3_step(mx) == SQLITE_ROW && sqlite3_column_type(mx, 0) != SQLITE_NULL) {
      const uint64_t seq = static_cast<uint64_t>(sqlite3_column_int64(mx, 0)) & kSeqMask;
      if (seq >= f->next_seq_) f->next_seq_ = seq + 1;
    }
    sqlite3_reset(mx);
    if (last >= static_cast<uint64_t>(INT64_MAX)) break;
    from = last + 1;
  }
  sqlite3_finalize(next_class);
  sqlite3_finalize(mx);
  if (!ok) return pt::kDamaged;
  f->committed_seq_ = f->reserved_seq_;
  f->reserved_seq_ = std::max(f->reserved_seq_, f->next_seq_);
  out = std::move(f);
  return pt::kOk;
}

std::string File::Setting(const char* pragma) {
  std::string value;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, (std::string("PRAGMA ") + pragma).c_str(), -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
    value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  return value;
}

int File::PutInFile(uint64_t oid, std::string_view data) {
  auto* s = Prepare(kPut, "INSERT OR REPLACE INTO obj(oid, data) VALUES(?1, ?2)");
  sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(oid));
  sqlite3_bind_blob(s, 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
  return Step(s);
}

int File::Remove(uint64_t oid, bool& existed) {
  if (memory_) {
    existed = memory_->Remove(oid);
    return pt::kOk;
  }
  auto* s = Prepare(kDel, "DELETE FROM obj WHERE oid = ?1");
  sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(oid));
  const int status = Step(s);
  existed = sqlite3_changes(db_) > 0;
  return status;
}

bool File::Get(uint64_t oid, std::string& data, int& status) {
  auto* s = Prepare(kGet, "SELECT data FROM obj WHERE oid = ?1");
  status = pt::kOk;
  if (memory_) {
    std::string_view row;
    if (!memory_->Get(oid, row)) {
      if (memory_->Unreadable()) status = pt::kDamaged;
      return false;
    }
    data.assign(row);
    return true;
  }
  if (!s) {
    status = pt::kDamaged;
    return false;
  }
  sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(oid));
  const int rc = sqlite3_step(s);
  bool found = false;
  if (rc == SQLITE_ROW) {
    const void* p = sqlite3_column_blob(s, 0);
    data.assign(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    found = true;
  } else if (rc != SQLITE_DONE) {
    status = pt::kDamaged;
  }
  sqlite3_reset(s);
  return found;
}

int File::AddKey(const KeyRow& row, uint64_t oid) {
  if (memory_) {
    // A value the table stores as NULL is refused by its NOT NULL and ignored, as in SQL.
    memory_->AddKey(row, oid);
    return pt::kOk;
  }
  auto* s = Prepare(kKeyAdd, "INSERT OR IGNORE INTO keyidx(mid, val, oid) VALUES(?1, ?2, ?3)");
  sqlite3_bind_int64(s, 1, row.mid);
  BindKeyRow(s, 2, row);
  sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(oid));
  return Step(s);
}

int File::AddKeys(const KeyList& rows, uint64_t oid) {
  if (memory_) {
    memory_->AddKeys(rows, oid);
    return pt::kOk;
  }
  for (const KeyRow& row : rows)
    if (const int s = AddKey(row, oid); s != pt::kOk) return s;
  return pt::kOk;
}

int File::RemoveKey(const KeyRow& row, uint64_t oid) {
  if (memory_) {
    memory_->RemoveKey(row, oid);
    return pt::kOk;
  }
  auto* s = Prepare(kKeyDel, "DELETE FROM keyidx WHERE mid = ?1 AND val = ?2 AND oid = ?3");
  sqlite3_bind_int64(s, 1, row.mid);
  BindKeyRow(s, 2, row);
  sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(oid));
  return Step(s);
}

int File::Lookup(int64_t mid, const pt::Value& v, bool prefix, std::vector<uint64_t>& out) {
  if (memory_) {
    if (const int s = BuildKeys(pt::KeyClassNumber(mid)); s != pt::kOk) return s;
    if (prefix)
      memory_->LookupPrefix(mid, v.AsText(), out);
    else if (KeyValue key; ToKeyValue(v, key))
      memory_->Lookup(mid, key, out);
    return pt::kOk;
  }
  sqlite3_stmt* s = nullptr;
  if (!prefix) {
    s = Prepare(kLookup, "SELECT oid FROM keyidx WHERE mid = ?1 AND val = ?2 ORDER BY val, oid");
    sqlite3_bind_int64(s, 1, mid);
    BindValue(s, 2, v);
  } else {
    std::string low = v.AsText();
    std::string high = low;
    while (!high.empty() && static_cast<unsigned char>(high.back()) == 0xFF) high.pop_back();
    if (high.empty()) {
      s = Prepare(kPrefixOpen, "SELECT oid FROM keyidx WHERE mid = ?1 AND val >= ?2 ORDER BY val, oid");
    } else {
      high.back() = static_cast<char>(static_cast<unsigned char>(high.back()) + 1);
      s = Prepare(kPrefix,
                  "SELECT oid FROM keyidx WHERE mid = ?1 AND val >= ?2 AND val < ?3"
                  " ORDER BY val, oid");
      sqlite3_bind_blob(s, 3, high.data(), static_cast<int>(high.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_int64(s, 1, mid);
    sqlite3_bind_blob(s, 2, low.data(), static_cast<int>(low.size()), SQLITE_TRANSIENT);
  }
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    out.push_back(static_cast<uint64_t>(sqlite3_column_int64(s, 0)));
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE ? pt::kOk : pt::kDamaged;
}

int File::ScanKey(int64_t mid, std::vector<uint64_t>& out) {
  if (memory_) {
    if (const int s = BuildKeys(pt::KeyClassNumber(mid)); s != pt::kOk) return s;
    memory_->ScanKey(mid, out);
    return pt::kOk;
  }
  auto* s = Prepare(kScanKey, "SELECT oid FROM keyidx WHERE mid = ?1 ORDER BY val, oid");
  sqlite3_bind_int64(s, 1, mid);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    out.push_back(static_cast<uint64_t>(sqlite3_column_int64(s, 0)));
  sqlite3_reset(s);
  return rc == SQLITE_DONE ? pt::kOk : pt::kDamaged;
}

int File::ScanClass(int cls, std::vector<uint64_t>& out) {
  if (memory_) {
    memory_->ScanClass(cls, out);
    return pt::kOk;
  }
  auto* s = Prepare(kScanClass, "SELECT oid FROM obj WHERE oid BETWEEN ?1 AND ?2 ORDER BY oid");
  const uint64_t first = static_cast<uint64_t>(cls) << kClassShift;
  const uint64_t last = first | kSeqMask;
  sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(first));
  sqlite3_bind_int64(s, 2, static_cast<sqlite3_int64>(last));
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    out.push_back(static_cast<uint64_t>(sqlite3_column_int64(s, 0)));
  sqlite3_reset(s);
  return rc == SQLITE_DONE ? pt::kOk : pt::kDamaged;
}

int File::ScanAll(const std::function<void(uint64_t, std::string_view)>& visit) {
  if (memory_) return memory_->ScanAll(visit) ? pt::kOk : pt::kDamaged;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT oid, data FROM obj ORDER BY oid", -1, &s, nullptr) != SQLITE_OK)
    return pt::kDamaged;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    visit(static_cast<uint64_t>(sqlite3_column_int64(s, 0)),
          std::string_view(static_cast<const char*>(sqlite3_column_blob(s, 1)),
                           static_cast<size_t>(sqlite3_column_bytes(s, 1))));
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? pt::kOk : pt::kDamaged;
}

int File::ClearKeys(int class_number) {
  if (memory_) {
    if (const int s = BuildKeys(class_number); s != pt::kOk) return s;
    memory_->ClearKeys(class_number);
    return pt::kOk;
  }
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "DELETE FROM keyidx WHERE mid BETWEEN ?1 AND ?2", -1, &s, nullptr) != SQLITE_OK)
    return pt::kDamaged;
  sqlite3_bind_int64(s, 1, pt::MemberKeyId(class_number, 0));
  sqlite3_bind_int64(s, 2, pt::MemberKeyId(class_number, 255));
  const int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  return Finish(Status(rc));
}

int File::NoteClass(int cls, int version) {
  if (memory_) {
    memory_->NoteClass(cls, version);
    return pt::kOk;
  }
  auto* s = Prepare(kNoteClass, "INSERT OR IGNORE INTO classes(cls, version) VALUES(?1, ?2)");
  sqlite3_bind_int(s, 1, cls);
  sqlite3_bind_int(s, 2, version);
  return Step(s);
}

int File::StoredClasses(std::vector<std::pair<int, int>>& out) {
  if (memory_) {
    out.insert(out.end(), memory_->classes().begin(), memory_->classes().end());
    return pt::kOk;
  }
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT cls, version FROM classes", -1, &s, nullptr) != SQLITE_OK)
    return pt::kDamaged;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    out.emplace_back(sqlite3_column_int(s, 0), sqlite3_column_int(s, 1));
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? pt::kOk : pt::kDamaged;
}

int File::SetClassVersion(int cls, int version) {
  if (memory_) {
    memory_->SetClassVersion(cls, version);
    return pt::kOk;
  }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db_, "UPDATE classes SET version = ?2 WHERE cls = ?1", -1, &s, nullptr);
  sqlite3_bind_int(s, 1, cls);
  sqlite3_bind_int(s, 2, version);
  const int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  return Status(rc);
}

int File::Reserve() {
  const bool own_transaction = sqlite3_get_autocommit(db_) != 0;
  const uint64_t reserve = next_seq_ + kSeqBlock;
  if (const int st = SetMeta("next_seq", std::to_string(reserve)); st != pt::kOk) return st;
  reserved_seq_ = reserve;
  if (own_transaction) committed_seq_ = reserve;
  return pt::kOk;
}

int File::NextSequenceReserving(uint64_t& seq) {
  if (next_seq_ >= reserved_seq_)
    if (const int st = Reserve(); st != pt::kOk) return st;
  if (next_seq_ > kSeqMask) return pt::kWriteFailed;
  seq = next_seq_++;
  return pt::kOk;
}

int File::GetMeta(const char* name, std::string& value) {
  auto* s = Prepare(kGetMeta, "SELECT value FROM meta WHERE name = ?1");
  if (!s) return pt::kDamaged;
  sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
  const int rc = sqlite3_step(s);
  int status = pt::kDamaged;
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(s, 0);
    value = t ? reinterpret_cast<const char*>(t) : "";
    status = pt::kOk;
  }
  sqlite3_reset(s);
  return status;
}

int File::SetMeta(const char* name, const std::string& value) {
  auto* s = Prepare(kSetMeta, "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)");
  sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
  sqlite3_bind_text(s, 2, value.c_str(), -1, SQLITE_TRANSIENT);
  return Step(s);
}

int File::Begin(int depth) {
  if (broken_) return pt::kWriteFailed;
  if (memory_) {
    memory_->Begin(depth);
    return pt::kOk;
  }
  return depth == 0 ? Step(Prepare(kBegin, "BEGIN IMMEDIATE")) : Step(Savepoint(kSavepointBegin, depth));
}

int File::Commit(int depth) {
  if (ConsumeInjectedFailure()) return pt::kWriteFailed;
  if (memory_) {
    memory_->Commit(depth);
    return pt::kOk;
  }
  if (depth > 0) return Step(Savepoint(kSavepointRelease, depth));
  const int status = Step(Prepare(kCommit, "COMMIT"));
  if (status == pt::kOk) committed_seq_ = reserved_seq_;
  return status;
}

int File::Rollback(int depth) {
  if (memory_) {
    // Reservations of sequences are written on their own here (no SQL transaction is open), so
    // a rollback takes none back.
    memory_->Rollback(depth);
    return pt::kOk;
  }
  int status = pt::kOk;
  if (depth == 0) {
    // A commit the file refused has already ended the transaction (the connection was opened
    // again): there is nothing left to take back.
    if (db_ && !sqlite3_get_autocommit(db_)) status = Step(Prepare(kRollback, "ROLLBACK"));
  } else {
    status = Step(Savepoint(kSavepointRollback, depth));
    if (status == pt::kOk) status = Step(Savepoint(kSavepointRelease, depth));
  }
  // The rollback may have taken back a reservation, but the sequences handed out under it may
  // already be known elsewhere (an identity text copied into another database). When some lie
  // beyond the committed reservation, reserve again at once: inside the enclosing transaction,
  // or on its own at depth 0. Should that write fail, the next sequence asked for writes the
  // reservation before it is handed out.
  if (next_seq_ <= committed_seq_) {
    reserved_seq_ = committed_seq_;
  } else {
    reserved_seq_ = next_seq_;
    if (status == pt::kOk && writable_ && !broken_) Reserve();
  }
  return status;
}

int File::UseScratchStorage() {
  if (broken_) return pt::kWriteFailed;
  if (memory_) return pt::kOk;
  if (sqlite3_get_autocommit(db_) == 0) return pt::kCannotOpen;  // never inside a transaction
  // Leaving the write-ahead log copies it into the file first, unsynced as the syncs are off
  // before it; from then on the writing of the memory store puts the changed pages straight into
  // it, once. Its rows are answered from memory: its pages are only written, at the close, and a
  // smaller page cache keeps the close's peak down.
  if (const int status =
          Exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; PRAGMA cache_size=-32768;");
      status != pt::kOk)
    return status;
  return LoadMemoryStore();
}

// The whole file is read in at once: a scratch database is switched right after it is made (it
// is empty then), and with every row in memory each read is answered by the memory store alone,
// and the file can be rewritten whole when it closes.
int File::LoadMemoryStore() {
  auto store = std::make_unique<MemoryStore>();
  int status = ScanAll([&](uint64_t oid, std::string_view data) { store->Put(oid, std::string(data)); });
  sqlite3_stmt* s = nullptr;
  if (status == pt::kOk &&
      sqlite3_prepare_v2(db_, "SELECT mid, val, oid FROM keyidx", -1, &s, nullptr) == SQLITE_OK) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
      store->AddKey(sqlite3_column_int64(s, 0), ColumnKeyValue(s, 1),
                    static_cast<uint64_t>(sqlite3_column_int64(s, 2)));
    if (rc != SQLITE_DONE) status = pt::kDamaged;
  } else {
    status = pt::kDamaged;
  }
  sqlite3_finalize(s);
  std::vector<std::pair<int, int>> classes;
  if (status == pt::kOk) status = StoredClasses(classes);
  if (status != pt::kOk) return status;
  for (auto [cls, version] : classes) store->NoteClass(cls, version);
  file_has_rows_ = !store->Empty() || !classes.empty();
  // Classes with no object here yet (all of a new database's) keep key rows only once something
  // asks for them.
  store->DeferKeys();
  store->MarkWritten();
  // Rows of finished work go to a file beside this one once they weigh enough.
  if (const char* name = sqlite3_db_filename(db_, "main"); name && *name)
    store->SpillTo(std::string(name) + "-spill", g_spill_threshold);
  memory_ = std::move(store);
  return pt::kOk;
}

int File::BuildKeys(int declaring_class) {
  std::vector<int> deferred;
  memory_->DeferredClasses(deferred);
  KeyList keys;
  std::vector<uint64_t> oids;
  for (const int cls : deferred) {
    if (declaring_class >= 0) {
      // A class's objects hold rows of the member keys of the classes they are.
      const pt::ClassDef* def = pt::FindClass(cls);
      if (def && !def->IsA(declaring_class)) continue;
    }
    oids.clear();
    memory_->ScanClass(cls, oids);
    memory_->BuildingKeys(true);
    bool read = true;
    for (const uint64_t oid : oids) {
      std::string_view bytes;
      if (!memory_->Get(oid, bytes)) {
        read = !memory_->Unreadable();
        if (!read) break;
        continue;
      }
      read = KeysOfStored(bytes, keys);
      if (!read) break;
      memory_->AddKeys(keys, oid);
    }
    if (read) memory_->MarkKeysBuilt(cls);
    memory_->BuildingKeys(false);
    if (!read) return pt::kDamaged;
  }
  return pt::kOk;
}

// Binds `count` rows, `per_statement` to a statement of `slot` made of `row_sql` repeated; the
// rows left over go one statement each.
int File::InsertRows(int slot, int per_statement, const char* row_sql, size_t count,
                     const std::function<void(sqlite3_stmt*, int, size_t)>& bind) {
  const std::string sql(row_sql);
  const size_t values = sql.find("VALUES") + 6;
  std::string many = sql;
  for (int n = 1; n < per_statement; ++n) many += "," + sql.substr(values);
  sqlite3_stmt* s = Prepare(slot, many.c_str());
  sqlite3_stmt* one = nullptr;
  if (!s || sqlite3_prepare_v2(db_, row_sql, -1, &one, nullptr) != SQLITE_OK) {
    sqlite3_finalize(one);
    return pt::kDamaged;
  }
  const size_t params = static_cast<size_t>(sqlite3_bind_parameter_count(one));
  int status = pt::kOk;
  size_t k = 0;
  for (; status == pt::kOk && k + static_cast<size_t>(per_statement) <= count;
       k += static_cast<size_t>(per_statement)) {
    for (int n = 0; n < per_statement; ++n)
      bind(s, static_cast<int>(static_cast<size_t>(n) * params) + 1, k + static_cast<size_t>(n));
    status = Step(s);
  }
  for (; status == pt::kOk && k < count; ++k) {
    bind(one, 1, k);
    status = Step(one);
  }
  sqlite3_finalize(one);
  return status;
}

int File::WriteMemoryStore() {
  if (!memory_ || !memory_->changed()) return pt::kOk;
  if (broken_ || !writable_) return pt::kWriteFailed;
  if (memory_->Uncommitted()) return pt::kWriteFailed;  // a transaction holds writes: not yet
  if (const int s = BuildKeys(-1); s != pt::kOk) return s;
  if (ConsumeInjectedFailure()) return pt::kWriteFailed;
  ++g_scratch_writes;
  int status = Exec("BEGIN IMMEDIATE");
  if (status == pt::kOk && file_has_rows_)
    status = Exec("DELETE FROM obj; DELETE FROM keyidx; DELETE FROM classes;");

  // Rows go in by batches too (those of the spill file are read back a batch at a time).
  if (status == pt::kOk &&
      !memory_->ScanRows(size_t{kRowsPerStatement} * 1024, [&](const MemoryStore::RowBatch& rows) {
        if (status == pt::kOk)
          status = InsertRows(kRowsMany, kRowsPerStatement, "INSERT INTO obj(oid, data) VALUES(?,?)",
                              rows.size(), [&](sqlite3_stmt* s, int i, size_t k) {
                                const std::string_view data = rows[k].second;
                                sqlite3_bind_int64(s, i, static_cast<sqlite3_int64>(rows[k].first));
                                sqlite3_bind_blob(s, i + 1, data.data(), static_cast<int>(data.size()),
                                                  SQLITE_STATIC);
                              });
      }))
    status = pt::kWriteFailed;

  // Key rows go in by chunks of many statements, so the whole table is never copied at once.
  std::vector<std::tuple<int64_t, KeyValue, uint64_t>> keys;
  const size_t chunk = size_t{kKeysPerStatement} * 256;
  keys.reserve(chunk);
  const auto insert_keys = [&] {
    if (status == pt::kOk)
      status = InsertRows(kKeysMany, kKeysPerStatement,
                          "INSERT OR IGNORE INTO keyidx(mid, val, oid) VALUES(?,?,?)", keys.size(),
                          [&](sqlite3_stmt* s, int i, size_t k) {
                            sqlite3_bind_int64(s, i, std::get<0>(keys[k]));
                            BindKeyValue(s, i + 1, std::get<1>(keys[k]));
                            sqlite3_bind_int64(s, i + 2, static_cast<sqlite3_int64>(std::get<2>(keys[k])));
                          });
    keys.clear();
  };
  memory_->ScanKeys([&](int64_t mid, const KeyValue& value, uint64_t oid) {
    keys.emplace_back(mid, value, oid);
    if (keys.size() == chunk) insert_keys();
  });
  insert_keys();
  keys = {};

  const std::vector<std::pair<int, int>> classes(memory_->classes().begin(), memory_->classes().end());
  if (status == pt::kOk)
    status = InsertRows(kClassesMany, kClassesPerStatement, "INSERT INTO classes(cls, version) VALUES(?,?)",
                        classes.size(), [&](sqlite3_stmt* s, int i, size_t k) {
                          sqlite3_bind_int(s, i, classes[k].first);
                          sqlite3_bind_int(s, i + 1, classes[k].second);
                        });
  if (status == pt::kOk) status = Exec("COMMIT");
  if (status != pt::kOk) {
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
  }
  file_has_rows_ = true;
  memory_->MarkWritten();
  return pt::kOk;
}

int File::Checkpoint() {
  if (const int st = WriteMemoryStore(); st != pt::kOk) return st;
  return Status(sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr));
}

int File::Vacuum() {
  if (const int st = WriteMemoryStore(); st != pt::kOk) return st;
  return Exec("VACUUM");
}

int File::BackupTo(const std::string& destination) {
  if (const int st = WriteMemoryStore(); st != pt::kOk) return st;
  sqlite3* dst = nullptr;
  if (sqlite3_open_v2(destination.c_str(), &dst,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    sqlite3_close_v2(dst);
    return pt::kCannotOpen;
  }
  sqlite3_backup* b = sqlite3_backup_init(dst, "main", db_, "main");
  int rc = SQLITE_ERROR;
  if (b) {
    rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
  }
  // A copy is a user's database whatever its source: durable. It is another database, too: an id
  // of its own, under which the objects it and its source make from now on stay apart.
  if (rc == SQLITE_DONE &&
      (sqlite3_exec(dst, "PRAGMA journal_mode=DELETE; DELETE FROM meta WHERE name = 'durable';", nullptr,
                    nullptr, nullptr) != SQLITE_OK ||
       !Relabel(dst)))
    rc = SQLITE_ERROR;
  sqlite3_close_v2(dst);
  return rc == SQLITE_DONE ? pt::kOk : pt::kWriteFailed;
}

int File::Close() {
  // A scratch database's rows reach the file now; should that fail, the file keeps what it held
  // and the failure is the answer.
  const int status = db_ && memory_ ? WriteMemoryStore() : pt::kOk;
  memory_.reset();
  FinalizeStatements();
  if (db_ && broken_) {
    // The log lacks writes SQLite believes done: copying it into the file (a checkpoint) would
    // write what was never written. Leave it; the next opening keeps its sound commits only.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  } else if (db_ && writable_ && durable_) {
    // A scratch file has no journal on disk to leave.
    sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  return status;
}

int File::Discard() {
  if (!db_ || !memory_) return pt::kCannotOpen;
  const char* name = sqlite3_db_filename(db_, "main");
  const std::string path = name ? name : "";
  memory_.reset();
  FinalizeStatements();
  // Nothing is written: the journal is in memory and the rows never reached the file.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  if (path.empty()) return pt::kOk;
  for (const char* beside : {"-journal", "-wal", "-shm"}) ::unlink((path + beside).c_str());
  return ::unlink(path.c_str()) == 0 || errno == ENOENT ? pt::kOk : pt::kWriteFailed;
}

void File::FinalizeStatements() {
  for (auto*& s : stmts_) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  for (auto& kept : savepoints_) {
    for (auto* s : kept) sqlite3_finalize(s);
    kept.clear();
  }
}

}  // namespace ptdb
