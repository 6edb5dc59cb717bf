// Writing a new database file so that its folder never holds a partial one (a copy, or a database
// being made): the file is written under a temporary name beside "objects.dat" and renamed into
// place only when whole and synced. A process that dies on the way leaves no database at all.
#pragma once

#include <functional>
#include <string>

#include "platform/objectdb/db_folder.h"
#include "platform/objectdb/sqlite_file.h"

namespace ptdb {

// Makes the file `target` (whose folder exists): `write` fills a new, empty temporary file beside
// it, whose name it is given; when `synced`, the file and its new name reach the disk before the
// answer (a scratch file is never synced). kNoSuchObject when `target` exists, which is never replaced;
// kCannotOpen when no temporary file can be made; otherwise `write`'s failure, or kWriteFailed
// when syncing or renaming fails. On any failure no temporary file is left.
int WriteNew(const std::string& target, const std::function<int(const std::string&)>& write,
             bool synced = true);

// Copies the source file into the folder (made with its parents when missing). kNoSuchObject when
// the folder holds a database, which is never replaced; kCannotOpen when the folder or the
// temporary file cannot be made; the copy's status (kWriteFailed) when writing, syncing or
// renaming fails. On any failure the folder is as it was: no temporary file and no folder made
// here is left.
int CopyInto(File& source, const Folder& destination);

// Removes the temporary files that a process which died inside WriteNew left beside `target`
// (its names "<target>.copy-" and eight hexadecimal digits, and what SQLite kept beside each).
// Nothing else in the folder is touched.
void RemoveAbandonedTemporaries(const std::string& target);

}  // namespace ptdb
