// One key row of a stored object: the member key it belongs to and its value as the key table
// holds it, an integer, a reference, a real or a text, with no neutral value built for it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/objectdb/value.h"

namespace ptdb {

struct KeyRow {
  int64_t mid = 0;                              // the member key (class and member number)
  pt::Value::Kind kind = pt::Value::Kind::Int;  // Int, Real, Text or Ref
  union {
    int64_t i = 0;  // Int, Ref (the identifier, as the signed integer it is stored as)
    double d;       // Real
  };
  std::string text;  // Text: Windows-1252 bytes
};

using KeyList = std::vector<KeyRow>;

// Three-way comparison of two rows' values in the order of the neutral values they stand for
// (pt::Compare): numbers by value (two integers exactly; "not a number" after all others), texts
// by their bytes, references by identifier, values of other kinds by kind.
inline int CompareKeyRowValues(const KeyRow& a, const KeyRow& b) {
  using K = pt::Value::Kind;
  const auto sign = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
  // "Not a number" equals itself and follows every number: a row that turns into it, or out of
  // it, differs from the row it was.
  const auto real_sign = [&sign](double x, double y) {
    const bool x_nan = std::isnan(x);
    if (x_nan || std::isnan(y)) return x_nan == std::isnan(y) ? 0 : (x_nan ? 1 : -1);
    return sign(x, y);
  };
  if (a.kind == b.kind) {
    switch (a.kind) {
      case K::Int:
      case K::Ref:
        return sign(a.i, b.i);
      case K::Real:
        return real_sign(a.d, b.d);
      case K::Text: {
        const int c = a.text.compare(b.text);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
      }
      default:
        return 0;
    }
  }
  if (a.kind == K::Int && b.kind == K::Real) return real_sign(static_cast<double>(a.i), b.d);
  if (a.kind == K::Real && b.kind == K::Int) return real_sign(a.d, static_cast<double>(b.i));
  return sign(static_cast<int>(a.kind), static_cast<int>(b.kind));
}

// The order of a list of key rows: by member key, then by value.
inline int CompareKeyRows(const KeyRow& a, const KeyRow& b) {
  if (a.mid != b.mid) return a.mid < b.mid ? -1 : 1;
  return CompareKeyRowValues(a, b);
}

// The neutral value a row stands for.
inline pt::Value KeyRowValue(const KeyRow& row) {
  using K = pt::Value::Kind;
  switch (row.kind) {
    case K::Int:
      return pt::Value(static_cast<long long>(row.i));
    case K::Real:
      return pt::Value(row.d);
    case K::Text:
      return pt::Value(row.text);
    case K::Ref:
      return pt::Value::RefId(static_cast<uint64_t>(row.i));
    default:
      return {};
  }
}

}  // namespace ptdb
