// The scratch database's key index in memory: neutral values ordered as SQLite orders them, the
// key rows of each member, their lookups, and the key rows deferred while a class is loaded.
#include "platform/objectdb/memory_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/objectdb/classdef.h"

namespace ptdb {

namespace {

template <class T>
int ThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// An integer against a real, exactly (a conversion of either to the other's type may round).
int CompareIntegerReal(int64_t i, double r) {
  // Every int64_t is above a real below -2^63, and every int64_t is below a real at or above 2^63.
  // A real equal to -2^63 itself passes both tests and converts exactly.
  if (r < -9223372036854775808.0) return 1;
  if (r >= 9223372036854775808.0) return -1;
  // Within range, the cast truncates toward zero, so `whole` is the nearest integer on the zero
  // side of r. If i differs from it, i lies on that side of r too: for i=4 and r=3.5, whole is 3
  // and the result is 1; for i=-4 and r=-3.5, whole is -3 and the result is -1.
  const auto whole = static_cast<int64_t>(r);
  if (i != whole) return i < whole ? -1 : 1;
  // Reached only when i equals trunc(r). A truncated double is itself a double, so converting i
  // back loses nothing, and the fraction decides: for i=3 and r=3.5 the result is -1.
  return ThreeWay(static_cast<double>(i), r);
}

// SQLite's storage classes in its order: numbers, texts, blobs.
int StorageRank(KeyValue::Class c) {
  // Integers and reals share rank 0, so they are ordered by numeric value rather than by class.
  switch (c) {
    case KeyValue::Class::Integer:
    case KeyValue::Class::Real:
      return 0;
    case KeyValue::Class::Text:
      return 1;
    case KeyValue::Class::Blob:
      return 2;
  }
  // An enumerator value outside the cases above takes the blob rank.
  return 2;
}

// A neutral value as the table holds it, its text not copied (a wide text is narrowed into
// `narrow`); false for what the table stores as NULL.
bool KeyViewOfValue(const pt::Value& v, std::string& narrow, KeyValue::Class& cls, int64_t& i, double& d,
                    std::string_view& bytes) {
  using K = pt::Value::Kind;
  // References are keyed as plain integers.
  switch (v.kind) {
    case K::Int:
    case K::Ref:
      cls = KeyValue::Class::Integer;
      i = v.i;
      return true;
    case K::Real:
      // A NaN is reported as not held, the same as a NULL.
      if (std::isnan(v.d)) return false;
      cls = KeyValue::Class::Real;
      d = v.d;
      return true;
    case K::Text:
      // Narrow text is classed as Blob, so texts and blobs are compared bytewise in one group.
      cls = KeyValue::Class::Blob;
      bytes = v.s;
      return true;
    case K::WText:
      cls = KeyValue::Class::Blob;
      // The view points into the caller's `narrow`, so it is valid only while that string lives.
      narrow = v.AsText();
      bytes = narrow;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ToKeyValue(const pt::Value& v, KeyValue& out) {
  std::string narrow;
  std::string_view bytes;
  if (!KeyViewOfValue(v, narrow, out.cls, out.i, out.d, bytes)) return false;
  // For numbers the view is empty, so this clears any bytes left from an earlier use of `out`.
  // Only the number field that matches the class is written.
  out.bytes.assign(bytes);
  return true;
}

int CompareKeyValues(const KeyValue& a, const KeyValue& b) {
  using C = KeyValue::Class;
  const int rank_a = StorageRank(a.cls);
  const int rank_b = StorageRank(b.cls);
  // Storage class decides first: any number sorts before any text, and any text before any blob.
  if (rank_a != rank_b) return rank_a < rank_b ? -1 : 1;
  if (rank_a > 0) {
    const int c = a.bytes.compare(b.bytes);  // bytewise, as unsigned bytes
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.cls == C::Integer && b.cls == C::Integer) return ThreeWay(a.i, b.i);
  if (a.cls == C::Real && b.cls == C::Real) return ThreeWay(a.d, b.d);
  if (a.cls == C::Integer) return CompareIntegerReal(a.i, b.d);
  // Here a is the real and b the integer, so the sign of the integer-first comparison is flipped.
  // For a=2.5 and b=2, CompareIntegerReal(2, 2.5) is -1, so the result is 1.
  return -CompareIntegerReal(b.i, a.d);
}

int KeyOrder(const pt::Value& a, const pt::Value& b) {
  KeyValue x;
  KeyValue y;
  const bool held_a = ToKeyValue(a, x);
  const bool held_b = ToKeyValue(b, y);
  // Values the table stores as NULL (including NaN and kinds with no key form) equal each other
  // and sort before every held value. A NULL against an Int gives -1.
  if (!held_a || !held_b) return held_a == held_b ? 0 : (held_a ? 1 : -1);
  return CompareKeyValues(x, y);
}

// Key rows.

int MemoryStore::CompareOther(const OtherRow& a, const OtherRow& b) {
  // Among these rows no two different classes share a rank, so unequal classes are settled by
  // rank.
  if (a.cls != b.cls) {
    const int rank_a = StorageRank(a.cls);
    const int rank_b = StorageRank(b.cls);
    if (rank_a != rank_b) return rank_a < rank_b ? -1 : 1;
  }
  // Both rows are reals here, because their classes were found equal.
  if (a.cls == KeyValue::Class::Real) return ThreeWay(a.real, b.real);
  // Most texts differ within their first bytes.
  if (a.lead != b.lead) return a.lead < b.lead ? -1 : 1;
  // If both sizes are at most 8 and the leads are equal, the shorter row is a prefix of the other,
  // since zero padding hides the trailing bytes. For "ab" against "ab\0", the sizes 2 and 3 put
  // "ab" first.
  if (a.size <= 8 && b.size <= 8) return ThreeWay(a.size, b.size);
  // With a longer row, equal leads say nothing about the later bytes, so the full bytes are
  // compared.
  const int c = std::string_view(a.bytes, a.size).compare(std::string_view(b.bytes, b.size));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The row points at the caller's bytes without copying them. A stored row must have its pointer
// replaced by a kept copy, as AddKeyRow does.
MemoryStore::OtherRow MemoryStore::OtherOf(KeyValue::Class cls, double real, std::string_view bytes,
                                           uint64_t oid) {
  OtherRow row{cls, 0, {0}, nullptr, oid};
  if (cls == KeyValue::Class::Real) {
    row.real = real;
  } else {
    row.bytes = bytes.data();
    row.size = static_cast<uint32_t>(bytes.size());
    row.lead = 0;
    // Packs the first eight bytes big-endian and zero-padded, so comparing leads as unsigned
    // numbers matches bytewise order. For example, "AB" packs to 0x4142000000000000.
    for (size_t k = 0; k < 8; ++k)
      row.lead = (row.lead << 8) | (k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0U);
  }
  return row;
}

// Merges the integer tree with the reals at the front of the other tree, because reals have the
// lowest rank there. The visitor gets exactly one non-null pointer per row.
template <class Visit>
void MemoryStore::VisitInOrder(const MemberRows& rows, Visit&& visit) {
  auto ints = rows.ints.Begin();
  auto others = rows.others.Begin();
  // Integers and reals by value (compared exactly), then by identifier; texts and blobs after.
  while (!ints.done()) {
    if (!others.done() && others->cls == KeyValue::Class::Real) {
      const int c = CompareIntegerReal(ints->value, others->real);
      // A real goes first when its value is smaller, or when the values are equal and its
      // identifier is smaller.
      if (c > 0 || (c == 0 && others->oid < ints->oid)) {
        visit(nullptr, &*others);
        others.Next();
        continue;
      }
    }
    visit(&*ints, nullptr);
    ints.Next();
  }
  // What remains is the reals above every integer, followed by the texts and blobs.
  for (; !others.done(); others.Next()) visit(nullptr, &*others);
}

MemoryStore::MemberRows& MemoryStore::RowsOf(int64_t mid) {
  // The map's entries are never removed, so the slots stay valid.
  RowsSlot& slot = rows_of_key_[(static_cast<uint64_t>(mid) * 0x9E3779B97F4A7C15U) >> 58];
  // A null `rows` marks an unused slot, so a member id of 0 cannot match an empty slot.
  if (slot.mid == mid && slot.rows) return *slot.rows;
  // operator[] creates an empty entry for a member seen for the first time.
  MemberRows& rows = keys_[mid];
  slot = RowsSlot{mid, &rows};
  return rows;
}

void MemoryStore::InsertKey(MemberRows& rows, KeyValue::Class cls, int64_t number, const char* bytes,
                            uint32_t size, uint64_t oid) {
  if (cls == KeyValue::Class::Integer) {
    // A duplicate row is not inserted and not counted. Neither this function nor EraseKey logs an
    // undo entry or merges integer and real rows.
    if (rows.ints.Insert(IntRow{number, oid})) ++key_count_;
    return;
  }
  // For a real, `number` carries the double's bits, which are recovered by bit_cast. The row keeps
  // the caller's byte pointer as given.
  if (rows.others.Insert(OtherOf(cls, std::bit_cast<double>(number), std::string_view(bytes, size), oid)))
    ++key_count_;
}

void MemoryStore::EraseKey(MemberRows& rows, KeyValue::Class cls, int64_t number, const char* bytes,
                           uint32_t size, uint64_t oid) {
  if (cls == KeyValue::Class::Integer) {
    if (rows.ints.Erase(IntRow{number, oid})) --key_count_;
    return;
  }
  if (rows.others.Erase(OtherOf(cls, std::bit_cast<double>(number), std::string_view(bytes, size), oid)))
    --key_count_;
}

// The integer a real equals exactly, if any.
bool MemoryStore::WholeOf(double d, int64_t& whole) {
  // Written as a negated range test, so NaN is rejected as well. 2^63 is rejected, 3.0 gives 3,
  // and 3.5 fails the exactness check.
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
  whole = static_cast<int64_t>(d);
  return CompareIntegerReal(whole, d) == 0;
}

void MemoryStore::AddKey(int64_t mid, const KeyValue& value, uint64_t oid) {
  AddKeyRow(RowsOf(mid), mid, ViewOf(value), oid);
}

void MemoryStore::RemoveKey(int64_t mid, const KeyValue& value, uint64_t oid) {
  RemoveKeyRow(mid, ViewOf(value), oid);
}

// Mirrors KeyViewOfValue for stored rows, which have no wide text. Any other kind yields false,
// and callers then skip the row.
bool MemoryStore::ViewOfRow(const KeyRow& row, KeyView& view) {
  using K = pt::Value::Kind;
  switch (row.kind) {
    case K::Int:
    case K::Ref:
      view.cls = KeyValue::Class::Integer;
      view.i = row.i;
      return true;
    case K::Real:
      if (std::isnan(row.d)) return false;
      view.cls = KeyValue::Class::Real;
      view.d = row.d;
      return true;
    case K::Text:
      view.cls = KeyValue::Class::Blob;
      view.bytes = row.text;
      return true;
    default:
      return false;
  }
}

void MemoryStore::AddKey(const KeyRow& row, uint64_t oid) {
  KeyView view;
  if (ViewOfRow(row, view)) AddKeyRow(RowsOf(row.mid), row.mid, view, oid);
}

void MemoryStore::RemoveKey(const KeyRow& row, uint64_t oid) {
  KeyView view;
  if (ViewOfRow(row, view)) RemoveKeyRow(row.mid, view, oid);
}

void MemoryStore::LogKeyAdded(int64_t mid, KeyValue::Class cls, int64_t number, const char* bytes,
                              uint32_t size, uint64_t oid) {
  Undo undo;
  undo.kind = Undo::Kind::KeyAdded;
  undo.cls = cls;
  undo.id = mid;
  undo.oid = oid;
  // `number` holds the integer, or a real's bits. `bytes` is expected to be the store-kept copy,
  // so the entry outlives the caller's buffer.
  undo.SetKeyValue(number, bytes);
  undo.size = size;
  Log(undo);
}

// An integer's row (references are most rows): the same row as a real equal to it, if held.
inline void MemoryStore::AddIntegerRow(MemberRows& rows, int64_t mid, int64_t i, uint64_t oid) {
  // Reals sort first among the other rows, so a real front row shows whether any reals are held.
  if (!rows.others.empty() && rows.others.Begin()->cls == KeyValue::Class::Real) {
    const double real = static_cast<double>(i);
    // An integer that does not convert exactly, such as 2^53+1, can equal no real, so the lookup
    // is skipped. Otherwise an equal real row for the same object means the number is already held
    // once.
    if (CompareIntegerReal(i, real) == 0 &&
        rows.others.Contains(OtherOf(KeyValue::Class::Real, real, {}, oid)))
      return;
  }
  // A duplicate adds nothing and logs nothing.
  if (!rows.ints.Insert(IntRow{i, oid})) return;
  ++key_count_;
  // Only objects for which Fresh is false get an undo entry.
  if (!Fresh(oid)) LogKeyAdded(mid, KeyValue::Class::Integer, i, nullptr, 0, oid);
}

void MemoryStore::AddKeyRow(MemberRows& rows, int64_t mid, const KeyView& value, uint64_t oid) {
  if (value.cls == KeyValue::Class::Integer) {
    AddIntegerRow(rows, mid, value.i, oid);
    return;
  }
  int64_t whole = 0;
  // The mirror of the check in AddIntegerRow. With integer 3 held for object 7, adding 3.0 for
  // object 7 stores nothing.
  if (value.cls == KeyValue::Class::Real && !rows.ints.empty() && WholeOf(value.d, whole) &&
      rows.ints.Contains(IntRow{whole, oid}))
    return;
  // Insert yields the stored row, or null when an equal row is already present.
  OtherRow* kept = rows.others.Insert(OtherOf(value.cls, value.d, value.bytes, oid));
  if (!kept) return;
  // The text's bytes are kept by the store (and stay for an undo).
  if (value.cls != KeyValue::Class::Real) kept->bytes = texts_.Keep(value.bytes);
  ++key_count_;
  if (!Fresh(oid))
    LogKeyAdded(mid, value.cls, value.cls == KeyValue::Class::Real ? std::bit_cast<int64_t>(kept->real) : 0,
                kept->bytes, kept->size, oid);
}

void MemoryStore::AddKeys(const KeyList& rows, uint64_t oid) {
  // The rows of one member key go to the same table, found once for them all.
  MemberRows* held = nullptr;
  int64_t held_mid = 0;
  for (const KeyRow& row : rows) {
    // Consecutive rows of one member share a lookup. An unsorted list still works, with more
    // lookups.
    if (!held || row.mid != held_mid) {
      held = &RowsOf(row.mid);
      held_mid = row.mid;
    }
    // Integers and references skip building a view.
    if (row.kind == pt::Value::Kind::Ref || row.kind == pt::Value::Kind::Int) {
      AddIntegerRow(*held, row.mid, row.i, oid);
      continue;
    }
    KeyView view;
    if (ViewOfRow(row, view)) AddKeyRow(*held, row.mid, view, oid);
  }
}

void MemoryStore::RemoveKeyRow(int64_t mid, const KeyView& value, uint64_t oid) {
  const auto found = keys_.find(mid);
  // With no rows for the member there is nothing to remove, and nothing is logged.
  if (found == keys_.end()) return;
  MemberRows& rows = found->second;
  Undo undo;
  undo.kind = Undo::Kind::KeyRemoved;
  undo.id = mid;
  undo.oid = oid;
  // The row as stored: a number may be held as an integer or as a real equal to it.
  int64_t whole = 0;
  const bool as_integer = value.cls == KeyValue::Class::Integer ||
                          (value.cls == KeyValue::Class::Real && WholeOf(value.d, whole));
  // For an integer, `whole` is the value itself. For a real, WholeOf has already set it.
  if (value.cls == KeyValue::Class::Integer) whole = value.i;
  if (as_integer && rows.ints.Erase(IntRow{whole, oid})) {
    undo.cls = KeyValue::Class::Integer;
    undo.number = whole;
  } else {
    // The number was not found as an integer, so it may be held as an equal real, or the value is
    // a text or blob.
    OtherRow wanted = OtherOf(value.cls, value.d, value.bytes, oid);
    if (value.cls == KeyValue::Class::Integer) {
      wanted = OtherOf(KeyValue::Class::Real, static_cast<double>(value.i), {}, oid);
      // An integer with no exact double, such as 2^53+1, matches no real row.
      if (CompareIntegerReal(value.i, wanted.real) != 0) return;
    }
    // `removed` receives the stored row, so the undo entry records the kept bytes.
    OtherRow removed{};
    if (!rows.others.Erase(wanted, &removed)) return;
    undo.cls = removed.cls;
    undo.SetKeyValue(removed.cls == KeyValue::Class::Real ? std::bit_cast<int64_t>(removed.real) : 0,
                     removed.bytes);
    undo.size = removed.size;
  }
  --key_count_;
  if (!Fresh(oid)) Log(undo);
}

void MemoryStore::Lookup(int64_t mid, const KeyValue& value, std::vector<uint64_t>& out) const {
  const auto found = keys_.find(mid);
  if (found == keys_.end()) return;
  const MemberRows& rows = found->second;
  if (value.cls != KeyValue::Class::Integer && value.cls != KeyValue::Class::Real) {
    // CompareOther ignores identifiers. Starting at identifier 0, the loop walks every row with
    // these exact bytes.
    const OtherRow low = OtherOf(value.cls, value.d, value.bytes, 0);
    for (auto it = rows.others.LowerBound(low); !it.done() && CompareOther(*it, low) == 0; it.Next())
      out.push_back(it->oid);
    return;
  }
  // A number: the integers and the reals equal to it, merged by identifier.
  auto ints = rows.ints.Begin();
  bool any_int = false;
  if (value.cls == KeyValue::Class::Integer) {
    any_int = true;
    ints = rows.ints.LowerBound(IntRow{value.i, 0});
  }
  // For a real with no whole value, `whole` keeps an unrelated value but is never read, because
  // `any_int` stays false.
  int64_t whole = value.i;
  if (value.cls == KeyValue::Class::Real && WholeOf(value.d, whole)) {
    any_int = true;
    ints = rows.ints.LowerBound(IntRow{whole, 0});
  }
  const auto int_matches = [&] { return any_int && !ints.done() && ints->value == whole; };
  const double real = value.cls == KeyValue::Class::Real ? value.d : static_cast<double>(value.i);
  auto reals = rows.others.Begin();
  bool any_real = false;
  // The real cursor is used only if reals exist. Otherwise Begin would point at a text.
  if (!rows.others.empty() && rows.others.Begin()->cls == KeyValue::Class::Real) {
    reals = rows.others.LowerBound(OtherOf(KeyValue::Class::Real, real, {}, 0));
    any_real = true;
  }
  const auto real_matches = [&] {
    if (!any_real || reals.done() || reals->cls != KeyValue::Class::Real) return false;
    // A real query matches by equality of doubles, and an integer query matches by exact
    // comparison.
    return value.cls == KeyValue::Class::Real ? reals->real == value.d
                                              : CompareIntegerReal(value.i, reals->real) == 0;
  };
  while (true) {
    const bool from_int = int_matches();
    const bool from_real = real_matches();
    if (!from_int && !from_real) break;
    // Both lists are in identifier order within one value, so the output is in identifier order.
    // Integer 3 on objects 2 and 9, with 3.0 on object 5, yields 2, 5, 9.
    if (from_int && (!from_real || ints->oid < reals->oid)) {
      out.push_back(ints->oid);
      ints.Next();
    } else {
      out.push_back(reals->oid);
      reals.Next();
    }
  }
}

void MemoryStore::LookupPrefix(int64_t mid, std::string_view prefix, std::vector<uint64_t>& out) const {
  const auto found = keys_.find(mid);
  if (found == keys_.end()) return;
  // The bound uses the Blob class, which narrow and wide texts take, and this skips every real. An
  // empty prefix has lead 0 and size 0, so it lists every blob row.
  const OtherRow low = OtherOf(KeyValue::Class::Blob, 0, prefix, 0);
  for (auto it = found->second.others.LowerBound(low);
       !it.done() && std::string_view(it->bytes, it->size).starts_with(prefix); it.Next())
    out.push_back(it->oid);
}

void MemoryStore::ScanKey(int64_t mid, std::vector<uint64_t>& out) const {
  const auto found = keys_.find(mid);
  if (found == keys_.end()) return;
  // Identifiers come out in key order: numbers by value, then texts and blobs by bytes.
  VisitInOrder(found->second,
               [&](const IntRow* i, const OtherRow* o) { out.push_back(i ? i->oid : o->oid); });
}

void MemoryStore::ScanKeys(const std::function<void(int64_t, const KeyValue&, uint64_t)>& visit) const {
  KeyValue integer;
  KeyValue other;  // its bytes' room serves every text
  for (const auto& entry : keys_) {
    const int64_t mid = entry.first;
    VisitInOrder(entry.second, [&](const IntRow* i, const OtherRow* o) {
      if (i) {
        integer.i = i->value;
        visit(mid, integer, i->oid);
        return;
      }
      // A real sets only `d`, so `bytes` may still hold an earlier text. Readers should go by
      // `cls`.
      other.cls = o->cls;
      if (o->cls == KeyValue::Class::Real)
        other.d = o->real;
      else
        other.bytes.assign(o->bytes, o->size);
      visit(mid, other, o->oid);
    });
  }
}

void MemoryStore::ClearKeys(int class_number) {
  // Takes the map's keys from MemberKeyId(class, 0) through MemberKeyId(class, 255), inclusive.
  const auto first = keys_.lower_bound(pt::MemberKeyId(class_number, 0));
  const auto end = keys_.upper_bound(pt::MemberKeyId(class_number, 255));
  for (auto found = first; found != end; ++found) {
    MemberRows& rows = found->second;
    if (rows.ints.empty() && rows.others.empty()) continue;
    Undo undo;
    undo.kind = Undo::Kind::KeyRemoved;
    undo.id = found->first;
    // One KeyRemoved entry is logged per row, for objects that are not fresh, before the trees are
    // cleared.
    rows.ints.ForEach([&](const IntRow& row) {
      undo.cls = KeyValue::Class::Integer;
      undo.oid = row.oid;
      undo.number = row.value;
      if (!Fresh(row.oid)) Log(undo);
    });
    rows.others.ForEach([&](const OtherRow& row) {
      undo.cls = row.cls;
      undo.oid = row.oid;
      undo.SetKeyValue(row.cls == KeyValue::Class::Real ? std::bit_cast<int64_t>(row.real) : 0, row.bytes);
      undo.size = row.size;
      if (!Fresh(row.oid)) Log(undo);
    });
    // The map entries stay in place, so the RowsOf cache slots remain valid.
    key_count_ -= rows.ints.size() + rows.others.size();
    rows.ints.Clear();
    rows.others.Clear();
  }
}

// Deferred key rows.

void MemoryStore::DeferKeys() {
  // From here on, DeferredClasses reports the classes whose key rows still need building.
  deferring_ = true;
  // The classes held already keep their key rows as they are.
  const auto keep = [this](uint64_t oid) {
    // The class number is the identifier's bits above kClassShift. The flag vector grows to hold
    // it.
    const auto cls = static_cast<size_t>(oid >> kClassShift);
    if (cls >= built_.size()) built_.resize(cls + 1, 0);
    built_[cls] = 1;
  };
  // Classes of held rows, stray objects and existing key rows are all marked as kept.
  slots_.ForEach([&](uint64_t seq, const Row& row) {
    if (row.held) keep(OidAt(row, seq));
  });
  for (const auto& [oid, row] : stray_) keep(oid);
  for (const auto& [mid, rows] : keys_) {
    rows.ints.ForEach([&](const IntRow& row) { keep(row.oid); });
    rows.others.ForEach([&](const OtherRow& row) { keep(row.oid); });
  }
}

void MemoryStore::DeferredClasses(std::vector<int>& out) const {
  // Without DeferKeys, nothing is appended.
  if (!deferring_) return;
  const size_t from = out.size();
  for (const int cls : spanned_)
    if (!KeysKept(cls)) out.push_back(cls);
  for (const auto& [oid, row] : stray_)
    if (const auto cls = static_cast<int>(oid >> kClassShift); !KeysKept(cls)) out.push_back(cls);
  // Only the appended part is sorted and deduplicated. The caller's earlier entries are left
  // untouched.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(from), out.end()), out.end());
}

void MemoryStore::MarkKeysBuilt(int class_number) {
  // Calling this again for a kept class does nothing and logs nothing.
  if (KeysKept(class_number)) return;
  const auto cls = static_cast<size_t>(class_number);
  if (cls >= built_.size()) built_.resize(cls + 1, 0);
  built_[cls] = 1;
  Undo undo;
  undo.kind = Undo::Kind::KeysBuilt;
  undo.id = class_number;
  // A KeysBuilt entry records the class whose flag was just set.
  Log(undo);
}

}  // namespace ptdb
