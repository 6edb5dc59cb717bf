// The SQLite file "objects.dat" of one database: tables, prepared statements, SQL transactions.
// Nothing outside ptdb sees SQLite.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/objectdb/key_row.h"
#include "platform/objectdb/memory_store.h"
#include "platform/objectdb/status.h"
#include "platform/objectdb/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ptdb {

inline constexpr const char* kDataFile = "objects.dat";
inline constexpr int kClassShift = 40;
inline constexpr uint64_t kSeqMask = (uint64_t{1} << kClassShift) - 1;

struct KeyValue;
// Binds a value of the key table to parameter `i` as SQLite stores it; the statement uses its
// bytes in place.
void BindKeyValue(sqlite3_stmt* s, int i, const KeyValue& v);

class File {
 public:
  ~File();
  // Creates a new, empty database file at path (UTF-8); fails when the file exists. A file made
  // not durable is a scratch file (PtDictionary::kScratchBase): made, and every time opened for
  // writing, with its journal in memory and without a sync, so a crash or a power failure may
  // damage it; it is left self-contained when it closes, as any other, and a copy of it is durable.
  static int Create(const std::string& native_path, bool durable = true);
  // Opens an existing file; statuses as in status.h (kNoDatabase, kCannotOpen, kDamaged, ...).
  static int Open(const std::string& native_path, bool writable, std::unique_ptr<File>& out);

  bool writable() const { return writable_; }
  // False for a scratch file open for writing (see Create).
  bool durable() const { return durable_; }
  // The answer of a PRAGMA that reads a setting ("journal_mode", "synchronous"...); empty when
  // there is none.
  std::string Setting(const char* pragma);
  const std::string& dbid() const { return dbid_; }
  // The database id that names the object of the sequence: that of the first database this one
  // was copied from (oldest first) that held the sequence already, otherwise its own. So an object
  // keeps its identity text through copies, and objects made after a copy, in the copy or in its
  // source, never share one.
  const std::string& DbidOf(uint64_t seq) const {
    for (const auto& [id, limit] : origins_)
      if (seq < limit) return id;
    return dbid_;
  }

  // Statement-level operations; each answers a status.
  int Put(uint64_t oid, std::string_view data) {
    // A scratch database's rows are kept in memory: every write goes there at once.
    if (memory_) {
      memory_->Put(oid, data);
      return pt::kOk;
    }
    return PutInFile(oid, data);
  }
  int Remove(uint64_t oid, bool& existed);
  // False when there is no such object; status kDamaged through `status` on a read error.
  bool Get(uint64_t oid, std::string& data, int& status);
  // A scratch database's row in place, valid until its rows next change; false when there is no
  // such row or the rows are not kept in memory.
  bool RowInMemory(uint64_t oid, std::string_view& data) const { return memory_ && memory_->Get(oid, data); }
  // The same without reading the spill file: a row it holds beyond the windows read last is not at hand.
  bool RowAtHand(uint64_t oid, std::string_view& data) const {
    return memory_ && memory_->GetAtHand(oid, data);
  }
  // Key rows: adding a row that is there, or one the table stores as NULL (a real that is not a
  // number), or removing one that is not there, changes nothing.
  int AddKey(const KeyRow& row, uint64_t oid);
  int RemoveKey(const KeyRow& row, uint64_t oid);
  // Every row of the list, of one object.
  int AddKeys(const KeyList& rows, uint64_t oid);
  // Objects whose key `mid` equals v (or, with prefix, starts with the text v), by value then id.
  int Lookup(int64_t mid, const pt::Value& v, bool prefix, std::vector<uint64_t>& out);
  // Every object of a key in key order.
  int ScanKey(int64_t mid, std::vector<uint64_t>& out);
  // Every object of a class in identifier order.
  int ScanClass(int class_number, std::vector<uint64_t>& out);
  int ScanAll(const std::function<void(uint64_t, std::string_view)>& visit);
  // Removes the key rows of one class's members.
  int ClearKeys(int class_number);
  // Whether the key rows of a class's objects are written as they are stored. For a class of
  // which a scratch database held no object when it was switched (every class of a new one), the
  // key rows are built from its rows only when something first reads or rewrites them (a look-up
  // or scan of one of its keys or its bases', a clearing, the writing of the file); until then a
  // store of its objects writes their rows alone.
  bool KeysKept(int class_number) const { return !memory_ || memory_->KeysKept(class_number); }
  // Records that objects of a class (with its version) are stored here.
  int NoteClass(int class_number, int version);
  int StoredClasses(std::vector<std::pair<int, int>>& out);
  int SetClassVersion(int class_number, int version);

  // The next free object sequence number. Sequences are reserved in blocks in the meta table, in
  // the same transaction as the objects that use them, and again after every rollback, so no
  // sequence handed out is handed out again: not after an abort, a crash or a reopening.
  int NextSequence(uint64_t& seq) {
    if (next_seq_ < reserved_seq_ && next_seq_ <= kSeqMask) {
      seq = next_seq_++;
      return pt::kOk;
    }
    return NextSequenceReserving(seq);
  }

  int GetMeta(const char* name, std::string& value);
  int SetMeta(const char* name, const std::string& value);

  // SQL transactions: depth 0 begins, deeper ones are savepoints.
  int Begin(int depth);
  int Commit(int depth);
  int Rollback(int depth);

  // A scratch database (PtBase::UseScratchStorage): from now until the file closes its rows, key
  // rows and stored classes live in memory (those already in the file are read in now), and
  // transaction levels are kept there; the file keeps its journal in memory and is never synced.
  // Everything is written into the file in one transaction when it closes, and before anything
  // reads the file itself (a checkpoint, a backup, a vacuum).
  int UseScratchStorage();

  int Checkpoint();
  int Vacuum();
  // Copies the whole database into a new file at destination (online backup).
  int BackupTo(const std::string& native_destination);
  // Leaves the file self-contained (no write-ahead log) and closes it; a scratch database's rows
  // are written first, and a failure to write them is the answer (kWriteFailed).
  int Close();
  // Closes a scratch database without writing its rows (they are thrown away) and removes the file
  // with what SQLite keeps beside it; kCannotOpen, and nothing changes, on any other file.
  int Discard();

 private:
  void FinalizeStatements();
  File() = default;
  int Exec(const char* sql);
  sqlite3_stmt* Prepare(int slot, const char* sql);
  int Step(sqlite3_stmt* s);  // runs a statement without result rows and resets it
  enum SavepointKind { kSavepointBegin, kSavepointRelease, kSavepointRollback, kSavepointKinds };
  sqlite3_stmt* Savepoint(int kind, int depth);
  int Status(int rc) const;
  int Finish(int status);
  // Closes the connection without copying its log into the file and opens it again; `broken_`
  // stays set when that fails.
  void Reconnect();
  int Reserve();                             // writes the reservation of the next block of sequences
  int NextSequenceReserving(uint64_t& seq);  // reserves the next block first when needed
  int PutInFile(uint64_t oid, std::string_view data);  // a row written into the file's table
  // Reads the file's rows, key rows and classes into the memory store.
  int LoadMemoryStore();
  // Builds the key rows of the classes whose rows have none yet and whose objects may hold rows
  // of the member keys of `declaring_class` (its subclasses and itself); of all of them for -1.
  int BuildKeys(int declaring_class);
  // Writes the memory store into the file in one transaction: the tables rewritten whole, in
  // their own orders, many rows to a statement. Refused (kWriteFailed) while a transaction level
  // holds changes not committed yet.
  int WriteMemoryStore();
  int InsertRows(int slot, int per_statement, const char* row_sql, size_t count,
                 const std::function<void(sqlite3_stmt*, int, size_t)>& bind);

  sqlite3* db_ = nullptr;
  bool writable_ = false;
  bool durable_ = true;
  bool broken_ = false;
  std::string dbid_;
  // The databases this one was copied from, oldest first: id and the first sequence they had not
  // handed out when copied (meta "origins": "<id>:<sequence>" separated by blanks).
  std::vector<std::pair<std::string, uint64_t>> origins_;
  uint64_t next_seq_ = 0;
  uint64_t reserved_seq_ = 0;   // sequences below it are reserved in this transaction's view
  uint64_t committed_seq_ = 0;  // sequences below it are reserved by a committed write
  std::vector<sqlite3_stmt*> stmts_;
  std::vector<sqlite3_stmt*> savepoints_[kSavepointKinds];  // by kind, then depth
  std::unique_ptr<MemoryStore> memory_;                     // a scratch database's tables while it is open
  bool file_has_rows_ = false;  // the file holds rows the memory store's writing replaces
};

// Test hook: after `passes` commits have succeeded, the next n commits fail as if the disk
// refused them.
void InjectWriteFailuresAfter(int passes, int n);
// Test hook: how many times a scratch database's rows have been written into its file.
int ScratchWritesSoFar();
// The live row bytes beyond which a scratch database opened from now on spills its rows as an
// outermost transaction begins; answers the former figure.
size_t SetSpillThreshold(size_t bytes);

}  // namespace ptdb
