// Sets of plain values kept inside an object: collections (PtCSet) and lists (PtLSet) of a fixed
// element size, with the same positioning as object sets. PtStringLSet is a list of texts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/objectdb/base_link.h"
#include "platform/objectdb/classdef.h"
#include "platform/objectdb/status.h"

// A position of -1 means no current element. The last constructor argument is accepted and not
// stored.
class PtValueSet {
 public:
  PtValueSet(size_t element_size, int access = 1, PtBase* base = nullptr, int = 0)
      : element_size_(element_size), access_(access), base_(base) {}
  virtual ~PtValueSet() = default;
  size_t GetElementSize() const { return element_size_; }
  int GetAccessMethod() const { return access_; }
  PtBase* GetBase() const { return base_; }
  int GetCurrentPosition() const { return position_; }

 protected:
  // The index a position and seek mode designate, or kNoObjectThere.
  int Resolve(int position, int mode, size_t count, int& index) const {
    // Mode 0 counts from the start, 1 from the current position and 2 back from the end. With 5
    // elements, mode 2 and position 0 give index 4. From current index 2, mode 1 and position -3
    // give -1, which is out of range. The sum is done in long long so that it cannot overflow int.
    long long target = position;
    if (mode == 1)
      target = position_ + static_cast<long long>(position);
    else if (mode == 2)
      target = static_cast<long long>(count) - 1 - position;
    if (target < 0 || target >= static_cast<long long>(count)) return pt::kNoObjectThere;
    index = static_cast<int>(target);
    return pt::kOk;
  }
  size_t element_size_;
  int access_;
  ptdb::BaseLink base_;
  int position_ = -1;
};

class PtCSet : public PtValueSet {
 public:
  using PtValueSet::PtValueSet;
};
class PtLSet : public PtValueSet {
 public:
  using PtValueSet::PtValueSet;
};

template <class T, class Base = PtValueSet>
class PtValueSetOf : public Base {
  using Base::position_;
  using Base::Resolve;

 public:
  explicit PtValueSetOf(int access = 1, PtBase* base = nullptr, int x = 0)
      : Base(sizeof(T), access, base, x) {}

  int GetNum() const { return static_cast<int>(items_.size()); }
  int Get(T& value, int position = 0, int mode = 0) {
    int index = 0;
    // When the position does not resolve, the current position stays unchanged.
    if (const int s = Resolve(position, mode, items_.size(), index); s < 0) return s;
    position_ = index;
    value = items_[index];
    return pt::kOk;
  }
  int Seek(int position, int mode = 0) {
    int index = 0;
    if (const int s = Resolve(position, mode, items_.size(), index); s < 0) return s;
    position_ = index;
    return pt::kOk;
  }
  // Appending leaves the current position where it was.
  int Append(const T& value, int = 1) {
    items_.push_back(value);
    return pt::kOk;
  }
  // Inserts before the current element (at the start when there is none).
  int Insert(const T& value, int = 1) {
    // The insert goes at the current index, or at 0 when there is none, and is clamped to the end.
    // Because the position does not move, it then names the inserted element, and the former
    // current element is one index further on.
    const int at = std::max(position_, 0);
    items_.insert(items_.begin() + std::min<size_t>(at, items_.size()), value);
    return pt::kOk;
  }
  // Removes the current element; the position moves to the element before it.
  int Delete(int = 1) {
    if (position_ < 0 || position_ >= static_cast<int>(items_.size())) return pt::kNoObjectThere;
    items_.erase(items_.begin() + position_);
    // Deleting the first element leaves no current element (-1), so a following Insert goes at the
    // start.
    --position_;
    return pt::kOk;
  }
  int Clear() {
    items_.clear();
    position_ = -1;
    return pt::kOk;
  }
  // 0 and the set positioned on the first equal element; kNoObjectThere otherwise.
  int Find(const T& value) {
    // Elements are compared with T's operator==.
    auto it = std::find(items_.begin(), items_.end(), value);
    if (it == items_.end()) return pt::kNoObjectThere;
    position_ = static_cast<int>(it - items_.begin());
    return pt::kOk;
  }
  const std::vector<T>& Items() const { return items_; }
  std::vector<T>& Items() { return items_; }

 private:
  std::vector<T> items_;
};

template <class T>
class PtCSetOf : public PtValueSetOf<T, PtCSet> {
 public:
  using PtValueSetOf<T, PtCSet>::PtValueSetOf;
};
template <class T>
class PtLSetOf : public PtValueSetOf<T, PtLSet> {
 public:
  using PtValueSetOf<T, PtLSet>::PtValueSetOf;
};

class PtStringLSet : public PtLSetOf<PtString> {
 public:
  using PtLSetOf<PtString>::PtLSetOf;
};

namespace pt {
// This Codec serves every set derived from PtValueSet. Its element type T is taken from what
// Items() holds, and each element is coded by Codec<T>.
template <class S>
struct Codec<S, std::enable_if_t<std::is_base_of_v<PtValueSet, S>>> {
  using T = std::decay_t<decltype(std::declval<S&>().Items()[0])>;
  static Value Get(const S& v) {
    std::vector<Value> items;
    items.reserve(v.Items().size());
    for (const auto& e : v.Items()) items.push_back(Codec<T>::Get(e));
    return Value::List(std::move(items));
  }
  static void Set(S& m, const Value& v, PtBase* base) {
    // Set replaces the whole contents, and Clear also leaves the set with no current position.
    m.Clear();
    for (const auto& item : v.items) {
      T e{};
      Codec<T>::Set(e, item, base);
      m.Items().push_back(e);
    }
  }
  static bool Fits(const Value& v) { return ItemsFit<T>(v); }
  static void Encode(ptdb::StoredOut& out, const S& v) {
    ptdb::PutListHead(out, v.Items().size());
    for (const auto& e : v.Items()) EncodeMember(out, e);
  }
  static bool Decode(ptdb::StoredReader& in, S& m, PtBase* base) {
    m.Clear();
    // A stored null decodes as the empty set.
    if (in.PeekTag() == ptdb::kTagNull) return in.Skip(0);
    uint64_t n = 0;
    if (!in.Head(ptdb::kTagList, n)) return false;
    m.Items().reserve(n);
    for (uint64_t k = 0; k < n; ++k) {
      T e{};
      // If an element fails to decode, the result is false and the elements decoded before it stay
      // in the set.
      if (!DecodeMember(in, e, base)) return false;
      m.Items().push_back(std::move(e));
    }
    return true;
  }
  static constexpr Reads kReads = kReadsOfItems<ReadsSingleValue<T>()>;
  // The default is the empty list.
  static bool AtDefault(const S& v) { return v.Items().empty(); }
  // The default is written as a list head with no elements, the form AtDefault recognises.
  static void EncodeDefault(ptdb::StoredOut& out) { ptdb::PutListHead(out, 0); }
  static void ReadDefault(S& m, PtBase*) { m.Clear(); }
};
}  // namespace pt
