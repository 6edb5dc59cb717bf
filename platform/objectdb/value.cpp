// Comparisons and pattern matching of stored values.
#include "platform/objectdb/value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/objectdb/object.h"
#include "platform/os/codepage.h"

namespace pt {
namespace {

// 2^63: the first real above every int64_t (exact in a double).
constexpr double kInt64Bound = 9223372036854775808.0;

// Wide text comes back as is; narrow text turns each Windows-1252 byte into one UTF-16 unit, which
// is enough because every character of that code page lies below U+10000.
std::u16string ToWide(const Value& v) {
  if (v.kind == Value::Kind::WText) return v.w;
  std::u16string out;
  for (char c : v.s) out.push_back(static_cast<char16_t>(os::Windows1252ToUnicode(c)));
  return out;
}

bool IsNumber(const Value& v) { return v.kind == Value::Kind::Int || v.kind == Value::Kind::Real; }
bool IsText(const Value& v) { return v.kind == Value::Kind::Text || v.kind == Value::Kind::WText; }

template <class T>
int Sign(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The matcher remembers only the last star and the text position it was tried from. For example,
// with text "abxd" and pattern "a*d", the star first takes nothing. Then 'b' and 'x' each fail
// against 'd', and each failure makes the star take one more character. Finally 'd' matches 'd'.
template <class Char>
bool Match(std::basic_string_view<Char> t, std::basic_string_view<Char> p) {
  // Greedy matcher with backtracking to the last star: linear in practice, no recursion.
  size_t ti = 0, pi = 0, star = std::string::npos, mark = 0;
  while (ti < t.size()) {
    if (pi < p.size() && p[pi] == Char('*')) {
      star = pi++;
      mark = ti;
    } else if (pi < p.size() && p[pi] == t[ti]) {
      ++pi;
      ++ti;
    } else if (star != std::string::npos) {
      pi = star + 1;
      ti = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == Char('*')) ++pi;
  return pi == p.size();
}

}  // namespace

Value::Value(const PtString& v) {
  if (v.IsWide()) {
    kind = Kind::WText;
    w = v.Wide16();
  } else {
    kind = Kind::Text;
    s = v.Narrow();
  }
}

Value Value::Ref(const PtObject* object) {
  Value v = RefId(object ? object->GetObjId().Value() : 0);
  // The object pointer is kept only for an object with no identifier yet. A stored object's
  // reference carries its identifier alone.
  if (object && v.i == 0) v.object = const_cast<PtObject*>(object);
  return v;
}

int64_t Value::AsInt() const {
  switch (kind) {
    case Kind::Int:
    case Kind::Ref:
      return i;
    case Kind::Real:
      // A real becomes an integer in one of four ways. NaN gives 0. A value of 2^63 or more gives
      // the largest integer. A value below -2^63 gives the smallest. Anything else is truncated,
      // so -2^63 itself converts exactly.
      if (std::isnan(d)) return 0;
      if (d >= kInt64Bound) return std::numeric_limits<int64_t>::max();
      if (d < -kInt64Bound) return std::numeric_limits<int64_t>::min();
      return static_cast<int64_t>(d);
    default:
      return 0;
  }
}

bool Value::ToInt(int64_t& out) const {
  out = 0;
  if (kind == Kind::Int) {
    out = i;
    return true;
  }
  // The test is written negated so that NaN fails it too: every comparison with NaN is false.
  if (kind != Kind::Real || !(d < kInt64Bound && d >= -kInt64Bound)) return false;
  out = static_cast<int64_t>(d);
  return true;
}

double Value::AsReal() const {
  return kind == Kind::Real ? d : (kind == Kind::Int ? static_cast<double>(i) : 0.0);
}

std::string Value::AsText() const {
  if (kind == Kind::Text) return s;
  if (kind == Kind::WText) return PtString(w).Narrow();
  return {};
}

PtString Value::AsPtString() const {
  if (kind == Kind::WText) return PtString(w);
  return PtString(s);
}

int Compare(const Value& a, const Value& b) {
  if (IsNumber(a) && IsNumber(b)) {
    // Two integers compare exactly. Any mix with a real compares both values as doubles.
    if (a.kind == Value::Kind::Int && b.kind == Value::Kind::Int) return Sign(a.i, b.i);
    return Sign(a.AsReal(), b.AsReal());
  }
  if (IsText(a) && IsText(b)) {
    if (a.kind == Value::Kind::Text && b.kind == Value::Kind::Text) {
      // The std::string comparison orders bytes as unsigned chars, so bytes from 0x80 up sort
      // after ASCII.
      const int c = a.s.compare(b.s);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // When either side is wide, the narrow side is widened and the two compare unit by unit.
    return Sign(ToWide(a), ToWide(b));
  }
  if (a.kind == Value::Kind::Ref && b.kind == Value::Kind::Ref) {
    // Two references to objects not stored yet compare by address. A stored object (nonzero
    // identifier) always sorts after an unstored one.
    if (a.i == 0 && b.i == 0) return Sign(a.object, b.object);
    return Sign(a.i, b.i);
  }
  if ((a.kind == Value::Kind::List || a.kind == Value::Kind::Struct) && a.kind == b.kind) {
    const size_t n = std::min(a.items.size(), b.items.size());
    for (size_t k = 0; k < n; ++k)
      if (const int c = Compare(a.items[k], b.items[k])) return c;
    // When one list is a prefix of the other, the shorter list sorts first: [1,2] < [1,2,0].
    return Sign(a.items.size(), b.items.size());
  }
  // Values of different kinds sort in the order of Kind, so Null sorts before numbers and numbers
  // before texts.
  return Sign(static_cast<int>(a.kind), static_cast<int>(b.kind));
}

bool Equal(const Value& a, const Value& b) { return Compare(a, b) == 0; }

bool MatchPattern(std::string_view text, std::string_view pattern) { return Match(text, pattern); }
bool MatchPattern(std::u16string_view text, std::u16string_view pattern) { return Match(text, pattern); }

}  // namespace pt
