// INI profile files read and written as the Windows profile functions do (the file's layout and
// codings are the table at the top of profile_text.h): sections and keys matched without regard to
// case, values trimmed of blanks and of one pair of enclosing quotes. A file keeps its coding and
// its mark when written; a new file is UTF-8 without a mark. Parsed files are kept while they are
// unchanged on disk, so repeated lookups read and parse a file once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace os {

// The largest profile read or written: a larger file is refused (lookups answer their defaults,
// writes fail) and ProfileError tells why.
inline constexpr std::int64_t kProfileSizeLimit = std::int64_t{4} * 1024 * 1024;

// The value of a key, cut to size − 1 characters (size ≥ 1); the default, with its trailing
// blanks removed and cut the same way, when the file, the section or the key is absent, or the
// file is refused.
std::wstring ProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view def,
                           std::size_t size, std::string_view path);

// The decimal integer at the start of a key's value (optional sign); 0 when the value holds none,
// the default when the key is absent. A number beyond the range of int answers the nearest end of
// the range (99999999999 answers 2147483647), never a wrapped value.
int ProfileInt(std::wstring_view section, std::wstring_view key, int def, std::string_view path);

// Writes key=value, creating the file, the section or the key as needed; other lines keep their
// bytes. The file is replaced in one step (written beside it, then renamed: see os::ReplaceFile,
// which keeps its permissions and symbolic links). False, without touching the file, when the
// section, key or value cannot be stored so that it reads back the same (see
// ProfileText::WithValue), when the file exists but cannot be read or is larger than
// kProfileSizeLimit (also after the write), or when it cannot be replaced.
bool WriteProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view value,
                        std::string_view path);

// Why the last profile call of this thread answered a default for an existing file or refused a
// write; empty after a call that read or wrote the file (or found no file to read).
const std::string& ProfileError();

}  // namespace os
