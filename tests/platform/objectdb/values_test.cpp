// Value types, value comparison and patterns, and the stored record format against bad bytes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "platform/objectdb/key_row.h"
#include "platform/objectdb/objectdb.h"
#include "platform/objectdb/record.h"

namespace {

enum class Pequeno : int8_t { kUno = 1 };

struct Importe {
  double valor_ = 0;
  int16_t decimales_ = 0;
  static constexpr auto PtFields() { return std::make_tuple(&Importe::valor_, &Importe::decimales_); }
};

// Whether a stored value may become a member of each type: ranges and kinds.
TEST(ValueTest, AStoredValueFitsAMemberOnlyInsideItsRange) {
  using pt::Fits;
  using pt::Value;
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    bool fits;
    bool actual;
  };
  const Case cases[] = {
      {"int8 127", true, Fits<int8_t>(Value(127))},
      {"int8 128", false, Fits<int8_t>(Value(128))},
      {"uint8 -1", false, Fits<uint8_t>(Value(-1))},
      {"uint16 65535.9 (truncated)", true, Fits<uint16_t>(Value(65535.9))},
      {"int32 real 2^31", false, Fits<int32_t>(Value(2147483648.0))},
      {"int64 real 2^63", false, Fits<int64_t>(Value(9223372036854775808.0))},
      {"int64 real -2^63", true, Fits<int64_t>(Value(-9223372036854775808.0))},
      {"int64 infinity", false, Fits<int64_t>(Value(inf))},
      {"int64 not a number", false, Fits<int64_t>(Value(nan))},
      {"uint64 stored as its signed bits", true, Fits<uint64_t>(Value(-1))},
      {"int null (no value)", true, Fits<int>(Value())},
      {"int reference", false, Fits<int>(Value::RefId(5))},
      {"enum on int8 300", false, Fits<Pequeno>(Value(300))},
      {"enum on int8 1", true, Fits<Pequeno>(Value(1))},
      {"bool 1", true, Fits<bool>(Value(1))},
      {"float 1e300", false, Fits<float>(Value(1e300))},
      {"float -1e300", false, Fits<float>(Value(-1e300))},
      {"float infinity", true, Fits<float>(Value(inf))},
      {"float an integer", true, Fits<float>(Value(int64_t{1} << 62))},
      {"double text", false, Fits<double>(Value("1"))},
      {"PtString wide text", true, Fits<PtString>(Value(PtString(L"\u20AC")))},
      {"PtString list", false, Fits<PtString>(Value::List({}))},
      {"PtTime 23:59:59.99", true, Fits<PtTime>(Value(23595999))},
      {"PtTime hour 300", false, Fits<PtTime>(Value(300000000))},
      {"PtDateTime date beyond int32", false, Fits<PtDateTime>(Value(int64_t{1} << 60))},
      {"PtDateTime 2024-02-29 10:00", true,
       Fits<PtDateTime>(Value(int64_t{20240229} * 100000000 + 10000000))},
      {"array item beyond its type", false,
       Fits<std::array<int8_t, 2>>(Value::List({Value(1), Value(1000)}))},
      {"array longer than the member", true, Fits<int16_t[1]>(Value::List({Value(1), Value(2)}))},
      {"array not a list", false, Fits<int16_t[1]>(Value(1))},
      {"value set item", false, Fits<PtLSetOf<float>>(Value::List({Value(1e300)}))},
      {"embedded field beyond its type", false, Fits<Importe>(Value::Struct({Value(1.5), Value(70000)}))},
      {"embedded fields", true, Fits<Importe>(Value::Struct({Value(1.5), Value(2)}))},
      {"embedded not a struct", false, Fits<Importe>(Value(1))},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.fits) << c.name;
  // Reading a real as an integer never leaves the range of int64_t.
  EXPECT_EQ(Value(1e300).AsInt(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Value(-inf).AsInt(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Value(nan).AsInt(), 0);
  EXPECT_EQ(Value(-7.9).AsInt(), -7);
}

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

// A text copied, assigned or moved keeps its form (narrow or wide, even when empty, which the
// stored value tells apart) and its characters, and a copy changed later leaves its source as it was.
TEST(PtStringTest, CopiesAssignmentsAndMovesKeepTheFormAndTheText) {
  struct Case {
    const char* name;
    PtString text;
    bool wide;
    std::u16string units;
  };
  const Case cases[] = {
      {"empty narrow", PtString(), false, u""},
      {"empty wide", PtString(std::u16string()), true, u""},
      {"short narrow", PtString("A\xF1o"), false, u"A\u00F1o"},
      {"long narrow", PtString(std::string(40, 'x')), false, std::u16string(40, u'x')},
      {"wide", PtString(L"\u4E2D\u20AC"), true, u"\u4E2D\u20AC"},
      {"long wide", PtString(std::u16string(40, u'\u4E2D')), true, std::u16string(40, u'\u4E2D')},
  };
  const PtString others[] = {PtString("previous text of the target, longer than a short one"),
                             PtString(L"\u00D1"), PtString()};
  const auto expect = [](const PtString& s, const Case& c, const char* how) {
    EXPECT_EQ(s.IsWide(), c.wide) << c.name << ", " << how;
    EXPECT_EQ(s.Wide16(), c.units) << c.name << ", " << how;
    EXPECT_EQ(s.IsEmpty(), c.units.empty()) << c.name << ", " << how;
    EXPECT_EQ(s.GetLen(), c.units.size()) << c.name << ", " << how;
    EXPECT_EQ(pt::Value(s).kind, c.wide ? pt::Value::Kind::WText : pt::Value::Kind::Text)
        << c.name << ", " << how;
  };
  for (const Case& c : cases) {
    PtString copy(c.text);
    expect(copy, c, "copied");
    copy += PtString(L"\u4E2D");
    expect(c.text, c, "source of a changed copy");
    for (const PtString& other : others) {
      PtString assigned(other);
      (void)assigned.Narrow();  // a wide target's narrow form is read before it is replaced
      assigned = c.text;
      expect(assigned, c, "assigned");
      PtString moved(other);
      moved = PtString(c.text);
      expect(moved, c, "move-assigned");
    }
    PtString self(c.text);
    const PtString& same = self;
    self = same;
    expect(self, c, "assigned to itself");
    PtString taken(PtString(c.text));
    expect(taken, c, "moved");
  }
}

// Joining texts: narrow with narrow stays narrow; any wide part makes the whole wide, and the
// narrow form read of it follows every change.
TEST(PtStringTest, JoinedTextsAndTheNarrowFormOfAWideOne) {
  PtString narrow("ab");
  narrow += narrow;
  EXPECT_FALSE(narrow.IsWide());
  EXPECT_EQ(narrow, "abab");
  PtString wide(L"\u00F1");
  EXPECT_EQ(wide.Narrow(), "\xF1");
  wide += PtString("x");
  EXPECT_TRUE(wide.IsWide());
  EXPECT_EQ(wide.Narrow(), "\xF1x");
  wide += wide;
  EXPECT_EQ(wide.Wide16(), u"\u00F1x\u00F1x");
  PtString becomes("a");
  becomes += PtString(L"\u4E2D");
  EXPECT_TRUE(becomes.IsWide());
  EXPECT_EQ(becomes.Narrow(), "a?");
  EXPECT_EQ(PtString(L"\u4E2D\u00F1").Right(1), PtString("\xF1"));
  EXPECT_EQ(PtString(L"\u4E2D\u00F1").Left(1).Wide16(), u"\u4E2D");
  EXPECT_STREQ(PtString(L"\u00F1").c_str(), "\xF1");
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

// Key rows order as the neutral values they stand for (the order a store's merge of an object's
// old and new rows relies on): integers and reals by value ("not a number" last), texts by their
// bytes, references by identifier, other kinds apart; then by member key before any value.
TEST(KeyRowTest, RowsOrderAsTheValuesTheyStandFor) {
  using K = pt::Value::Kind;
  const auto row = [](int64_t mid, K kind, int64_t i, double d = 0, const char* text = "") {
    ptdb::KeyRow r;
    r.mid = mid;
    r.kind = kind;
    if (kind == K::Real)
      r.d = d;
    else
      r.i = i;
    r.text = text;
    return r;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<ptdb::KeyRow> rows = {
      row(1, K::Int, -5),
      row(1, K::Int, 3),
      row(1, K::Int, (int64_t{1} << 53) + 1),
      row(1, K::Real, 0, 3.0),
      row(1, K::Real, 0, 2.5),
      row(1, K::Real, 0, -0.0),
      row(1, K::Real, 0, 9007199254740992.0),
      row(1, K::Real, 0, nan),
      row(1, K::Int, 0),
      row(1, K::Text, 0, 0, ""),
      row(1, K::Text, 0, 0, "MURO"),
      row(1, K::Text, 0, 0, "MURO01"),
      row(1, K::Text, 0, 0, "\xD1"),
      row(1, K::Ref, static_cast<int64_t>(uint64_t{3} << 40 | 7)),
      row(1, K::Ref, static_cast<int64_t>(uint64_t{1} << 63 | 2)),
      row(1, K::Ref, 5),
      row(0, K::Text, 0, 0, "ZZ"),
      row(2, K::Int, -9),
  };
  for (const ptdb::KeyRow& a : rows)
    for (const ptdb::KeyRow& b : rows) {
      // Unlike pt::Compare, which finds "not a number" equal to every number, a row of it equals
      // only its like and follows every number: a store sees a row turn into it or out of it.
      const auto is_nan = [](const ptdb::KeyRow& r) { return r.kind == K::Real && std::isnan(r.d); };
      const auto is_number = [](const ptdb::KeyRow& r) { return r.kind == K::Int || r.kind == K::Real; };
      int by_value = pt::Compare(ptdb::KeyRowValue(a), ptdb::KeyRowValue(b));
      if (is_nan(a) && is_nan(b))
        by_value = 0;
      else if (is_nan(a) && is_number(b))
        by_value = 1;
      else if (is_nan(b) && is_number(a))
        by_value = -1;
      const int expected = a.mid != b.mid ? (a.mid < b.mid ? -1 : 1) : by_value;
      EXPECT_EQ(ptdb::CompareKeyRows(a, b), expected)
          << a.mid << "/" << static_cast<int>(a.kind) << "/" << a.i << "/" << a.text << " against " << b.mid
          << "/" << static_cast<int>(b.kind) << "/" << b.i << "/" << b.text;
    }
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

// A load leaves the non-empty lists of the members it names in their stored bytes, checked whole as
// a full decode checks them; read later, they give the identifiers a full decode gives.
TEST(RecordTest, AListLeftInItsStoredBytesReadsAsTheDecodedOne) {
  const uint64_t a = uint64_t{7} << 40 | 3, b = uint64_t{7} << 40 | 9;
  ptdb::Record r;
  ptdb::Level& level = r.levels.emplace_back();
  level.class_number = 101;
  level.members = {pt::Value(4),
                   pt::Value::List({pt::Value::RefId(a), pt::Value("x"), pt::Value(), pt::Value::RefId(b),
                                    pt::Value::List({pt::Value::RefId(a)})}),
                   pt::Value::List({}), pt::Value::List({pt::Value::RefId(b)})};
  const std::string bytes = ptdb::Encode(r);
  auto every_list = [](int, int member) { return member != 3; };
  ptdb::Record back;
  ASSERT_TRUE(ptdb::Decode(bytes, back, every_list));
  const ptdb::Level& got = back.levels.at(0);
  ASSERT_EQ(got.stored_lists.size(), 1u);  // not the empty list, not the member left out
  EXPECT_EQ(got.stored_lists[0].member, 1);
  EXPECT_TRUE(got.members[1].IsNull());
  EXPECT_EQ(pt::Compare(got.members[3], level.members[3]), 0);
  EXPECT_EQ(got.members[0].i, 4);
  std::vector<uint64_t> oids;
  ASSERT_TRUE(ptdb::DecodeReferenceList(got.stored_lists[0].bytes, oids));
  EXPECT_EQ(oids, (std::vector<uint64_t>{a, 0, 0, b, 0}));
  EXPECT_FALSE(ptdb::DecodeReferenceList(bytes.substr(3), oids));  // not one list value

  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(ptdb::Decode(bytes.substr(0, n), back, every_list)) << n;
  std::string deep("KO\x01\x01\x01\x00\x01\x06\x01", 9);
  for (int k = 0; k < 40; ++k) deep += "\x06\x01";
  deep += '\0';
  EXPECT_FALSE(ptdb::Decode(deep, back, every_list));
  EXPECT_FALSE(ptdb::Decode(std::string("KO\x01\x01\x01\x00\x01\x06\x01\x08", 10), back, every_list));
  // A reference's varint takes ten bytes at most, in a list left in its bytes as in a decoded one.
  for (const int length : {10, 11}) {
    std::string reference("KO\x01\x01\x01\x00\x01\x06\x01\x05", 10);
    reference += std::string(static_cast<size_t>(length - 1), '\x80') + '\x01';
    EXPECT_EQ(ptdb::Decode(reference, back, every_list), length == 10) << length;
    EXPECT_EQ(ptdb::Decode(reference, back), length == 10) << length;
  }
}

}  // namespace
