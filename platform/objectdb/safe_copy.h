// Copying a database into a folder so that the folder never holds a partial copy: the copy is
// written under a temporary name beside "objects.dat" and renamed into place only when whole and
// synced.
#pragma once

#include "platform/objectdb/db_folder.h"
#include "platform/objectdb/sqlite_file.h"

namespace ptdb {

// Copies the source file into the folder (made with its parents when missing). kNoSuchObject when
// the folder holds a database, which is never replaced; kCannotOpen when the folder or the
// temporary file cannot be made; the copy's status (kWriteFailed) when writing, syncing or
// renaming fails. On any failure the folder is as it was: no temporary file and no folder made
// here is left.
int CopyInto(File& source, const Folder& destination);

}  // namespace ptdb
