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

#include <cstring>

namespace ptdb {
namespace {

constexpr int kMaxDepth = 16;

// Writes v at p (at most 10 bytes); answers the end.
char* Varint(char* p, uint64_t v) {
  while (v >= 0x80) {
    *p++ = static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  *p++ = static_cast<char>(v);
  return p;
}

void PutVarint(std::string& out, uint64_t v) {
  char buffer[10];
  out.append(buffer, static_cast<size_t>(Varint(buffer, v) - buffer));
}

// A tag byte and a varint, appended at once.
void PutTagged(std::string& out, char tag, uint64_t v) {
  char buffer[11];
  buffer[0] = tag;
  out.append(buffer, static_cast<size_t>(Varint(buffer + 1, v) - buffer));
}

class Reader {
 public:
  explicit Reader(std::string_view b) : b_(b) {}
  bool Varint(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ >= b_.size()) return false;
      const auto byte = static_cast<unsigned char>(b_[p_++]);
      v |= uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) return true;
    }
    return false;
  }
  bool Bytes(size_t n, std::string_view& out) {
    if (n > b_.size() - p_) return false;
    out = b_.substr(p_, n);
    p_ += n;
    return true;
  }
  bool Count(uint64_t& n) { return Varint(n) && n <= b_.size() - p_ + 1; }
  bool AtEnd() const { return p_ == b_.size(); }
  size_t Position() const { return p_; }
  // Whether a list with at least one item comes next.
  bool NonEmptyListNext() const { return b_.size() - p_ >= 2 && b_[p_] == 6 && b_[p_ + 1] != 0; }

  // Steps over one value, refusing what Value refuses, without building it.
  bool Skip(int depth) {
    std::string_view tag;
    if (!Bytes(1, tag)) return false;
    uint64_t n = 0;
    std::string_view raw;
    switch (tag[0]) {
      case 0:
        return true;
      case 1:
      case 5:
        return Varint(n);
      case 2:
        return Bytes(8, raw);
      case 3:
        return Varint(n) && Bytes(n, raw);
      case 4:
        return Varint(n) && n <= (b_.size() - p_) / 2 && Bytes(n * 2, raw);
      case 6:
      case 7: {
        if (depth >= kMaxDepth || !Count(n)) return false;
        uint64_t oid = 0;
        for (uint64_t k = 0; k < n; ++k) {
          if (p_ < b_.size() && b_[p_] == 5) {  // a reference, the usual item
            ++p_;
            if (!Varint(oid)) return false;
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

  // The identifier of one list item: a reference's, 0 for any other value (stepped over).
  bool ItemReference(uint64_t& oid) {
    oid = 0;
    if (p_ < b_.size() && b_[p_] == 5) {
      ++p_;
      return Varint(oid);
    }
    return Skip(1);
  }

  // Reads one value into v, a null value as constructed: its fields are set in place.
  bool Value(pt::Value& v, int depth) {
    std::string_view tag;
    if (!Bytes(1, tag)) return false;
    uint64_t n = 0;
    using K = pt::Value::Kind;
    switch (tag[0]) {
      case 0:
        return true;
      case 1:
        if (!Varint(n)) return false;
        v.kind = K::Int;
        v.i = static_cast<int64_t>((n >> 1) ^ (~(n & 1) + 1));
        return true;
      case 2: {
        std::string_view raw;
        if (!Bytes(8, raw)) return false;
        uint64_t bits = 0;
        for (int k = 7; k >= 0; --k) bits = (bits << 8) | static_cast<unsigned char>(raw[k]);
        v.kind = K::Real;
        std::memcpy(&v.d, &bits, sizeof v.d);
        return true;
      }
      case 3: {
        std::string_view raw;
        if (!Varint(n) || !Bytes(n, raw)) return false;
        v.kind = K::Text;
        v.s.assign(raw);
        return true;
      }
      case 4: {
        std::string_view raw;
        if (!Varint(n) || n > (b_.size() - p_) / 2 || !Bytes(n * 2, raw)) return false;
        v.kind = K::WText;
        v.w.resize(n);
        for (size_t k = 0; k < n; ++k)
          v.w[k] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * k]) |
                                         (static_cast<unsigned char>(raw[2 * k + 1]) << 8));
        return true;
      }
      case 5:
        if (!Varint(n)) return false;
        v.kind = K::Ref;
        v.i = static_cast<int64_t>(n);
        return true;
      case 6:
      case 7: {
        if (depth >= kMaxDepth || !Count(n)) return false;
        // Count keeps the claim within the bytes left (every item takes one at least), so the
        // room made for it is bounded by the record's size.
        v.kind = tag[0] == 6 ? K::List : K::Struct;
        v.items.reserve(n);
        for (uint64_t k = 0; k < n; ++k)
          if (!Value(v.items.emplace_back(), depth + 1)) return false;
        return true;
      }
      default:
        return false;
    }
  }

 private:
  std::string_view b_;
  size_t p_ = 0;
};

}  // namespace

// Every record stored goes through here: values are appended in whole pieces, never byte by byte.
void EncodeValue(std::string& out, const pt::Value& v) {
  using K = pt::Value::Kind;
  switch (v.kind) {
    case K::Null:
      out.push_back(0);
      break;
    case K::Int:
      PutTagged(out, 1, (static_cast<uint64_t>(v.i) << 1) ^ static_cast<uint64_t>(v.i >> 63));
      break;
    case K::Real: {
      uint64_t bits;
      std::memcpy(&bits, &v.d, sizeof bits);
      char buffer[9];
      buffer[0] = 2;
      for (int k = 0; k < 8; ++k) buffer[1 + k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
      out.append(buffer, sizeof buffer);
      break;
    }
    case K::Text:
      PutTagged(out, 3, v.s.size());
      out += v.s;
      break;
    case K::WText: {
      PutTagged(out, 4, v.w.size());
      const size_t at = out.size();
      out.resize(at + 2 * v.w.size());
      char* p = out.data() + at;
      for (char16_t u : v.w) {
        *p++ = static_cast<char>(u & 0xFF);
        *p++ = static_cast<char>(u >> 8);
      }
      break;
    }
    case K::Ref:
      PutTagged(out, 5, static_cast<uint64_t>(v.i));
      break;
    case K::List:
    case K::Struct:
      PutTagged(out, v.kind == K::List ? 6 : 7, v.items.size());
      for (const auto& item : v.items) EncodeValue(out, item);
      break;
  }
}

std::string Encode(const Record& record) {
  std::string out;
  out.reserve(256);
  out.append("KO\x01", 3);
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
  if (bytes.size() < 3 || bytes.substr(0, 3) != std::string_view("KO\x01", 3)) return false;
  Reader r(bytes.substr(3));
  uint64_t levels = 0;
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
      if (keep_stored && r.NonEmptyListNext() && keep_stored(level.class_number, static_cast<int>(k))) {
        const size_t start = r.Position();
        if (!r.Skip(0)) return false;
        level.stored_lists.push_back({static_cast<int>(k), bytes.substr(3 + start, r.Position() - start)});
        continue;
      }
      if (!r.Value(v, 0)) return false;
    }
  }
  return r.AtEnd();
}

bool DecodeReferenceList(std::string_view bytes, std::vector<uint64_t>& oids) {
  oids.clear();
  Reader r(bytes);
  std::string_view tag;
  uint64_t n = 0;
  if (!r.Bytes(1, tag) || tag[0] != 6 || !r.Count(n)) return false;
  oids.resize(n);
  for (uint64_t k = 0; k < n; ++k)
    if (!r.ItemReference(oids[k])) return false;
  return r.AtEnd();
}

const pt::Value* Record::Member(int class_number, int member) const {
  for (const auto& level : levels) {
    if (level.class_number != class_number && level.class_number != -1) continue;
    if (member < 0 || member >= static_cast<int>(level.members.size())) return nullptr;
    return &level.members[member];
  }
  return nullptr;
}

}  // namespace ptdb
