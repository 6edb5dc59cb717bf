// Write-gathering VFS: SQLite writes each log frame as a header and a page; the frames of one
// commit are contiguous, so they are kept in memory and written at once when the commit ends
// (File::Commit calls FlushLogWrites before Store returns, so a committed store is with the
// operating system before the caller sees success). Any read, size query, sync, truncation or
// close of the log writes the gathered bytes first, so SQLite always sees its own writes.
#include "platform/objectdb/sqlite_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>

#include "platform/objectdb/savepoint_journal.h"

namespace ptdb {
namespace {

// The object SQLite allocates for each open file, szOsFile bytes long. The default VFS's file
// follows it directly in the same allocation.
struct BatchFile {
  sqlite3_file base;
  sqlite3_file* real;
  // True for files opened with SQLITE_OPEN_WAL. Only these gather writes; every other file's
  // writes go straight through.
  bool is_log;
  // The gathered bytes, contiguous from pending_offset. Null until the real open succeeds, and
  // null again after close.
  std::string* pending;
  sqlite3_int64 pending_offset;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
// Every open log, so that FlushLogWrites can reach them. It is a function-local static, built on
// first use.
std::unordered_set<BatchFile*>& OpenLogs() {
  static std::unordered_set<BatchFile*> logs;
  return logs;
}

// The unix VFS writes at most 128 KiB in one call (a larger write fails as "disk full" without
// writing): gathered bytes go to it in pieces of this size.
constexpr size_t kWritePiece = size_t{64} * 1024;

// Writes the gathered run in pieces at consecutive offsets and stops at the first failure. The
// buffer is cleared whatever the result. For example, 150 KiB gathered at offset 4096 goes out as
// 64 KiB at 4096, 64 KiB at 69632 and 22 KiB at 135168.
int Flush(BatchFile* f) {
  if (!f->pending || f->pending->empty()) return SQLITE_OK;
  const std::string& p = *f->pending;
  int rc = SQLITE_OK;
  for (size_t done = 0; rc == SQLITE_OK && done < p.size(); done += kWritePiece) {
    const size_t n = std::min(kWritePiece, p.size() - done);
    rc = f->real->pMethods->xWrite(f->real, p.data() + done, static_cast<int>(n),
                                   f->pending_offset + static_cast<sqlite3_int64>(done));
  }
  f->pending->clear();
  return rc;
}

BatchFile* B(sqlite3_file* f) { return reinterpret_cast<BatchFile*>(f); }

// Flushes before the real close and reports a flush failure ahead of the close's result. The file
// leaves OpenLogs so FlushLogWrites never reaches it after close.
int xClose(sqlite3_file* file) {
  BatchFile* f = B(file);
  const int flushed = Flush(f);
  const int rc = f->real->pMethods->xClose(f->real);
  OpenLogs().erase(f);
  delete f->pending;
  f->pending = nullptr;
  return flushed != SQLITE_OK ? flushed : rc;
}
// Flushing first lets a read see bytes that are gathered but not yet written.
int xRead(sqlite3_file* file, void* buf, int n, sqlite3_int64 off) {
  BatchFile* f = B(file);
  if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xRead(f->real, buf, n, off);
}
// A write that starts right where the gathered bytes end is appended to them. A write anywhere
// else first writes out the run, then starts a new run at its own offset. For example, with
// 24+4096 bytes gathered at offset 32, only a write at 4152 continues the run.
int xWrite(sqlite3_file* file, const void* buf, int n, sqlite3_int64 off) {
  BatchFile* f = B(file);
  if (!f->is_log) return f->real->pMethods->xWrite(f->real, buf, n, off);
  std::string& p = *f->pending;
  if (!p.empty() && off != f->pending_offset + static_cast<sqlite3_int64>(p.size())) {
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
  }
  if (p.empty()) f->pending_offset = off;
  p.append(static_cast<const char*>(buf), static_cast<size_t>(n));
  // At 1 MiB the run is written out at once, which bounds memory for a large commit.
  if (p.size() >= (1u << 20)) return Flush(f);
  return SQLITE_OK;
}
int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
  BatchFile* f = B(file);
  if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xTruncate(f->real, size);
}
// Counts xSync calls across all files opened through this VFS. SyncsSoFar reads it.
int g_syncs = 0;
int xSync(sqlite3_file* file, int flags) {
  ++g_syncs;
  BatchFile* f = B(file);
  if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xSync(f->real, flags);
}
int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
  BatchFile* f = B(file);
  if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xFileSize(f->real, size);
}
// Locking, file controls and shared memory go straight to the real file without flushing.
int xLock(sqlite3_file* f, int l) { return B(f)->real->pMethods->xLock(B(f)->real, l); }
int xUnlock(sqlite3_file* f, int l) { return B(f)->real->pMethods->xUnlock(B(f)->real, l); }
int xCheckReservedLock(sqlite3_file* f, int* r) {
  return B(f)->real->pMethods->xCheckReservedLock(B(f)->real, r);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return B(f)->real->pMethods->xFileControl(B(f)->real, op, arg);
}
int xSectorSize(sqlite3_file* f) { return B(f)->real->pMethods->xSectorSize(B(f)->real); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return B(f)->real->pMethods->xDeviceCharacteristics(B(f)->real);
}
int xShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
  return B(f)->real->pMethods->xShmMap(B(f)->real, pg, sz, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return B(f)->real->pMethods->xShmLock(B(f)->real, offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { B(f)->real->pMethods->xShmBarrier(B(f)->real); }
int xShmUnmap(sqlite3_file* f, int del) { return B(f)->real->pMethods->xShmUnmap(B(f)->real, del); }
// Flushes before mapping, so the mapped bytes include the gathered writes.
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** p) {
  BatchFile* b = B(f);
  if (const int rc = Flush(b); rc != SQLITE_OK) return rc;
  return b->real->pMethods->xFetch(b->real, off, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  return B(f)->real->pMethods->xUnfetch(B(f)->real, off, p);
}

// pMethods is left null until the real open succeeds, so a failed open leaves no methods for
// SQLite to call. The pending buffer is allocated only after success.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  // The journal of savepoints and statements stays in memory (savepoint_journal.cpp).
  if (!name && (flags & SQLITE_OPEN_SUBJOURNAL)) return OpenSavepointJournal(g_real, file, flags, out_flags);
  BatchFile* f = B(file);
  // The real file's storage lies right past BatchFile, within the szOsFile bytes that Register
  // requests.
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->is_log = (flags & SQLITE_OPEN_WAL) != 0;
  f->pending = nullptr;
  f->pending_offset = 0;
  file->pMethods = nullptr;
  const int rc = g_real->xOpen(g_real, name, f->real, flags, out_flags);
  if (rc != SQLITE_OK || !f->real->pMethods) return rc;
  f->pending = new std::string();
  file->pMethods = &g_methods;
  if (f->is_log) OpenLogs().insert(f);
  return rc;
}

// Copies the default VFS and replaces only xOpen. szOsFile is set to the larger of BatchFile and
// the savepoint journal's object, plus the default's own file. The VFS is registered without
// becoming the default.
void Register() {
  g_real = sqlite3_vfs_find(nullptr);
  g_vfs = *g_real;
  g_vfs.iVersion = 3;
  g_vfs.szOsFile = std::max(static_cast<int>(sizeof(BatchFile)), SavepointJournalSize()) + g_real->szOsFile;
  g_vfs.zName = "kalvio-batch";
  g_vfs.pAppData = nullptr;
  g_vfs.xOpen = xOpen;
  // Zeroed so that any method not set below is null.
  std::memset(&g_methods, 0, sizeof g_methods);
  g_methods.iVersion = 3;
  g_methods.xClose = xClose;
  g_methods.xRead = xRead;
  g_methods.xWrite = xWrite;
  g_methods.xTruncate = xTruncate;
  g_methods.xSync = xSync;
  g_methods.xFileSize = xFileSize;
  g_methods.xLock = xLock;
  g_methods.xUnlock = xUnlock;
  g_methods.xCheckReservedLock = xCheckReservedLock;
  g_methods.xFileControl = xFileControl;
  g_methods.xSectorSize = xSectorSize;
  g_methods.xDeviceCharacteristics = xDeviceCharacteristics;
  g_methods.xShmMap = xShmMap;
  g_methods.xShmLock = xShmLock;
  g_methods.xShmBarrier = xShmBarrier;
  g_methods.xShmUnmap = xShmUnmap;
  g_methods.xFetch = xFetch;
  g_methods.xUnfetch = xUnfetch;
  sqlite3_vfs_register(&g_vfs, 0);
}

}  // namespace

const char* BatchingVfsName() {
  // The comma expression makes a function-local static run Register exactly once.
  static const bool registered = (Register(), true);
  (void)registered;
  return g_vfs.zName;
}

int SyncsSoFar() { return g_syncs; }

// Every open log is flushed even after one fails. Flush sits on the left of && so it is never
// short-circuited.
bool FlushLogWrites() {
  bool ok = true;
  for (BatchFile* f : OpenLogs()) ok = Flush(f) == SQLITE_OK && ok;
  return ok;
}

}  // namespace ptdb
