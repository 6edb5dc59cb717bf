// Savepoint journal in memory. SQLite keeps its own in memory only up to 64 KiB: beyond that
// each page goes to a temporary file with one write of its own, and a transaction of many stores
// (one savepoint each) makes one system call for every page each store changes. Here the bytes
// stay in one buffer: a write is a copy, a release (SQLite writes again from the start) costs
// nothing, and a rollback reads the pages back from memory. A journal above 16 MiB moves into
// the temporary file SQLite would have used, so a long savepoint holds no more memory than that.
#include "platform/objectdb/savepoint_journal.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <string>

namespace ptdb {
namespace {

constexpr size_t kJournalMostInMemory = size_t{16} << 20;
// A journal written again from its start keeps the room its last use took up to this.
constexpr size_t kJournalKeptForNext = size_t{1} << 20;
// The unix VFS refuses a single write above 128 KiB: the bytes go to the file in pieces.
constexpr size_t kJournalWritePiece = size_t{64} * 1024;

std::atomic<size_t> g_journal_bytes{0};  // held in memory by all the journals open

// Lets go of a journal's bytes.
void FreeJournalBytes(std::string*& bytes) {
  if (!bytes) return;
  g_journal_bytes -= bytes->size();
  delete bytes;
  bytes = nullptr;
}

struct MemoryJournal {
  sqlite3_file base;
  std::string* bytes;  // null once the journal is in its file
  sqlite3_vfs* real_vfs;
  sqlite3_file* real;  // the temporary file, opened when the bytes outgrow memory
  int flags;
};

MemoryJournal* AsJournal(sqlite3_file* f) { return reinterpret_cast<MemoryJournal*>(f); }
sqlite3_file* JournalFileOf(sqlite3_file* f) { return AsJournal(f)->bytes ? nullptr : AsJournal(f)->real; }

// Writes the bytes into a temporary file and goes on there.
int MoveJournalToFile(MemoryJournal* j) {
  int out = 0;
  j->real->pMethods = nullptr;
  int rc = j->real_vfs->xOpen(j->real_vfs, nullptr, j->real, j->flags, &out);
  if (rc == SQLITE_OK && !j->real->pMethods) rc = SQLITE_CANTOPEN;
  const std::string& b = *j->bytes;
  for (size_t done = 0; rc == SQLITE_OK && done < b.size(); done += kJournalWritePiece)
    rc = j->real->pMethods->xWrite(j->real, b.data() + done,
                                   static_cast<int>(std::min(kJournalWritePiece, b.size() - done)),
                                   static_cast<sqlite3_int64>(done));
  if (rc != SQLITE_OK) {
    if (j->real->pMethods) j->real->pMethods->xClose(j->real);
    j->real->pMethods = nullptr;
    return rc;
  }
  FreeJournalBytes(j->bytes);
  return SQLITE_OK;
}

int JournalClose(sqlite3_file* f) {
  if (sqlite3_file* file = JournalFileOf(f)) return file->pMethods->xClose(file);
  FreeJournalBytes(AsJournal(f)->bytes);
  return SQLITE_OK;
}
int JournalRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  if (sqlite3_file* file = JournalFileOf(f)) return file->pMethods->xRead(file, buf, n, off);
  const std::string& b = *AsJournal(f)->bytes;
  const size_t at = static_cast<size_t>(off);
  const size_t have = at < b.size() ? std::min(b.size() - at, static_cast<size_t>(n)) : 0;
  if (have > 0) std::memcpy(buf, b.data() + at, have);
  if (have == static_cast<size_t>(n)) return SQLITE_OK;
  std::memset(static_cast<char*>(buf) + have, 0, static_cast<size_t>(n) - have);
  return SQLITE_IOERR_SHORT_READ;
}
int JournalWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  MemoryJournal* j = AsJournal(f);
  const size_t end = static_cast<size_t>(off) + static_cast<size_t>(n);
  if (j->bytes && end > kJournalMostInMemory)
    if (const int rc = MoveJournalToFile(j); rc != SQLITE_OK) return rc;
  if (!j->bytes) return j->real->pMethods->xWrite(j->real, buf, n, off);
  std::string& b = *j->bytes;
  if (off == 0 && b.size() > kJournalKeptForNext) {
    // Written again from its start: the bytes of a large savepoint before go. The database keeps
    // its journal open from one transaction to the next, and would hold them all its life.
    g_journal_bytes -= b.size();
    std::string().swap(b);
  }
  if (end > b.size()) {
    try {
      const size_t grown = end - b.size();
      b.resize(end);
      g_journal_bytes += grown;
    } catch (const std::bad_alloc&) {
      return SQLITE_IOERR_NOMEM;
    }
  }
  std::memcpy(b.data() + off, buf, static_cast<size_t>(n));
  return SQLITE_OK;
}
int JournalTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (sqlite3_file* file = JournalFileOf(f)) return file->pMethods->xTruncate(file, size);
  std::string& b = *AsJournal(f)->bytes;
  if (static_cast<size_t>(size) < b.size()) {
    g_journal_bytes -= b.size() - static_cast<size_t>(size);
    b.resize(static_cast<size_t>(size));
  }
  return SQLITE_OK;
}
int JournalSync(sqlite3_file* f, int flags) {
  if (sqlite3_file* file = JournalFileOf(f)) return file->pMethods->xSync(file, flags);
  return SQLITE_OK;
}
int JournalFileSize(sqlite3_file* f, sqlite3_int64* size) {
  if (sqlite3_file* file = JournalFileOf(f)) return file->pMethods->xFileSize(file, size);
  *size = static_cast<sqlite3_int64>(AsJournal(f)->bytes->size());
  return SQLITE_OK;
}
int JournalLock(sqlite3_file*, int) { return SQLITE_OK; }
int JournalCheckReservedLock(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}
int JournalFileControl(sqlite3_file* f, int op, void* arg) {
  if (sqlite3_file* file = JournalFileOf(f)) return file->pMethods->xFileControl(file, op, arg);
  return SQLITE_NOTFOUND;
}
int JournalSectorSize(sqlite3_file*) { return 4096; }
int JournalDeviceCharacteristics(sqlite3_file*) { return 0; }

const sqlite3_io_methods& JournalMethods() {
  static const sqlite3_io_methods methods = [] {
    sqlite3_io_methods m;
    std::memset(&m, 0, sizeof m);
    m.iVersion = 1;
    m.xClose = JournalClose;
    m.xRead = JournalRead;
    m.xWrite = JournalWrite;
    m.xTruncate = JournalTruncate;
    m.xSync = JournalSync;
    m.xFileSize = JournalFileSize;
    m.xLock = JournalLock;
    m.xUnlock = JournalLock;
    m.xCheckReservedLock = JournalCheckReservedLock;
    m.xFileControl = JournalFileControl;
    m.xSectorSize = JournalSectorSize;
    m.xDeviceCharacteristics = JournalDeviceCharacteristics;
    return m;
  }();
  return methods;
}

}  // namespace

size_t SavepointJournalBytes() { return g_journal_bytes; }

int SavepointJournalSize() { return static_cast<int>(sizeof(MemoryJournal)); }

int OpenSavepointJournal(sqlite3_vfs* real, sqlite3_file* file, int flags, int* out_flags) {
  MemoryJournal* j = AsJournal(file);
  file->pMethods = nullptr;
  j->bytes = new (std::nothrow) std::string();
  if (!j->bytes) return SQLITE_NOMEM;
  j->real_vfs = real;
  j->real = reinterpret_cast<sqlite3_file*>(j + 1);
  j->real->pMethods = nullptr;
  j->flags = flags;
  if (out_flags) *out_flags = flags;
  file->pMethods = &JournalMethods();
  return SQLITE_OK;
}

}  // namespace ptdb
