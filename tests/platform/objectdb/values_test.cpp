// Value types, value comparison and patterns, and the stored record format against bad bytes.
#include <gtest/gtest.h>

#include "platform/objectdb/objectdb.h"
#include "platform/objectdb/record.h"

namespace {

TEST(PtStringTest, NarrowAndWideFormsAndNumbers) {
  const PtString narrow("A\xF1o \x80");  // "Año €" in Windows-1252
  EXPECT_FALSE(narrow.IsWide());
  EXPECT_EQ(narrow.Wide(), L"A\u00F1o \u20AC");
  const PtString wide(L"A\u00F1o \u20AC \u4E2D");
  EXPECT_TRUE(wide.IsWide());
  EXPECT_EQ(wide.Narrow(), "A\xF1o \x80 ?");  // a character the code page lacks becomes '?'
  EXPECT_EQ(PtString(L"A\u00F1o"), PtString("A\xF1o"));
  EXPECT_LT(PtString("Z"), PtString("\xE1"));  // bytes compare unsigned: 'Z' < 'á'
  EXPECT_EQ(PtString(12.5), "12.5");
  EXPECT_EQ(PtString(0.1).ToDouble(), 0.1);
  EXPECT_EQ(PtString("12,50").ToDouble(), 12.0);  // never the locale's comma
  EXPECT_EQ(PtString("abc").ToDouble(), 0.0);
  EXPECT_EQ(PtString("Presupuesto").Right(5), "uesto");
  EXPECT_EQ(PtString("ab").Right(5), "ab");
  EXPECT_EQ(PtString("ab") + PtString(L"c"), "abc");
}

TEST(PtDateTest, ArithmeticWeekdaysAndPackedForm) {
  const PtDate d(28, 2, 2024);
  EXPECT_EQ(d + 1, PtDate(29, 2, 2024));
  EXPECT_EQ(d + 2, PtDate(1, 3, 2024));
  EXPECT_EQ(PtDate(1, 1, 2025) - PtDate(1, 1, 2024), 366);
  EXPECT_EQ(PtDate(12, 12, 2026).DayOfTheDate(), PtSaturday);
  EXPECT_EQ(PtDate(1, 1, 1970).DayOfTheDate(), PtThursday);
  EXPECT_TRUE(PtDate(0).IsEmpty());
  EXPECT_EQ(PtDate(20240229), PtDate(29, 2, 2024));
  EXPECT_LT(PtDate(31, 12, 2023), PtDate(1, 1, 2024));
}

TEST(ValueTest, ComparisonAndPatterns) {
  EXPECT_EQ(pt::Compare(pt::Value(2), pt::Value(2.0)), 0);
  EXPECT_LT(pt::Compare(pt::Value(1), pt::Value(1.5)), 0);
  EXPECT_LT(pt::Compare(pt::Value("abc"), pt::Value("abd")), 0);
  EXPECT_EQ(pt::Compare(pt::Value("\xF1"), pt::Value(PtString(L"\u00F1"))), 0);
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"MURO01", "MURO*", true}, {"MURO01", "*01", true}, {"MURO01", "M*R*1", true}, {"MURO01", "*", true},
      {"", "*", true},           {"", "", true},          {"MURO01", "MURO", false}, {"MURO01", "*02", false},
      {"a%b", "a%b", true},      {"axb", "a_b", false},   {"aaa", "a*a*a*a", false}, {"ab*c", "ab*c", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pt::MatchPattern(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
}

TEST(RecordTest, RoundTripAndRefusalOfBadBytes) {
  ptdb::Record r;
  ptdb::Level level;
  level.class_number = 101;
  level.version = 9;
  level.members = {pt::Value(-5),
                   pt::Value(2.25),
                   pt::Value("t\xF1"),
                   pt::Value(PtString(L"w\u20AC")),
                   pt::Value::RefId(uint64_t{7} << 40 | 3),
                   pt::Value::List({pt::Value("a"), pt::Value::Struct({pt::Value(1), pt::Value()})})};
  r.levels.push_back(level);
  const std::string bytes = ptdb::Encode(r);
  ptdb::Record back;
  ASSERT_TRUE(ptdb::Decode(bytes, back));
  ASSERT_EQ(back.levels.size(), 1u);
  EXPECT_EQ(back.levels[0].class_number, 101);
  for (size_t k = 0; k < level.members.size(); ++k)
    EXPECT_EQ(pt::Compare(back.levels[0].members[k], level.members[k]), 0) << k;

  // Every truncation and a few substitutions are refused without reading past the end.
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(ptdb::Decode(bytes.substr(0, n), back)) << n;
  std::string deep("KO\x01\x01\x01\x00\x01", 7);
  for (int k = 0; k < 40; ++k) deep += "\x06\x01";
  deep += '\0';
  const std::string bad[] = {
      std::string("XX\x01", 3) + bytes.substr(3),                 // magic
      bytes + std::string(1, '\0'),                               // trailing byte
      std::string("KO\x01\x01\x01\x00\x01\x08", 8),               // unknown tag
      std::string("KO\x01\x01\x01\x00\x01\x03\xFF\xFF\x7F", 11),  // length beyond the end
      std::string("KO\x01\x01\x01\x00\xFF\xFF\xFF\xFF\x0F", 11),  // member count beyond the end
      deep,                                                       // nesting deeper than allowed
  };
  for (size_t k = 0; k < std::size(bad); ++k) EXPECT_FALSE(ptdb::Decode(bad[k], back)) << k;
}

}  // namespace
