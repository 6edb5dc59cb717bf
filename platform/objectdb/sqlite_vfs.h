// A thin SQLite VFS over the default one that gathers the writes SQLite makes to a write-ahead
// log during one commit into a single write, issued when the commit ends.
#pragma once

namespace ptdb {

// Name to open databases with (registers the VFS on first use).
const char* BatchingVfsName();
// Writes every gathered log write; false when the operating system refused one.
bool FlushLogWrites();
// Test hook: how many syncs SQLite has asked of the files opened through this VFS.
int SyncsSoFar();

}  // namespace ptdb
