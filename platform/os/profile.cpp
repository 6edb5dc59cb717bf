// INI profile reader and writer.
//
// File layout (lines end in LF or CR LF):
//   [section]        a section header; the name runs to the first "]"
//   key=value        a key of the section above; blanks around key and value are not part of them
//   anything else    kept as it is and otherwise ignored (comments start with ";")
#include "platform/os/profile.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/os/codepage.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"

namespace os {
namespace {

struct Line {
  std::string bytes;  // without its line end
};

struct Profile {
  std::vector<Line> lines;
  bool utf8 = true;
  bool crlf = false;
};

std::optional<std::string> ReadAll(std::string_view path) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return std::nullopt;
  std::string data;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return data;
}

// Whether the bytes are well-formed UTF-8 (the coding alone, not the characters).
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = -1;
    if (lead < 0x80) {
      extra = 0;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      extra = 3;
    }
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
    }
    i += 1 + static_cast<std::size_t>(extra);
  }
  return true;
}

Profile Parse(std::string data) {
  Profile p;
  if (data.starts_with("\xEF\xBB\xBF")) data.erase(0, 3);
  p.utf8 = IsUtf8(data);
  p.crlf = data.find("\r\n") != std::string::npos;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    p.lines.push_back({std::move(line)});
    start = end + 1;
  }
  return p;
}

wchar_t Fold(wchar_t c) {
  if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return static_cast<wchar_t>(c + 0x20);
  return c;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

std::wstring_view Trim(std::wstring_view s) {
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Decodes one line of the file: UTF-8 (already checked well-formed) or Windows-1252.
std::wstring Decode(const std::string& bytes, bool utf8) {
  std::wstring out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (!utf8 || lead < 0x80) {
      out += static_cast<wchar_t>(utf8 ? lead : Windows1252ToUnicode(bytes[i]));
      ++i;
      continue;
    }
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t u = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      u = (u << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
    out += static_cast<wchar_t>(u);
    i += 1 + static_cast<std::size_t>(extra);
  }
  return out;
}

std::string Encode(std::wstring_view text, bool utf8) {
  std::string narrow;
  for (wchar_t c : text) {
    char b;
    narrow += UnicodeToWindows1252(static_cast<char32_t>(c), b) ? b : '?';
  }
  return utf8 ? Windows1252ToUtf8(narrow) : narrow;
}

// The section name of a header line, or none.
std::optional<std::wstring> SectionOf(const std::wstring& line) {
  const std::wstring_view t = Trim(line);
  if (t.empty() || t.front() != L'[') return std::nullopt;
  std::wstring_view name = t.substr(1);
  const std::size_t close = name.find(L']');
  if (close != std::wstring_view::npos) name = name.substr(0, close);
  return std::wstring(Trim(name));
}

// Key and raw value of a key line, or none.
std::optional<std::pair<std::wstring, std::wstring>> KeyOf(const std::wstring& line) {
  const std::size_t eq = line.find(L'=');
  if (eq == std::wstring::npos) return std::nullopt;
  return std::make_pair(std::wstring(Trim(std::wstring_view(line).substr(0, eq))),
                        std::wstring(Trim(std::wstring_view(line).substr(eq + 1))));
}

struct Where {
  std::optional<std::size_t> section;  // index of the header line
  std::optional<std::size_t> key;      // index of the key line
  std::size_t lastInSection = 0;       // last non-blank line of the section
};

Where Find(const Profile& p, std::wstring_view section, std::wstring_view key) {
  Where w;
  bool inside = false;
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    const std::wstring line = Decode(p.lines[i].bytes, p.utf8);
    if (auto s = SectionOf(line)) {
      if (inside) break;  // the section ended
      if (SameName(*s, section)) {
        inside = true;
        w.section = i;
        w.lastInSection = i;
      }
      continue;
    }
    if (!inside) continue;
    if (!Trim(line).empty()) w.lastInSection = i;
    if (auto k = KeyOf(line); k && SameName(k->first, key) && !w.key) w.key = i;
  }
  return w;
}

std::wstring Unquote(std::wstring value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<std::wstring> Lookup(std::wstring_view section, std::wstring_view key, std::string_view path) {
  auto data = ReadAll(path);
  if (!data) return std::nullopt;
  const Profile p = Parse(std::move(*data));
  const Where w = Find(p, section, key);
  if (!w.key) return std::nullopt;
  return Unquote(KeyOf(Decode(p.lines[*w.key].bytes, p.utf8))->second);
}

bool WriteReplacing(std::string_view path, const std::string& contents) {
  for (int n = 0; n < 1000; ++n) {
    const std::string temp = std::string(path) + "." + std::to_string(n) + ".tmp";
    bool exists = false;
    std::FILE* file = CreateNewFile(temp, &exists);
    if (!file) {
      if (exists) continue;
      return false;
    }
    const bool written =
        std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() && SyncFile(file);
    const bool closed = std::fclose(file) == 0;
    if (written && closed && RenameFile(temp, path)) return true;
    RemoveFile(temp);
    return false;
  }
  return false;
}

// Whether the names and value fit on their lines and read back: no line ends anywhere, no "=" in
// the key, no "]" in the section name, and a key to find.
bool Writable(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  constexpr std::wstring_view kLineEnds = L"\r\n";
  return !key.empty() && section.find_first_of(kLineEnds) == std::wstring_view::npos &&
         section.find(L']') == std::wstring_view::npos &&
         key.find_first_of(L"\r\n=") == std::wstring_view::npos &&
         value.find_first_of(kLineEnds) == std::wstring_view::npos;
}

}  // namespace

std::wstring ProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view def,
                           std::size_t size, std::string_view path) {
  const std::size_t limit = size == 0 ? 0 : size - 1;
  if (auto value = Lookup(section, key, path)) return value->substr(0, limit);
  while (!def.empty() && def.back() == L' ') def.remove_suffix(1);
  return std::wstring(def.substr(0, limit));
}

int ProfileInt(std::wstring_view section, std::wstring_view key, int def, std::string_view path) {
  auto value = Lookup(section, key, path);
  if (!value) return def;
  std::string digits;
  for (wchar_t c : *value) {
    if (c > 0x7F) break;
    digits += static_cast<char>(c);
  }
  long long n = 0;
  const char* first = digits.data();
  if (!digits.empty() && digits.front() == '+') ++first;
  std::from_chars(first, digits.data() + digits.size(), n);
  return static_cast<int>(n);
}

bool WriteProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view value,
                        std::string_view path) {
  if (!Writable(section, key, value)) return false;
  auto data = ReadAll(path);
  // A profile that exists but cannot be read whole is left alone: rewriting it would lose lines.
  if (!data && os::Exists(std::string(path))) return false;
  Profile p = data ? Parse(std::move(*data)) : Profile{};
  const std::string keyLine = Encode(std::wstring(key) + L"=" + std::wstring(value), p.utf8);
  const Where w = Find(p, section, key);
  if (w.key) {
    p.lines[*w.key].bytes = keyLine;
  } else if (w.section) {
    p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(w.lastInSection + 1), Line{keyLine});
  } else {
    if (!p.lines.empty() && !p.lines.back().bytes.empty()) p.lines.push_back({""});
    p.lines.push_back({Encode(L"[" + std::wstring(section) + L"]", p.utf8)});
    p.lines.push_back({keyLine});
  }
  std::string contents;
  for (const Line& line : p.lines) contents += line.bytes + (p.crlf ? "\r\n" : "\n");
  return WriteReplacing(path, contents);
}

}  // namespace os
