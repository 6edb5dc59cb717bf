/*
 * Checks the global code set's conversions between Windows-1252 bytes and wide text, including
 * bytes 0x80 to 0xFF, characters it cannot hold, and null input.
 */
#include "platform/toolkit/codeset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(CodeSetTest, AllWindows1252BytesRoundTripThroughWideText) {
  std::string all;
  // Byte zero is left out because it would end the C string early.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::unique_ptr<wchar_t[]> wide(zafCodeSet.ConvertToZafString(all.c_str()));
  // The string starts at byte 1, so byte 0x80 sits at index 0x7F.
  EXPECT_EQ(wide[0x80 - 1], L'\u20AC');
  std::unique_ptr<char[]> back(zafCodeSet.ConvertToOSString(wide.get()));
  EXPECT_EQ(std::string(back.get()), all);
}

TEST(CodeSetTest, UnrepresentableAndNullTexts) {
  // A character Windows-1252 cannot hold becomes "?".
  std::unique_ptr<char[]> narrow(zafCodeSet.ConvertToOSString(L"a\u4E2Db"));
  EXPECT_STREQ(narrow.get(), "a?b");
  std::unique_ptr<char[]> empty(zafCodeSet.ConvertToOSString(nullptr));
  EXPECT_STREQ(empty.get(), "");
  std::unique_ptr<wchar_t[]> wempty(zafCodeSet.ConvertToZafString(nullptr));
  EXPECT_EQ(wempty[0], L'\0');
}

}  // namespace
