// The neutral form of a member's value: what the database stores, compares and sorts.
// Every persistent member type converts to and from it (see classdef.h, Codec).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objectdb/ptvalues.h"

class PtObject;

namespace pt {

struct Value {
  enum class Kind : uint8_t { Null, Int, Real, Text, WText, Ref, List, Struct };

  Kind kind = Kind::Null;
  int64_t i = 0;               // Int, Ref (the object identifier)
  double d = 0;                // Real
  std::string s;               // Text (Windows-1252 bytes)
  std::u16string w;            // WText
  std::vector<Value> items;    // List, Struct
  PtObject* object = nullptr;  // Ref to an object not stored yet (query values only)

  Value() = default;
  Value(int v) : kind(Kind::Int), i(v) {}
  Value(long v) : kind(Kind::Int), i(v) {}
  Value(long long v) : kind(Kind::Int), i(v) {}
  Value(unsigned v) : kind(Kind::Int), i(v) {}
  Value(bool v) : kind(Kind::Int), i(v ? 1 : 0) {}
  Value(double v) : kind(Kind::Real), d(v) {}
  Value(float v) : kind(Kind::Real), d(v) {}
  Value(const char* v) : kind(Kind::Text), s(v ? v : "") {}
  Value(std::string v) : kind(Kind::Text), s(std::move(v)) {}
  Value(const PtString& v);
  Value(const PtDate& v) : kind(Kind::Int), i(v.ToInt()) {}
  Value(const PtTime& v) : kind(Kind::Int), i(v.ToInt()) {}
  Value(const PtDateTime& v)
      : kind(Kind::Int), i(int64_t{v.GetDate().ToInt()} * 100000000 + v.GetTime().ToInt()) {}
  Value(const PtObjId& id) : kind(Kind::Ref), i(static_cast<int64_t>(id.Value())) {}
  // A reference to an object (by its identifier once stored).
  static Value Ref(const PtObject* object);
  static Value RefId(uint64_t oid) {
    Value v;
    v.kind = Kind::Ref;
    v.i = static_cast<int64_t>(oid);
    return v;
  }
  static Value List(std::vector<Value> items) {
    Value v;
    v.kind = Kind::List;
    v.items = std::move(items);
    return v;
  }
  static Value Struct(std::vector<Value> items) {
    Value v;
    v.kind = Kind::Struct;
    v.items = std::move(items);
    return v;
  }

  bool IsNull() const { return kind == Kind::Null; }
  // The value as an integer: a real is truncated toward zero and held to the range of int64_t
  // (not a number gives 0); texts, lists and the rest give 0. Loading checks the range first.
  int64_t AsInt() const;
  // The value as a whole number when it is an integer or a real that int64_t holds (truncated
  // toward zero); false for anything else: a real out of range, not a number, a text, a list.
  bool ToInt(int64_t& out) const;
  double AsReal() const;
  std::string AsText() const;  // narrow form (wide text maps to Windows-1252)
  PtString AsPtString() const;
};

// Three-way comparison of two values: numbers by value, texts by bytes (or UTF-16 units when one
// is wide), references by identifier, lists and structs element by element. Null sorts first.
int Compare(const Value& a, const Value& b);
bool Equal(const Value& a, const Value& b);

// Equality of a text with a pattern in which "*" matches any run of characters (also empty).
bool MatchPattern(std::string_view text, std::string_view pattern);
bool MatchPattern(std::u16string_view text, std::u16string_view pattern);

}  // namespace pt
