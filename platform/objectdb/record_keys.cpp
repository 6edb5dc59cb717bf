// Key rows of records, stored bytes and objects.
#include "platform/objectdb/record_keys.h"

#include <algorithm>

#include "platform/objectdb/object.h"
#include "platform/objectdb/refs.h"

namespace ptdb {
namespace {

// A key member's row: its value, a wide text by its Windows-1252 bytes; nothing for a value that
// is not indexed (null, lists).
// An integer's or a reference's row, made in place.
void AddIntegerRow(KeyList& keys, int64_t mid, pt::Value::Kind kind, int64_t i) {
  KeyRow& row = keys.emplace_back();
  row.mid = mid;
  row.kind = kind;
  row.i = i;
}

void AddKeyRow(KeyList& keys, int64_t mid, pt::Value&& v) {
  using K = pt::Value::Kind;
  switch (v.kind) {
    case K::Int:
    case K::Ref:
      AddIntegerRow(keys, mid, v.kind, v.i);
      return;
    case K::Real: {
      KeyRow& row = keys.emplace_back();
      row.mid = mid;
      row.kind = K::Real;
      row.d = v.d;
      return;
    }
    case K::Text:
    case K::WText: {
      KeyRow& row = keys.emplace_back();
      row.mid = mid;
      row.kind = K::Text;
      if (v.kind == K::Text)
        row.text = std::move(v.s);
      else
        row.text = v.AsText();
      return;
    }
    default:
      return;
  }
}

// One reference's row.
void AddReferenceRow(KeyList& keys, int64_t mid, uint64_t id) {
  AddIntegerRow(keys, mid, pt::Value::Kind::Ref, static_cast<int64_t>(id));
}

// The rows of a reference member's identifiers: the non-empty ones, once each, in the order of
// the key table (identifiers compare as the signed integers they are stored as).
void AddReferenceRows(KeyList& keys, int64_t mid, std::vector<uint64_t>& ids) {
  if (ids.empty()) return;
  std::erase(ids, uint64_t{0});
  const auto before = [](uint64_t a, uint64_t b) {
    return static_cast<int64_t>(a) < static_cast<int64_t>(b);
  };
  if (!std::is_sorted(ids.begin(), ids.end(), before)) std::sort(ids.begin(), ids.end(), before);
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (const uint64_t id : ids) AddReferenceRow(keys, mid, id);
}

// The identifiers a stored value gives a reference member: its own, or its items' when it is a
// list or a struct (an item that is not a reference gives none). Reads the whole value.
bool StoredReferenceIds(StoredReader& r, std::vector<uint64_t>& ids) {
  const int tag = r.PeekTag();
  if (tag == kTagRef) {
    uint64_t oid = 0;
    if (!r.ItemReference(oid, 0)) return false;
    ids.push_back(oid);
    return true;
  }
  if (tag != kTagList && tag != kTagStruct) return r.Skip(0);
  uint64_t n = 0;
  if (!r.Head(static_cast<char>(tag), n)) return false;
  for (uint64_t k = 0; k < n; ++k) {
    uint64_t oid = 0;
    if (!r.ItemReference(oid)) return false;
    ids.push_back(oid);
  }
  return true;
}

}  // namespace

KeyList KeysOf(const Record& record) {
  std::vector<const Level*> levels;
  levels.reserve(record.levels.size());
  for (const auto& level : record.levels) levels.push_back(&level);
  std::stable_sort(levels.begin(), levels.end(),
                   [](const Level* a, const Level* b) { return a->class_number < b->class_number; });
  KeyList keys;
  std::vector<uint64_t> ids;
  for (const Level* level : levels) {
    const pt::ClassDef* def = pt::FindClass(level->class_number);
    if (!def) continue;
    for (const auto& m : def->members) {
      if (m.number >= static_cast<int>(level->members.size())) break;
      const pt::Value& v = level->members[m.number];
      const int64_t mid = pt::MemberKeyId(def->number, m.number);
      if (m.refs) {
        ids.clear();
        if (v.kind == pt::Value::Kind::Ref) ids.push_back(static_cast<uint64_t>(v.i));
        for (const auto& item : v.items)
          if (item.kind == pt::Value::Kind::Ref) ids.push_back(static_cast<uint64_t>(item.i));
        AddReferenceRows(keys, mid, ids);
      } else if (m.key) {
        AddKeyRow(keys, mid, pt::Value(v));
      }
    }
  }
  return keys;
}

bool KeysOfStored(std::string_view bytes, KeyList& keys) {
  keys.clear();
  RecordLevels levels;
  if (!levels.Check(bytes)) return false;
  if (!levels.Whole()) {
    Record record;
    if (!Decode(bytes, record)) return false;
    keys = KeysOf(record);
    return true;
  }
  std::vector<uint64_t> ids;
  for (const RecordLevels::Span* level : levels.ByClass()) {
    if (!level) break;
    const pt::ClassDef* def = pt::FindClass(level->class_number);
    if (!def) continue;
    StoredReader r = levels.ReaderAt(bytes, level->offset);
    for (const auto& m : def->members) {
      if (static_cast<uint64_t>(m.number) >= level->count) break;
      const int64_t mid = pt::MemberKeyId(def->number, m.number);
      if (m.refs) {
        ids.clear();
        if (!StoredReferenceIds(r, ids)) return false;
        AddReferenceRows(keys, mid, ids);
      } else if (m.key) {
        pt::Value v;
        if (!r.Value(v, 0)) return false;
        AddKeyRow(keys, mid, std::move(v));
      } else if (!r.Skip(0)) {
        return false;
      }
    }
  }
  return true;
}

void KeysOf(const PtObject& object, KeyList& keys) {
  const pt::ClassDef& def = object.GetClassDef();
  keys.clear();
  // Objects of a class mostly have as many rows as the last one had.
  keys.reserve(def.KeyRowsHint());
  // The identifiers of a list, kept between calls so that no store allocates them anew.
  thread_local std::vector<uint64_t> ids;
  for (const pt::KeyedMember& k : def.KeyedMembers()) {
    const pt::MemberDef& m = *k.member;
    if (m.stored_id) {
      if (const uint64_t id = m.stored_id(object)) AddReferenceRow(keys, k.key_id, id);
    } else if (m.refs) {
      ids.clear();
      if (const pt::RefHolder* h = m.refs(const_cast<PtObject&>(object))) h->AppendStoredIds(ids);
      AddReferenceRows(keys, k.key_id, ids);
    } else {
      AddKeyRow(keys, k.key_id, m.get(object));
    }
  }
  def.NoteKeyRows(keys.size());
}

KeyList KeysOf(const PtObject& object) {
  KeyList keys;
  KeysOf(object, keys);
  return keys;
}

bool SameRows(const KeyList& a, const KeyList& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k].mid != b[k].mid || a[k].kind != b[k].kind || CompareKeyRowValues(a[k], b[k]) != 0) return false;
  return true;
}

}  // namespace ptdb
