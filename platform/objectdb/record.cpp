// Byte format of a stored object (the "data" column of table obj in objects.dat).
//
// | field          | encoding                                                    |
// |----------------|-------------------------------------------------------------|
// | magic          | 2 bytes "KO"                                                |
// | format         | 1 byte, 1                                                   |
// | level count    | varint (unsigned LEB128), at least 1                        |
// | per level:     |                                                             |
// |   class number | varint                                                      |
// |   version      | varint                                                      |
// |   member count | varint                                                      |
// |   members      | member count values                                         |
// | value          | tag byte, then by tag:                                      |
// |   0 null       | nothing                                                     |
// |   1 int        | zigzag varint                                               |
// |   2 real       | 8 bytes, IEEE 754 double, little endian                     |
// |   3 text       | varint length, bytes (Windows-1252)                         |
// |   4 wide text  | varint count, count UTF-16 units, little endian             |
// |   5 reference  | varint object identifier (0 = none)                         |
// |   6 list       | varint count, count values                                  |
// |   7 struct     | varint count, count values                                  |
// Lists and structs nest at most 16 deep.
#include "platform/objectdb/record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ptdb {

// Looks first among the spans the reader was told are already checked: when a value starts exactly
// where one does, the reader jumps to that span's end without reading the value's bytes again.
bool StoredReader::SkipAny(int depth) {
  for (size_t k = 0; k < checked_count_; ++k)
    if (checked_[k].start == p_) {
      p_ = checked_[k].end;
      return true;
    }
  std::string_view tag;
  if (!Bytes(1, tag)) return false;
  uint64_t n = 0;
  std::string_view raw;
  switch (tag[0]) {
    case kTagNull:
      return true;
    case kTagInt:
    case kTagRef:
      return Varint(n);
    case kTagReal:
      return Bytes(8, raw);
    case kTagText:
      return Varint(n) && Bytes(n, raw);
    case kTagWideText:
      // The count is held to half the bytes left before it is doubled, so `n * 2` cannot overflow;
      // with 10 bytes left, n = 6 fails because 6 > 5.
      return Varint(n) && n <= (b_.size() - p_) / 2 && Bytes(n * 2, raw);
    case kTagList:
    case kTagStruct: {
      // Past kMaxStoredDepth nesting the value is refused rather than walked further.
      if (depth >= kMaxStoredDepth || !Count(n)) return false;
      for (uint64_t k = 0; k < n; ++k) {
        // A reference item is passed over by finding where its varint ends; VarintEnd gives 0 when
        // no complete varint follows, and that fails the whole value.
        if (p_ < b_.size() && b_[p_] == kTagRef) {  // a reference, the usual item: its varint's end
          const size_t end = VarintEnd(p_ + 1);
          if (end == 0) return false;
          p_ = end;
          continue;
        }
        if (!Skip(depth + 1)) return false;
      }
      return true;
    }
    default:
      return false;
  }
}

// Fills `v` from the value at the reader's position and leaves the reader just past it; false on
// any unknown tag, short bytes or nesting too deep, with `v` then partly set.
bool StoredReader::Value(pt::Value& v, int depth) {
  std::string_view tag;
  if (!Bytes(1, tag)) return false;
  uint64_t n = 0;
  using K = pt::Value::Kind;
  switch (tag[0]) {
    case kTagNull:
      // A null value leaves `v` as the caller made it.
      return true;
    case kTagInt:
      v.kind = K::Int;
      return SignedAfterTag(v.i);
    case kTagReal:
      v.kind = K::Real;
      return RealAfterTag(v.d);
    case kTagText: {
      std::string_view raw;
      if (!Varint(n) || !Bytes(n, raw)) return false;
      v.kind = K::Text;
      v.s.assign(raw);
      return true;
    }
    case kTagWideText:
      v.kind = K::WText;
      // Steps back onto the tag byte, because WideUnits reads the tag itself before the count.
      --p_;
      return WideUnits(v.w);
    case kTagRef:
      if (!Varint(n)) return false;
      v.kind = K::Ref;
      // The identifier is read unsigned and kept in the signed field, so identifiers above
      // INT64_MAX read as negative numbers.
      v.i = static_cast<int64_t>(n);
      return true;
    case kTagList:
    case kTagStruct: {
      if (depth >= kMaxStoredDepth || !Count(n)) return false;
      // Count keeps the claim within the bytes left (every item takes one at least), so the
      // room made for it is bounded by the record's size.
      v.kind = tag[0] == kTagList ? K::List : K::Struct;
      // Reserving `n` items is bounded by Count, which refuses counts larger than the bytes left.
      v.items.reserve(n);
      for (uint64_t k = 0; k < n; ++k)
        if (!Value(v.items.emplace_back(), depth + 1)) return false;
      return true;
    }
    default:
      return false;
  }
}

// Reads a tag byte, a unit count and the units; the count is bounded as in SkipAny before the
// bytes are taken.
bool StoredReader::WideUnits(std::u16string& w) {
  std::string_view raw;
  uint64_t n = 0;
  if (!Bytes(1, raw) || !Varint(n) || n > (b_.size() - p_) / 2 || !Bytes(n * 2, raw)) return false;
  w.resize(n);
  // Each unit is its low byte then its high byte: the bytes 0x41 0x00 give the unit 0x0041.
  for (size_t k = 0; k < n; ++k)
    w[k] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * k]) |
                                 (static_cast<unsigned char>(raw[2 * k + 1]) << 8));
  return true;
}

// Writes the tag and unit count, then grows the string once and writes the units straight into the
// new room.
void PutWideText(std::string& out, std::u16string_view w) {
  PutTagged(out, kTagWideText, w.size());
  const size_t at = out.size();
  out.resize(at + 2 * w.size());
  PutWideUnitsAt(out.data() + at, w);
}

// Grows to twice the current room or to exactly what is needed, whichever is larger: room 100,
// size 90, n 30 gives max(200, 120) = 200. Both pointers are set again because the resize may move
// the buffer.
void StoredOut::Grow(size_t n) {
  const size_t size = Size();
  room_.resize(std::max(2 * room_.size(), size + n));
  p_ = room_.data() + size;
  end_ = room_.data() + room_.size();
}

// Lengths up to 64 must be at least 16: smaller ones would read before `from`.
void CopyLongerBytes(char* to, const char* from, size_t n) {
  if (n > 64) {
    std::memcpy(to, from, n);
    return;
  }
  // Pieces from both ends, which may overlap (17 to 64 bytes).
  char head[32];
  char tail[32];
  // Both pieces are read before either is written, so where they overlap in `to` the same bytes
  // land twice; n = 20 copies bytes 0–15 and then 4–19.
  if (n <= 32) {
    std::memcpy(head, from, 16);
    std::memcpy(tail, from + n - 16, 16);
    std::memcpy(to, head, 16);
    std::memcpy(to + n - 16, tail, 16);
    return;
  }
  std::memcpy(head, from, 32);
  std::memcpy(tail, from + n - 32, 32);
  std::memcpy(to, head, 32);
  std::memcpy(to + n - 32, tail, 32);
}

void PutLongText(StoredOut& out, std::string_view s) {
  // Room for the tag byte, at most 10 bytes of a 64-bit varint count, and the text.
  char* p = out.Room(11 + s.size());
  *p = kTagText;
  p = PutVarintAt(p + 1, s.size());
  CopyBytes(p, s.data(), s.size());
  // Marks what was written as used, leaving the unused part of the room reserved.
  out.Wrote(p + s.size());
}

// A member whose codec gives only its neutral value.
void EncodeValue(StoredOut& out, const pt::Value& v) {
  // Encoded into a local string first so the value reaches `out` in one append.
  std::string bytes;
  EncodeValue(bytes, v);
  out.Append(bytes);
}

// Every record stored goes through here or a member's codec: values are appended in whole pieces,
// never byte by byte.
void EncodeValue(std::string& out, const pt::Value& v) {
  using K = pt::Value::Kind;
  switch (v.kind) {
    case K::Null:
      PutNull(out);
      break;
    case K::Int:
      PutInt(out, v.i);
      break;
    case K::Real:
      PutReal(out, v.d);
      break;
    case K::Text:
      PutText(out, v.s);
      break;
    case K::WText:
      PutWideText(out, v.w);
      break;
    case K::Ref:
      PutRef(out, static_cast<uint64_t>(v.i));
      break;
    case K::List:
    case K::Struct:
      // The head carries the tag and item count; the items follow in order, each encoded by this
      // same function.
      PutTagged(out, v.kind == K::List ? kTagList : kTagStruct, v.items.size());
      for (const auto& item : v.items) EncodeValue(out, item);
      break;
  }
}

void EncodeStoredReferenceList(StoredOut& out, std::string_view bytes) {
  // Remembered so that a failed read can drop everything this call wrote.
  const size_t at = out.Size();
  StoredReader r(bytes);
  uint64_t n = 0;
  bool read = r.Head(kTagList, n);
  if (read) PutListHead(out, n);
  for (uint64_t k = 0; read && k < n; ++k) {
    uint64_t oid = 0;
    read = r.ItemReference(oid);
    // Written even when this item failed to read, since the rewind below then removes it.
    PutRef(out, oid);
  }
  // Only bytes read as exactly one whole list, with nothing after it, keep the copied items.
  if (read && r.AtEnd()) return;
  // Bytes that are no list read as an empty one.
  out.Rewind(at);
  PutListHead(out, 0);
}

std::string Encode(const Record& record) {
  std::string out;
  // 256 bytes are reserved up front so that small records append without reallocating.
  out.reserve(256);
  out.append(kRecordMagic);
  // The level count comes first, then each level's head and its members, in the order Decode reads
  // them.
  PutVarint(out, record.levels.size());
  for (const auto& level : record.levels) {
    PutVarint(out, static_cast<uint64_t>(level.class_number));
    PutVarint(out, static_cast<uint64_t>(level.version));
    PutVarint(out, level.members.size());
    for (const auto& m : level.members) EncodeValue(out, m);
  }
  return out;
}

bool Decode(std::string_view bytes, Record& record) { return Decode(bytes, record, nullptr); }

bool Decode(std::string_view bytes, Record& record, bool (*keep_stored)(int class_number, int member)) {
  record.levels.clear();
  // Members are read after the magic; a reader over the remaining bytes counts its positions from
  // there.
  if (!bytes.starts_with(kRecordMagic)) return false;
  StoredReader r(bytes.substr(kRecordMagic.size()));
  uint64_t levels = 0;
  // A record with no level is refused, as Check refuses it.
  if (!r.Count(levels) || levels == 0) return false;
  // Counts are bounded by the bytes left (Count), so the room reserved is bounded by the record.
  record.levels.reserve(levels);
  for (uint64_t l = 0; l < levels; ++l) {
    Level& level = record.levels.emplace_back();
    uint64_t cls = 0, version = 0, count = 0;
    if (!r.Varint(cls) || !r.Varint(version) || !r.Count(count) || cls > 0x7FFFFF || version > 0x7FFFFFFF)
      return false;
    level.class_number = static_cast<int>(cls);
    level.version = static_cast<int>(version);
    level.members.reserve(count);
    for (uint64_t k = 0; k < count; ++k) {
      pt::Value& v = level.members.emplace_back();
      // A member is kept as bytes only when a callback is given, the next value is a non-empty
      // list, and the callback names this class and member; its entry in `members` stays the null
      // just added.
      if (keep_stored && r.NonEmptyListNext() && keep_stored(level.class_number, static_cast<int>(k))) {
        const size_t start = r.Position();
        // The kept list is still walked in full, so a kept record is refused exactly where a full
        // decode would be.
        if (!r.Skip(0)) return false;
        level.stored_lists.push_back(
            {static_cast<int>(k), bytes.substr(kRecordMagic.size() + start, r.Position() - start)});
        continue;
      }
      if (!r.Value(v, 0)) return false;
    }
  }
  // Bytes left over after the last level make the record invalid.
  return r.AtEnd();
}

bool DecodeReferenceList(std::string_view bytes, std::vector<uint64_t>& oids) {
  oids.clear();
  return AppendReferenceList(bytes, oids);
}

bool AppendReferenceList(std::string_view bytes, std::vector<uint64_t>& oids) {
  const size_t at = oids.size();
  StoredReader r(bytes);
  uint64_t n = 0;
  if (!r.Head(kTagList, n)) return false;
  // Room for every item is made first; on any failure the vector is cut back to its size on entry,
  // leaving the earlier identifiers untouched.
  oids.resize(at + n);
  for (uint64_t k = 0; k < n; ++k)
    if (!r.ItemReference(oids[at + k])) {
      oids.resize(at);
      return false;
    }
  if (r.AtEnd()) return true;
  oids.resize(at);
  return false;
}

bool RecordLevels::Check(std::string_view bytes) {
  Clear();
  if (!bytes.starts_with(kRecordMagic)) return false;
  // Unlike Decode, this reader spans the whole bytes, so every offset noted counts from the first
  // magic byte.
  StoredReader r(bytes);
  r.MoveTo(kRecordMagic.size());
  uint64_t levels = 0;
  if (!r.Count(levels) || levels == 0) return false;
  for (uint64_t l = 0; l < levels; ++l) {
    uint64_t cls = 0, version = 0, count = 0;
    if (!r.Varint(cls) || !r.Varint(version) || !r.Count(count) || cls > 0x7FFFFF || version > 0x7FFFFFFF)
      return false;
    // The offset noted is the reader's position just after the level head, where that level's
    // first member begins.
    AddLevel(static_cast<int>(cls), static_cast<int>(version), count, r.Position());
    for (uint64_t k = 0; k < count; ++k) {
      const size_t start = r.Position();
      if (!r.Skip(0)) return false;
      // AddValue notes the span only when it is long enough and room remains.
      AddValue(start, r.Position());
    }
  }
  return r.AtEnd();
}

namespace {

// A level and a long value as packed: four and two 32-bit fields.
struct PackedRecordLevel {
  int32_t class_number;
  int32_t version;
  uint32_t count;
  uint32_t offset;
};
struct PackedLongValue {
  uint32_t start;
  uint32_t end;
};

}  // namespace

// Each level packs into 16 bytes and each long value into 8, plus two count bytes at the end: 3
// levels and 1 long value take 3 × 16 + 8 + 2 = 58 bytes.
size_t RecordLevels::PackedSize() const {
  return Size() * sizeof(PackedRecordLevel) + long_count_ * sizeof(PackedLongValue) + 2;
}

bool RecordLevels::Pack(std::string& out, size_t bytes_size) const {
  // With every level kept, total_ is at most kMost, so both counts fit in the one byte each gets.
  if (!Whole() || bytes_size > UINT32_MAX) return false;
  const size_t at = out.size();
  out.resize(at + PackedSize());
  char* p = out.data() + at;
  for (size_t k = 0; k < total_; ++k) {
    // Counts and offsets lie within the bytes (a count is bounded by the bytes left).
    const PackedRecordLevel level{spans_[k].class_number, spans_[k].version,
                                  static_cast<uint32_t>(spans_[k].count),
                                  static_cast<uint32_t>(spans_[k].offset)};
    // Fields are copied in the machine's own byte order, which Unpack reads back the same way.
    std::memcpy(p, &level, sizeof level);
    p += sizeof level;
  }
  for (size_t k = 0; k < long_count_; ++k) {
    const PackedLongValue value{static_cast<uint32_t>(long_values_[k].start),
                                static_cast<uint32_t>(long_values_[k].end)};
    std::memcpy(p, &value, sizeof value);
    p += sizeof value;
  }
  *p++ = static_cast<char>(total_);
  *p = static_cast<char>(long_count_);
  return true;
}

bool RecordLevels::Unpack(std::string_view packed) {
  Clear();
  // The two count bytes are read from the end; the total size must then match them exactly.
  if (packed.size() < 2) return false;
  const auto levels = static_cast<unsigned char>(packed[packed.size() - 2]);
  const auto values = static_cast<unsigned char>(packed[packed.size() - 1]);
  if (levels == 0 || levels > kMost || values > long_values_.size() ||
      packed.size() != levels * sizeof(PackedRecordLevel) + values * sizeof(PackedLongValue) + 2)
    return false;
  const char* p = packed.data();
  for (size_t k = 0; k < levels; ++k) {
    PackedRecordLevel level;
    std::memcpy(&level, p, sizeof level);
    p += sizeof level;
    // AddLevel rebuilds total_ as the levels are read, so Size() afterwards equals the packed
    // level count.
    AddLevel(level.class_number, level.version, level.count, level.offset);
  }
  for (size_t k = 0; k < values; ++k) {
    PackedLongValue value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    // Long values are put back directly, without AddValue's length test, so the spans are exactly
    // those packed.
    long_values_[long_count_++] = {value.start, value.end};
  }
  return true;
}

const RecordLevels::Span* RecordLevels::Of(int class_number) const {
  // Walks from the last kept level back, so when a class repeats the later level is the one given.
  for (size_t k = Size(); k-- > 0;)
    if (spans_[k].class_number == class_number) return &spans_[k];
  return nullptr;
}

std::array<const RecordLevels::Span*, RecordLevels::kMost> RecordLevels::ByClass() const {
  // Unfilled slots stay null, so a reader of the array stops at the first null one.
  std::array<const Span*, kMost> order{};
  const size_t n = Size();
  for (size_t k = 0; k < n; ++k) {
    size_t at = k;
    // An insertion sort that moves only strictly greater classes, so equal classes keep their
    // order: classes 5, 2, 5 come out as 2, the first 5, then the second 5.
    for (; at > 0 && order[at - 1]->class_number > spans_[k].class_number; --at) order[at] = order[at - 1];
    order[at] = &spans_[k];
  }
  return order;
}

const pt::Value* Record::Member(int class_number, int member) const {
  for (const auto& level : levels) {
    // The first level whose class matches, or whose class number is -1, answers; levels after it
    // are not looked at.
    if (level.class_number != class_number && level.class_number != -1) continue;
    // A member number outside that level gives null, even when a later level of the same class
    // holds it.
    if (member < 0 || member >= static_cast<int>(level.members.size())) return nullptr;
    return &level.members[member];
  }
  return nullptr;
}

}  // namespace ptdb
