// Code pages of the program: narrow text is Windows-1252, one byte per character. Conversions
// from the DOS code pages, to and from Unicode, and to and from UTF-8 (the form of file names and
// of the text files written for people on Linux).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// A DOS byte as Windows-1252; a character that Windows-1252 cannot hold becomes '?'.
char Dos850ToWindows1252(char c);
char Dos437ToWindows1252(char c);
void Dos850ToWindows1252(std::string& text);
void Dos437ToWindows1252(std::string& text);

// Windows-1252 byte to Unicode as Windows maps it (the five undefined bytes map to the C1
// controls U+0081, U+008D, U+008F, U+0090, U+009D), and back. The reverse answers false for a
// character the code page cannot hold.
char32_t Windows1252ToUnicode(char c);
bool UnicodeToWindows1252(char32_t u, char& out);

// Appends the UTF-8 form of the Unicode scalar value u (one to four bytes); the one encoder of the
// program's UTF-8. The caller checks that u is a scalar value (not a surrogate, at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t u);

std::string Windows1252ToUtf8(std::string_view text);
// Fails (empty optional) on malformed UTF-8 or a character Windows-1252 cannot hold.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);

// The one conversion point for file names crossing to the operating system.
inline std::string NativePath(std::string_view name) { return Windows1252ToUtf8(name); }

}  // namespace os
