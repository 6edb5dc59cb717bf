// The journal SQLite keeps for savepoints and statements (the pages a savepoint changes, written
// aside for its rollback), held in memory instead of a temporary file.
#pragma once

#include <cstddef>

struct sqlite3_file;
struct sqlite3_vfs;

namespace ptdb {

// Room a journal needs in a VFS's file structure besides the real VFS's own.
int SavepointJournalSize();
// Opens the journal at `file`, whose room follows; once it holds more than a bound it moves into
// a temporary file the real VFS opens with `flags` in the room after it.
int OpenSavepointJournal(sqlite3_vfs* real, sqlite3_file* file, int flags, int* out_flags);
// The bytes the open journals hold in memory, all together.
size_t SavepointJournalBytes();

}  // namespace ptdb
