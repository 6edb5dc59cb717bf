// Byte tables and UTF-8 coding for the program's code pages.
#include "platform/os/codepage.h"

#include <array>
#include <unordered_map>

namespace os {
namespace {

#include "platform/os/codepage_tables.inc"

// Unicode → Windows-1252 for the characters above U+00FF and the C1 range, built once.
const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const std::unordered_map<char32_t, unsigned char> table = [] {
    std::unordered_map<char32_t, unsigned char> t;
    for (int b = 0x80; b < 0xA0; ++b) t.emplace(kWindows1252ToUnicode[b], static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

char Dos850ToWindows1252(char c) {
  return static_cast<char>(kDos850ToWindows1252[static_cast<unsigned char>(c)]);
}
char Dos437ToWindows1252(char c) {
  return static_cast<char>(kDos437ToWindows1252[static_cast<unsigned char>(c)]);
}

void Dos850ToWindows1252(std::string& text) {
  for (char& c : text) c = Dos850ToWindows1252(c);
}
void Dos437ToWindows1252(std::string& text) {
  for (char& c : text) c = Dos437ToWindows1252(c);
}

char32_t Windows1252ToUnicode(char c) { return kWindows1252ToUnicode[static_cast<unsigned char>(c)]; }

bool UnicodeToWindows1252(char32_t u, char& out) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
    out = static_cast<char>(u);
    return true;
  }
  const auto& reverse = ReverseTable();
  auto it = reverse.find(u);
  if (it == reverse.end()) return false;
  out = static_cast<char>(it->second);
  return true;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  size_t i = 0;
  while (i < text.size()) {
    // Runs of ASCII bytes are the same in both encodings: copied at once.
    size_t ascii = i;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    out.append(text.data() + i, ascii - i);
    if (ascii == text.size()) break;
    AppendUtf8(out, Windows1252ToUnicode(text[ascii]));
    i = ascii + 1;
  }
  return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t u = 0;
    if (lead < 0x80) {
      u = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, u = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, u = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, u = lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) return std::nullopt;  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      u = (u << 6) | (next & 0x3F);
    }
    static constexpr std::array<char32_t, 4> kMinimum = {0, 0x80, 0x800, 0x10000};
    if (u < kMinimum[extra]) return std::nullopt;  // overlong form
    char c;
    if (!UnicodeToWindows1252(u, c)) return std::nullopt;
    out += c;
    i += 1 + extra;
  }
  return out;
}

}  // namespace os
