// The scratch database's tables in memory, ordered as SQLite orders them.
#include "platform/objectdb/memory_store.h"

#include <bit>
#include <cmath>
#include <new>
#include <utility>

#include "platform/objectdb/classdef.h"

namespace ptdb {
namespace {

constexpr int kMemoryClassShift = 40;  // the class number's place in an object identifier

template <class T>
int ThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// An integer against a real, exactly (a conversion of either to the other's type may round).
int CompareIntegerReal(int64_t i, double r) {
  if (r < -9223372036854775808.0) return 1;
  if (r >= 9223372036854775808.0) return -1;
  const auto whole = static_cast<int64_t>(r);
  if (i != whole) return i < whole ? -1 : 1;
  return ThreeWay(static_cast<double>(i), r);
}

// SQLite's storage classes in its order: numbers, texts, blobs.
int StorageRank(KeyValue::Class c) {
  switch (c) {
    case KeyValue::Class::Integer:
    case KeyValue::Class::Real:
      return 0;
    case KeyValue::Class::Text:
      return 1;
    case KeyValue::Class::Blob:
      return 2;
  }
  return 2;
}

}  // namespace

bool ToKeyValue(const pt::Value& v, KeyValue& out) {
  using K = pt::Value::Kind;
  switch (v.kind) {
    case K::Int:
    case K::Ref:
      out.cls = KeyValue::Class::Integer;
      out.i = v.i;
      return true;
    case K::Real:
      if (std::isnan(v.d)) return false;
      out.cls = KeyValue::Class::Real;
      out.d = v.d;
      return true;
    case K::Text:
      out.cls = KeyValue::Class::Blob;
      out.bytes.assign(v.s);
      return true;
    case K::WText:
      out.cls = KeyValue::Class::Blob;
      out.bytes.assign(v.AsText());
      return true;
    default:
      return false;
  }
}

int CompareKeyValues(const KeyValue& a, const KeyValue& b) {
  using C = KeyValue::Class;
  const int rank_a = StorageRank(a.cls);
  const int rank_b = StorageRank(b.cls);
  if (rank_a != rank_b) return rank_a < rank_b ? -1 : 1;
  if (rank_a > 0) {
    const int c = a.bytes.compare(b.bytes);  // bytewise, as unsigned bytes
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.cls == C::Integer && b.cls == C::Integer) return ThreeWay(a.i, b.i);
  if (a.cls == C::Real && b.cls == C::Real) return ThreeWay(a.d, b.d);
  if (a.cls == C::Integer) return CompareIntegerReal(a.i, b.d);
  return -CompareIntegerReal(b.i, a.d);
}

int KeyOrder(const pt::Value& a, const pt::Value& b) {
  KeyValue x;
  KeyValue y;
  const bool held_a = ToKeyValue(a, x);
  const bool held_b = ToKeyValue(b, y);
  if (!held_a || !held_b) return held_a == held_b ? 0 : (held_a ? 1 : -1);
  return CompareKeyValues(x, y);
}

MemoryStore::MemoryStore()
    : tables_(*new (pool_.allocate(sizeof(Tables), alignof(Tables))) Tables(&pool_)),
      rows_(tables_.rows),
      keys_(tables_.keys) {}

// The tables are not destroyed: every node and every byte they hold is the pool's, and the pool's
// own destruction gives it all back at once (freeing hundreds of thousands of nodes one by one
// cost more than the rest of the closing of a discarded base).
MemoryStore::~MemoryStore() = default;

MemoryStore::KeyRow MemoryStore::PooledRow(const KeyValue& value, uint64_t oid) {
  KeyRow row{KeyValue{value.cls, value.i, value.d, std::pmr::string(&pool_)}, oid};
  row.value.bytes.assign(value.bytes);
  return row;
}

void MemoryStore::KeepValue(Undo& undo, const KeyValue& value) {
  undo.cls = value.cls;
  undo.number = value.cls == KeyValue::Class::Real ? std::bit_cast<int64_t>(value.d) : value.i;
  undo.bytes.assign(value.bytes);
}

KeyValue MemoryStore::TakeValue(Undo& undo) {
  KeyValue value;
  value.cls = undo.cls;
  if (undo.cls == KeyValue::Class::Real)
    value.d = std::bit_cast<double>(undo.number);
  else
    value.i = undo.number;
  value.bytes.assign(undo.bytes);
  return value;
}

void MemoryStore::Log(Undo undo) {
  changed_ = true;
  if (Logging()) log_.push_back(std::move(undo));
}

void MemoryStore::Put(uint64_t oid, const std::string& data) {
  auto [it, added] = rows_.try_emplace(oid, std::string_view(data));
  Undo undo;
  undo.kind = Undo::Kind::Row;
  undo.id = static_cast<int64_t>(oid);
  undo.existed = !added;
  if (!added) {
    if (Logging()) undo.bytes.assign(it->second);
    it->second.assign(data);
  }
  Log(std::move(undo));
}

bool MemoryStore::Remove(uint64_t oid) {
  const auto it = rows_.find(oid);
  if (it == rows_.end()) return false;
  Undo undo;
  undo.kind = Undo::Kind::Row;
  undo.id = static_cast<int64_t>(oid);
  undo.existed = true;
  if (Logging()) undo.bytes.assign(it->second);
  rows_.erase(it);
  Log(std::move(undo));
  return true;
}

const std::pmr::string* MemoryStore::Get(uint64_t oid) const {
  const auto it = rows_.find(oid);
  return it == rows_.end() ? nullptr : &it->second;
}

MemoryStore::KeyRows& MemoryStore::RowsOf(int64_t mid) {
  if (mid != last_mid_ || !last_rows_) {
    last_rows_ = &keys_.try_emplace(mid).first->second;
    last_mid_ = mid;
  }
  return *last_rows_;
}

void MemoryStore::AddKey(int64_t mid, const KeyValue& value, uint64_t oid) {
  if (!RowsOf(mid).insert(PooledRow(value, oid)).second) return;
  Undo undo;
  undo.kind = Undo::Kind::KeyAdded;
  undo.id = mid;
  undo.oid = oid;
  if (Logging()) KeepValue(undo, value);
  Log(std::move(undo));
}

void MemoryStore::RemoveKey(int64_t mid, const KeyValue& value, uint64_t oid) {
  const auto rows = keys_.find(mid);
  if (rows == keys_.end()) return;
  const auto it = rows->second.find(KeyRow{value, oid});
  if (it == rows->second.end()) return;
  Undo undo;
  undo.kind = Undo::Kind::KeyRemoved;
  undo.id = mid;
  undo.oid = oid;
  if (Logging()) KeepValue(undo, it->value);  // the row as stored
  rows->second.erase(it);
  Log(std::move(undo));
}

void MemoryStore::Lookup(int64_t mid, const KeyValue& value, std::vector<uint64_t>& out) const {
  const auto rows = keys_.find(mid);
  if (rows == keys_.end()) return;
  for (auto it = rows->second.lower_bound(KeyRow{value, 0});
       it != rows->second.end() && CompareKeyValues(it->value, value) == 0; ++it)
    out.push_back(it->oid);
}

void MemoryStore::LookupPrefix(int64_t mid, std::string_view prefix, std::vector<uint64_t>& out) const {
  const auto rows = keys_.find(mid);
  if (rows == keys_.end()) return;
  KeyValue low;
  low.cls = KeyValue::Class::Blob;
  low.bytes.assign(prefix);
  for (auto it = rows->second.lower_bound(KeyRow{low, 0});
       it != rows->second.end() && std::string_view(it->value.bytes).starts_with(prefix); ++it)
    out.push_back(it->oid);
}

void MemoryStore::ScanKey(int64_t mid, std::vector<uint64_t>& out) const {
  const auto rows = keys_.find(mid);
  if (rows == keys_.end()) return;
  for (const KeyRow& row : rows->second) out.push_back(row.oid);
}

void MemoryStore::ScanClass(int class_number, std::vector<uint64_t>& out) const {
  const uint64_t first = static_cast<uint64_t>(class_number) << kMemoryClassShift;
  const uint64_t end = static_cast<uint64_t>(class_number + 1) << kMemoryClassShift;
  for (auto it = rows_.lower_bound(first); it != rows_.end() && it->first < end; ++it)
    out.push_back(it->first);
}

void MemoryStore::ScanAll(const std::function<void(uint64_t, std::string_view)>& visit) const {
  for (const auto& [oid, data] : rows_) visit(oid, data);
}

void MemoryStore::ClearKeys(int class_number) {
  const auto first = keys_.lower_bound(pt::MemberKeyId(class_number, 0));
  const auto end = keys_.upper_bound(pt::MemberKeyId(class_number, 255));
  for (auto rows = first; rows != end; ++rows) {
    while (!rows->second.empty()) {
      Undo undo;
      undo.kind = Undo::Kind::KeyRemoved;
      undo.id = rows->first;
      undo.oid = rows->second.begin()->oid;
      if (Logging()) KeepValue(undo, rows->second.begin()->value);
      rows->second.erase(rows->second.begin());
      Log(std::move(undo));
    }
  }
}

void MemoryStore::NoteClass(int class_number, int version) {
  if (!classes_.try_emplace(class_number, version).second) return;
  Undo undo;
  undo.kind = Undo::Kind::Class;
  undo.id = class_number;
  Log(std::move(undo));
}

void MemoryStore::SetClassVersion(int class_number, int version) {
  const auto it = classes_.find(class_number);
  if (it == classes_.end() || it->second == version) return;
  Undo undo;
  undo.kind = Undo::Kind::Class;
  undo.id = class_number;
  undo.existed = true;
  undo.version = std::exchange(it->second, version);
  Log(std::move(undo));
}

void MemoryStore::Begin(int depth) {
  marks_.resize(static_cast<size_t>(depth));
  marks_.push_back(log_.size());
}

void MemoryStore::Commit(int depth) {
  marks_.resize(static_cast<size_t>(depth));
  if (marks_.empty()) log_.clear();
}

void MemoryStore::Rollback(int depth) {
  if (static_cast<size_t>(depth) >= marks_.size()) return;
  const size_t mark = marks_[static_cast<size_t>(depth)];
  while (log_.size() > mark) {
    Undo& undo = log_.back();
    switch (undo.kind) {
      case Undo::Kind::Row:
        if (undo.existed)
          rows_[static_cast<uint64_t>(undo.id)].assign(undo.bytes);
        else
          rows_.erase(static_cast<uint64_t>(undo.id));
        break;
      case Undo::Kind::KeyAdded:
        RowsOf(undo.id).erase(KeyRow{TakeValue(undo), undo.oid});
        break;
      case Undo::Kind::KeyRemoved:
        RowsOf(undo.id).insert(PooledRow(TakeValue(undo), undo.oid));
        break;
      case Undo::Kind::Class:
        if (undo.existed)
          classes_[static_cast<int>(undo.id)] = undo.version;
        else
          classes_.erase(static_cast<int>(undo.id));
        break;
    }
    log_.pop_back();
  }
  marks_.resize(static_cast<size_t>(depth));
  if (marks_.empty()) log_.clear();
  changed_ = true;
}

bool MemoryStore::Uncommitted() const { return !marks_.empty() && !log_.empty(); }

}  // namespace ptdb
