#include "platform/os/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodepageTest, DosBytesBecomeWindowsCharacters) {
  struct Case {
    char dos;
    bool is850;
    char expected;
  };
  // clang-format off
  const Case cases[] = {
      {'\xA4', true, '\xF1'},   // ñ
      {'\xA5', true, '\xD1'},   // Ñ
      {'\xA0', true, '\xE1'},   // á
      {'\x81', true, '\xFC'},   // ü
      {'\xA6', true, '\xAA'},   // ª
      {'\xC9', true, '?'},      // box drawing: not in Windows-1252
      {'A', true, 'A'},
      {'\xA4', false, '\xF1'},  // ñ in 437 as well
      {'\x9B', false, '\xA2'},  // ¢ in 437
      {'\xB3', false, '?'},
  };
  // clang-format on
  for (const auto& c : cases) {
    const char got = c.is850 ? os::Dos850ToWindows1252(c.dos) : os::Dos437ToWindows1252(c.dos);
    EXPECT_EQ(got, c.expected) << "dos byte " << int(static_cast<unsigned char>(c.dos));
  }
}

TEST(CodepageTest, EveryWindows1252ByteRoundTripsThroughUnicodeAndUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    char back = 0;
    ASSERT_TRUE(os::UnicodeToWindows1252(os::Windows1252ToUnicode(c), back)) << b;
    EXPECT_EQ(back, c);
    all += c;
  }
  EXPECT_EQ(os::Windows1252ToUnicode('\x80'), U'\u20AC');
  for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(os::Windows1252ToUnicode(static_cast<char>(undefined)), char32_t(undefined));
  }
  EXPECT_EQ(os::Utf8ToWindows1252(os::Windows1252ToUtf8(all)), all);
}

TEST(CodepageTest, Utf8ConversionReportsWhatTheCodePageCannotHold) {
  const std::string text = "A\xF1o \xF1 \x80";  // "Año ñ €"
  EXPECT_EQ(os::Windows1252ToUtf8(text), "A\xC3\xB1o \xC3\xB1 \xE2\x82\xAC");
  EXPECT_EQ(os::Utf8ToWindows1252(os::Windows1252ToUtf8(text)), text);

  // clang-format off
  const char* refused[] = {
      "\xE4\xB8\xAD",      // a CJK character
      "\xC3",              // cut short
      "\xC0\xAF",          // overlong "/"
      "\xFF",              // not UTF-8 at all
      "ok\xE2\x82",        // cut inside a sequence
  };
  // clang-format on
  for (const char* r : refused) EXPECT_FALSE(os::Utf8ToWindows1252(r).has_value()) << r;
}

// The ASCII runs are found a block at a time: a byte from 0x80 on at any place of a block, the
// block's last byte too, and texts of every length around the block sizes convert as byte by byte.
TEST(CodepageTest, Utf8ConversionFindsEveryNonAsciiByteWhereverItLies) {
  const auto porBytes = [](const std::string& text) {
    std::string out;
    for (char c : text) out += os::Windows1252ToUtf8(std::string_view(&c, 1));
    return out;
  };
  for (size_t length = 0; length <= 40; ++length) {
    const std::string ascii(length, 'a');
    EXPECT_EQ(os::Windows1252ToUtf8(ascii), ascii);
    for (size_t at = 0; at < length; ++at) {
      for (const char high : {'\x80', '\xF1', '\xFF', '\x9D'}) {
        std::string text = ascii;
        text[at] = high;
        if (at + 3 < length) text[at + 3] = '\xE9';  // a second one in the same block
        EXPECT_EQ(os::Windows1252ToUtf8(text), porBytes(text)) << length << " " << at;
      }
    }
  }
  EXPECT_EQ(os::Windows1252ToUtf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(os::Windows1252ToUtf8("\xF1"), "\xC3\xB1");
  EXPECT_EQ(os::Windows1252ToUtf8("\x81"), "\xC2\x81");  // undefined: its own code point
}

}  // namespace

// The encoder's length changes at U+0080, U+0800 and U+10000: the last and first value of each
// length, and the largest scalar value.
TEST(CodepageTest, AppendUtf8WritesEachLengthUpToItsLastValue) {
  const struct {
    char32_t u;
    std::string bytes;
  } casos[] = {
      {U'\u0000', std::string(1, '\0')},
      {U'\u007F', "\x7F"},
      {U'\u0080', "\xC2\x80"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'\uFFFF', "\xEF\xBF\xBF"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& caso : casos) {
    std::string out = "a";
    os::AppendUtf8(out, caso.u);
    EXPECT_EQ(out, "a" + caso.bytes) << static_cast<unsigned>(caso.u);
  }
}
