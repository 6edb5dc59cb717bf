// INI profile files read and written as the Windows profile functions do: "[section]" lines and
// "key=value" lines, section and key matched without regard to case, values trimmed of blanks and
// of one pair of enclosing quotes. Files are read as UTF-8 when valid, else as Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// The value of a key, cut to size − 1 characters (size ≥ 1); the default, with its trailing
// blanks removed and cut the same way, when the file, the section or the key is absent.
std::wstring ProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view def,
                           std::size_t size, std::string_view path);

// The decimal integer at the start of a key's value (optional sign); 0 when the value holds none,
// the default when the key is absent.
int ProfileInt(std::wstring_view section, std::wstring_view key, int def, std::string_view path);

// Writes key=value, creating the file, the section or the key as needed; other lines keep their
// bytes. The file is replaced in one step (written beside it, then renamed). False on failure,
// and without touching the file when a text holds a line end, the key is empty or holds "=", or the
// section name holds "]".
bool WriteProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view value,
                        std::string_view path);

}  // namespace os
