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
// Replaces `to` in one step when it exists.
bool RenameFile(std::string_view from, std::string_view to);

// Size in bytes of a regular file; empty when it does not exist or is not a regular file.
std::optional<std::int64_t> FileSize(std::string_view name);

// The current directory, without a trailing "/" (except the root); empty when unavailable or
// when the code page cannot hold its name.
std::optional<std::string> CurrentDirectory();

// The full path of the running program; empty when unavailable or not representable.
std::optional<std::string> ProgramPath();

}  // namespace os
