// Conversions between database strings and narrow and wide texts.
#include "persistence/conversiones_ptstring.h"

#include <gtest/gtest.h>

#include <string>

TEST(ConversionesPtString, ToNarrowText) {
  EXPECT_EQ(PtStringATexto(PtString("a\x80\xF1")), "a\x80\xF1") << "8-bit copied byte for byte";
  EXPECT_EQ(PtStringATexto(PtString(std::u16string(u"a\u00F1\u20ACz"))), "a\xF1_z")
      << "16-bit: below 256 the byte, anything else _";
  // An empty string converts to an empty narrow text.
  EXPECT_EQ(PtStringATexto(PtString()), "");
}

// An 8-bit string maps byte 0x80 to the euro sign in wide text, and a 16-bit surrogate pair
// becomes one wide character; each returned pointer is copied into a wstring before the next
// conversion is made.
TEST(ConversionesPtString, ToWideTextInItsOwnBuffer) {
  EXPECT_EQ(std::wstring(PtStringATextoAncho(PtString("a\x80\xF1"))), L"a\u20AC\u00F1");
  const wchar_t* primero = PtStringATextoAncho(PtString(std::u16string(u"x\u20AC")));
  EXPECT_EQ(std::wstring(primero), L"x\u20AC");
  const wchar_t* segundo = PtStringATextoAncho(PtString("otro"));
  EXPECT_EQ(std::wstring(segundo), L"otro");
  EXPECT_EQ(std::wstring(PtStringATextoAncho(PtString(std::u16string(u"\U0001F600")))), L"\U0001F600")
      << "a surrogate pair becomes one character";
}

// A null pointer gives an empty string; the euro sign turns into '_' through PtStringATexto but
// into byte 0x80 through Narrow, so the two narrowings differ for characters above 255.
TEST(ConversionesPtString, FromWideText) {
  EXPECT_TRUE(TextoAnchoAPtString(nullptr).IsEmpty());
  const PtString s = TextoAnchoAPtString(L"a\u20AC");
  EXPECT_EQ(PtStringATexto(s), "a_");
  EXPECT_EQ(s.Narrow(), "a\x80");
}
