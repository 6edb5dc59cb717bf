// Byte tables and UTF-8 coding for the program's code pages.
#include "platform/os/codepage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The UTF-8 form of each Windows-1252 byte from 0x80 on (at most three bytes: every character of
// the code page lies below U+10000), made once.
struct Utf8Bytes {
  char bytes[3];
  unsigned char size;
};

const std::array<Utf8Bytes, 256>& Windows1252Utf8() {
  static const std::array<Utf8Bytes, 256> table = [] {
    std::array<Utf8Bytes, 256> t{};
    for (int b = 0; b < 256; ++b) {
      std::string bytes;
      AppendUtf8(bytes, kWindows1252ToUnicode[b]);
      t[static_cast<std::size_t>(b)].size = static_cast<unsigned char>(bytes.size());
      std::copy(bytes.begin(), bytes.end(), t[static_cast<std::size_t>(b)].bytes);
    }
    return t;
  }();
  return table;
}

// The position of the first byte from `i` on that is not ASCII (0x80 or above), or `size`: sixteen
// bytes at a time while they lie in the text, then eight, then one.
std::size_t FirstNonAscii(const char* data, std::size_t i, std::size_t size) {
#if defined(__SSE2__)
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    if (const int high = _mm_movemask_epi8(bytes); high != 0)
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(high)));
  }
#endif
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, data + i, 8);
    if (const uint64_t high = word & kHigh; high != 0) {
      static_assert(std::endian::native == std::endian::little,
                    "the byte at the lowest address is the word's low byte");
      return i + static_cast<std::size_t>(std::countr_zero(high)) / 8;
    }
  }
  while (i < size && static_cast<unsigned char>(data[i]) < 0x80) ++i;
  return i;
}

}  // namespace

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
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    // Runs of ASCII bytes are the same in both encodings: found a block at a time and copied at
    // once.
    const std::size_t ascii = FirstNonAscii(data, i, size);
    out.append(data + i, ascii - i);
    if (ascii == size) break;
    const Utf8Bytes& bytes = Windows1252Utf8()[static_cast<unsigned char>(data[ascii])];
    out.append(bytes.bytes, bytes.size);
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
