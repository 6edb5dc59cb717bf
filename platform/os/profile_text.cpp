// Parsing, lookups and changes of an INI profile's text in its own coding.
#include "platform/os/profile_text.h"

#include <algorithm>

#include "platform/os/codepage.h"

namespace os {
namespace {

// Byte order marks. MarkLength gives their lengths (three for UTF-8, two for UTF-16), so Parse
// skips the mark when splitting lines and WithValue copies it unchanged.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool IsUtf16(ProfileCoding c) { return c == ProfileCoding::Utf16Le || c == ProfileCoding::Utf16Be; }

std::size_t MarkLength(ProfileCoding c, bool mark) {
  if (!mark) return 0;
  return IsUtf16(c) ? 2 : 3;
}

// The well-formed UTF-8 sequence at s[i] (no overlong forms, surrogates or values past U+10FFFF):
// its length, with its character in u; 0 when there is none.
std::size_t Utf8Sequence(std::string_view s, std::size_t i, char32_t& u) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    u = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t minimum = 0;
  // Lead bytes C2–DF start two-byte sequences, E0–EF three-byte ones and F0–F4 four-byte ones. C0,
  // C1 and F5 and above never start a well-formed sequence, and neither does a stray continuation
  // byte.
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2, minimum = 0x80, u = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, minimum = 0x800, u = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, minimum = 0x10000, u = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is no sequence, so a truncated last character reads
  // as single stray bytes.
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    u = (u << 6) | (next & 0x3F);
  }
  // minimum catches overlong forms the lead ranges let through: E0 80 80 decodes to 0, below
  // 0x800, and is refused.
  if (u < minimum || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return length;
}

bool IsUtf8(std::string_view s) {
  char32_t u = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8Sequence(s, i, u);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool IsScalar(char32_t u) { return u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF); }

// Writes one 16-bit unit in the file's byte order: 0x00E9 gives E9 00 little-endian and 00 E9
// big-endian.
void AppendUnit(std::string& out, char16_t unit, bool little) {
  const auto low = static_cast<char>(unit & 0xFF);
  const auto high = static_cast<char>(unit >> 8);
  out += little ? low : high;
  out += little ? high : low;
}

// The caller must have two bytes at i; every caller checks i + 2 or i + width against the size
// first.
char16_t UnitAt(std::string_view s, std::size_t i, bool little) {
  const auto a = static_cast<unsigned char>(s[i]);
  const auto b = static_cast<unsigned char>(s[i + 1]);
  return static_cast<char16_t>(little ? (a | (b << 8)) : ((a << 8) | b));
}

// Folds ASCII A–Z and Latin-1 À–Þ, except × at 0xD7, to the character 0x20 above. Other capitals,
// such as Greek ones, match only in the same case.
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

// FNV-1a over the folded characters: names that match without regard to case hash alike.
std::uint64_t Hash(std::wstring_view name) {
  // The FNV-1a 64-bit offset basis and prime. Index stores these hashes so Find compares numbers
  // first and decodes lines only for candidates.
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (wchar_t c : name) {
    h ^= static_cast<std::uint32_t>(Fold(c));
    h *= 0x100000001B3ULL;
  }
  return h;
}

bool Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// The section name of a header line, or none.
std::optional<std::wstring_view> SectionOf(std::wstring_view line) {
  const std::wstring_view t = Trim(line);
  // A header is a trimmed line starting with '['. Without a ']' the name runs to the line's end,
  // so "[ab" names "ab", and "[ a ] x" names "a".
  if (t.empty() || t.front() != L'[') return std::nullopt;
  std::wstring_view name = t.substr(1);
  const std::size_t close = name.find(L']');
  if (close != std::wstring_view::npos) name = name.substr(0, close);
  return Trim(name);
}

// Key and value (trimmed, still quoted) of a key line, or none.
std::optional<std::pair<std::wstring_view, std::wstring_view>> KeyOf(std::wstring_view line) {
  // Splits at the first '=', so a value may hold '=' but a key cannot. An empty key ("=x") still
  // parses.
  const std::size_t eq = line.find(L'=');
  if (eq == std::wstring_view::npos) return std::nullopt;
  return std::make_pair(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
}

bool Quoted(std::wstring_view v) {
  // Either quote character counts, but both ends must match: 'a' is quoted and "a' is not. A
  // single quote character alone is not quoted.
  return v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front();
}

std::wstring_view Unquote(std::wstring_view v) { return Quoted(v) ? v.substr(1, v.size() - 2) : v; }

// What no line can hold: line ends anywhere, "=" in the key, "]" in the section name, no key.
bool Writable(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  constexpr std::wstring_view kLineEnds = L"\r\n";
  return !key.empty() && section.find_first_of(L"\r\n]") == std::wstring_view::npos &&
         key.find_first_of(L"\r\n=") == std::wstring_view::npos &&
         value.find_first_of(kLineEnds) == std::wstring_view::npos;
}

}  // namespace

ProfileText ProfileText::Parse(std::string_view bytes) {
  ProfileText p;
  // The bytes are kept whole. Lines are only offsets into them, so WithValue can copy every
  // untouched line byte for byte.
  p.bytes_ = std::string(bytes);
  if (bytes.starts_with(kUtf8Mark)) {
    p.coding_ = ProfileCoding::Utf8;
    p.mark_ = true;
  } else if (bytes.starts_with(kUtf16LeMark)) {
    p.coding_ = ProfileCoding::Utf16Le;
    p.mark_ = true;
  } else if (bytes.starts_with(kUtf16BeMark)) {
    p.coding_ = ProfileCoding::Utf16Be;
    p.mark_ = true;
  } else {
    // Without a mark the whole text is tested: one ill-formed sequence anywhere makes the file
    // Windows-1252, and plain ASCII counts as UTF-8.
    p.coding_ = IsUtf8(bytes) ? ProfileCoding::Utf8 : ProfileCoding::Windows1252;
  }

  // UTF-16 is scanned a unit at a time. A 0A byte that is half of some other unit is therefore
  // never taken for a line end.
  const std::size_t width = IsUtf16(p.coding_) ? 2 : 1;
  const bool little = p.coding_ == ProfileCoding::Utf16Le;
  const auto unit = [&](std::size_t i) -> char16_t {
    return width == 2 ? UnitAt(bytes, i, little)
                      : static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
  };
  std::size_t begin = MarkLength(p.coding_, p.mark_);
  std::size_t i = begin;
  // i + width <= size keeps the scan within whole units; an odd last byte of a UTF-16 file ends up
  // in the final line.
  for (; i + width <= bytes.size(); i += width) {
    if (unit(i) != u'\n') continue;
    // A Line holds the text's start, the text's length and the line end's length. "ab\r\n" in
    // UTF-8 first gives length 3 and end 1; the CR check makes it length 2 and end 2.
    Line line{begin, i - begin, width};
    if (line.length >= width && unit(i - width) == u'\r') {
      line.length -= width;
      line.end += width;
      // A single CRLF anywhere makes LineEnd use CRLF for every line added later.
      p.crlf_ = true;
    }
    p.lines_.push_back(line);
    begin = i + width;
  }
  // A last line without a line end is kept with end 0. WithValue checks for that before adding
  // anything after it.
  if (begin < bytes.size()) p.lines_.push_back({begin, bytes.size() - begin, 0});
  p.Index();
  return p;
}

void ProfileText::Index() {
  std::optional<std::size_t> current;  // the section the lines belong to
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::wstring text = Decode(lines_[i]);
    if (auto name = SectionOf(text)) {
      // A new section's last line starts at its header. Repeated sections each get an entry, and
      // Find takes the first one.
      sections_.push_back({Hash(*name), i, i, {}});
      current = sections_.size() - 1;
      continue;
    }
    // Lines before the first header belong to no section and are never found.
    if (!current) continue;
    Section& s = sections_[*current];
    // last tracks the last non-blank line. An added key therefore lands after the section's
    // content, ahead of blank lines that separate it from the next header.
    if (!Trim(text).empty()) s.last = i;
    if (auto k = KeyOf(text)) s.keys.push_back({Hash(k->first), i});
  }
  for (Section& s : sections_) {
    // stable_sort keeps keys of equal hash in file order, so Find meets a repeated key's first
    // occurrence first.
    std::stable_sort(s.keys.begin(), s.keys.end(),
                     [](const KeyRef& a, const KeyRef& b) { return a.hash < b.hash; });
  }
}

std::wstring ProfileText::Decode(const Line& line) const {
  const std::string_view s = std::string_view(bytes_).substr(line.begin, line.length);
  std::wstring out;
  out.reserve(s.size());
  switch (coding_) {
    case ProfileCoding::Windows1252:
      for (char c : s) out += static_cast<wchar_t>(Windows1252ToUnicode(c));
      break;
    case ProfileCoding::Utf8:
      // A file with a UTF-8 mark may still hold stray bytes: those read as Windows-1252.
      for (std::size_t i = 0; i < s.size();) {
        char32_t u = 0;
        const std::size_t n = Utf8Sequence(s, i, u);
        // A byte that starts no well-formed sequence is read alone through Windows-1252: C3 28
        // gives Ã and '('.
        out += static_cast<wchar_t>(n == 0 ? Windows1252ToUnicode(s[i]) : u);
        i += n == 0 ? 1 : n;
      }
      break;
    case ProfileCoding::Utf16Le:
    case ProfileCoding::Utf16Be: {
      // A lone surrogate is kept as it is; an odd last byte is no character.
      const bool little = coding_ == ProfileCoding::Utf16Le;
      for (std::size_t i = 0; i + 2 <= s.size(); i += 2) {
        const char16_t u = UnitAt(s, i, little);
        // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. Any other unit, including a lone surrogate, is appended as it is.
        if (u >= 0xD800 && u < 0xDC00 && i + 4 <= s.size()) {
          const char16_t low = UnitAt(s, i + 2, little);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
            continue;
          }
        }
        out += static_cast<wchar_t>(u);
      }
      break;
    }
  }
  return out;
}

std::optional<std::string> ProfileText::Encode(std::wstring_view text) const {
  std::string out;
  for (wchar_t w : text) {
    const auto u = static_cast<char32_t>(w);
    // A surrogate or a value past U+10FFFF cannot be encoded in any coding, so the whole text is
    // refused.
    if (!IsScalar(u)) return std::nullopt;
    switch (coding_) {
      case ProfileCoding::Windows1252: {
        char c = 0;
        // A character outside Windows-1252 refuses the whole text rather than being replaced.
        if (!UnicodeToWindows1252(u, c)) return std::nullopt;
        out += c;
        break;
      }
      case ProfileCoding::Utf8:
        AppendUtf8(out, u);
        break;
      case ProfileCoding::Utf16Le:
      case ProfileCoding::Utf16Be: {
        const bool little = coding_ == ProfileCoding::Utf16Le;
        if (u < 0x10000) {
          AppendUnit(out, static_cast<char16_t>(u), little);
        } else {
          // Characters past U+FFFF become a surrogate pair: U+1F600 gives D83D then DE00.
          AppendUnit(out, static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)), little);
          AppendUnit(out, static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)), little);
        }
        break;
      }
    }
  }
  return out;
}

// Line ends are encoded in the file's own coding, so a UTF-16 file gets two-byte CR and LF units.
std::string ProfileText::LineEnd() const { return *Encode(crlf_ ? L"\r\n" : L"\n"); }

ProfileText::Place ProfileText::Find(std::wstring_view section, std::wstring_view key) const {
  Place place;
  const std::uint64_t sectionHash = Hash(section);
  for (const Section& s : sections_) {
    // Equal hashes are confirmed by decoding the header again and comparing names, because
    // different names can share a hash.
    if (s.hash == sectionHash && SameName(*SectionOf(Decode(lines_[s.header])), section)) {
      place.section = &s;
      break;
    }
  }
  if (!place.section) return place;
  const std::uint64_t keyHash = Hash(key);
  // Keys are sorted by hash, so equal_range narrows the search to the lines sharing the key's hash
  // before any of them is decoded.
  const auto [first, last] =
      std::equal_range(place.section->keys.begin(), place.section->keys.end(), KeyRef{keyHash, 0},
                       [](const KeyRef& a, const KeyRef& b) { return a.hash < b.hash; });
  for (auto k = first; k != last; ++k) {
    // KeyOf cannot fail here: Index recorded only lines containing '='.
    if (SameName(KeyOf(Decode(lines_[k->line]))->first, key)) {
      place.key = k->line;
      break;
    }
  }
  return place;
}

std::optional<std::wstring> ProfileText::Value(std::wstring_view section, std::wstring_view key) const {
  const Place place = Find(section, key);
  if (!place.key) return std::nullopt;
  const std::wstring line = Decode(lines_[*place.key]);
  // KeyOf trims the value, then one pair of matching quotes is removed: a line 'k = "a b"' gives a
  // b.
  return std::wstring(Unquote(KeyOf(line)->second));
}

std::optional<std::string> ProfileText::WithValue(std::wstring_view section, std::wstring_view key,
                                                  std::wstring_view value) const {
  if (!Writable(section, key, value)) return std::nullopt;
  // A value with a leading or trailing blank, or one that already looks quoted, is wrapped in
  // double quotes. Trimming and Unquote then give it back unchanged: 'x' is stored as "'x'".
  const bool quote = !value.empty() && (Blank(value.front()) || Blank(value.back()) || Quoted(value));
  const std::wstring stored = quote ? L"\"" + std::wstring(value) + L"\"" : std::wstring(value);
  // Encoding fails, and the write is refused, when the file's coding cannot hold a character of
  // the section, key or value.
  const std::optional<std::string> keyLine = Encode(std::wstring(key) + L"=" + stored);
  const std::optional<std::string> header = Encode(L"[" + std::wstring(section) + L"]");
  if (!keyLine || !header) return std::nullopt;
  const std::string lineEnd = LineEnd();
  const Place place = Find(section, key);

  // The new bytes, and for each of their lines the old line it copies (none for a new line).
  std::string out = bytes_.substr(0, MarkLength(coding_, mark_));
  out.reserve(bytes_.size() + keyLine->size() + header->size() + 3 * lineEnd.size());
  // origin runs parallel to the output lines: the index of the old line copied, or none for a new
  // or replaced line. The final check depends on it.
  std::vector<std::optional<std::size_t>> origin;
  const auto add = [&](std::string_view text, std::string_view end, std::optional<std::size_t> from) {
    out += text;
    out += end;
    origin.push_back(from);
  };
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // Each copied line keeps its own line-end bytes, LF or CRLF, and a last line without one stays
    // without one.
    const std::string_view end = std::string_view(bytes_).substr(line.begin + line.length, line.end);
    if (place.key == i) {
      add(*keyLine, end, std::nullopt);
    } else {
      add(std::string_view(bytes_).substr(line.begin, line.length), end, i);
    }
    // A key missing from an existing section goes right after the section's last non-blank line,
    // or after its header. If that line ended the file without a line end, one is added first.
    if (!place.key && place.section && place.section->last == i) {
      if (line.end == 0) out += lineEnd;
      add(*keyLine, lineEnd, std::nullopt);
    }
  }
  if (!place.section) {
    // A last line without a line end gets one before lines are added after it.
    if (!lines_.empty() && lines_.back().end == 0) out += lineEnd;
    // A blank line separates the new section from existing text, unless the file already ends with
    // an empty line. An empty file gets no blank line.
    if (!lines_.empty() && lines_.back().length > 0) add("", lineEnd, std::nullopt);
    add(*header, lineEnd, std::nullopt);
    add(*keyLine, lineEnd, std::nullopt);
  }

  // Whatever was written must read back, and every other line as it read before.
  const ProfileText check = Parse(out);
  // The new bytes are parsed again. The line count must equal origin's, the key must read back as
  // value, and every copied line must decode as before; any difference refuses the write.
  if (check.lines_.size() != origin.size() || check.Value(section, key) != value) return std::nullopt;
  for (std::size_t j = 0; j < origin.size(); ++j) {
    if (origin[j] && check.Decode(check.lines_[j]) != Decode(lines_[*origin[j]])) return std::nullopt;
  }
  return out;
}

}  // namespace os
