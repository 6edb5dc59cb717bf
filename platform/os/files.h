// File-system services for the platform layers. Names are narrow Windows-1252 text and reach the
// operating system through os::NativePath; only regular files are opened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// fopen of an existing or new regular file with a C library mode ("rb", "r+b", "w+b", "a+b").
// Null when it does not open or names something other than a regular file.
std::FILE* OpenFile(std::string_view name, const char* mode);

// Creates a new empty file for reading and writing ("w+b"); never replaces an existing one
// (O_CREAT|O_EXCL). Null on failure; *exists tells whether the name was already taken.
std::FILE* CreateNewFile(std::string_view name, bool* exists = nullptr);

// Flushes the C library's buffer and the operating system's cache of an open file to the disk.
bool SyncFile(std::FILE* file);

bool RemoveFile(std::string_view name);
// Renames a file; replaces `to` in one step when it exists. Saves use ReplaceFile instead.
bool RenameFile(std::string_view from, std::string_view to);

// Saving by replacement: a save writes the whole new file in the folder of the file it replaces,
// then puts it in that file's place in one rename, so a failed save leaves the old file whole.
//
// The file a save under `name` replaces: `name` itself, or, when it is a symbolic link, the file at
// the end of the link (a relative target is taken from the link's folder), so that the link stays
// a link and its target takes the new content. Empty when a link cannot be followed (a loop, more
// than 40 links) or leads to a name the code page cannot hold.
std::optional<std::string> SaveTarget(std::string_view name);

// Puts the finished new file `from`, written in the folder of `target` (a SaveTarget), in place of
// `target` in one rename. When `target` exists, `from` first takes its permission bits; with a
// `backup` name the old file is moved there before the rename (and moved back when the rename
// fails). False, with `target` as it was, when a step fails or either file is no regular file.
bool ReplaceFile(std::string_view from, std::string_view target, std::string_view backup = {});

// Size in bytes of a regular file; empty when it does not exist or is not a regular file.
std::optional<std::int64_t> FileSize(std::string_view name);

// The current directory, without a trailing "/" (except the root); empty when unavailable or
// when the code page cannot hold its name.
std::optional<std::string> CurrentDirectory();

// The full path of the running program; empty when unavailable or not representable.
std::optional<std::string> ProgramPath();

}  // namespace os
