// Single values of the stored record format (record.cpp), written and read in place: what a
// member's codec appends for the member and reads back into it without a neutral Value between.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/objectdb/value.h"

namespace ptdb {

// Whether the n bytes at a and at b are the same: up to 16 compared in place, as CopyBytes copies
// them (the heads and made values a load compares are a few bytes).
inline bool SameBytes(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (n >= 4) {
    uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 4);
    std::memcpy(&a1, a + n - 4, 4);
    std::memcpy(&b0, b, 4);
    std::memcpy(&b1, b + n - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// The tag byte that opens each stored value.
enum StoredTag : char {
  kTagNull = 0,
  kTagInt = 1,
  kTagReal = 2,
  kTagText = 3,
  kTagWideText = 4,
  kTagRef = 5,
  kTagList = 6,
  kTagStruct = 7,
};

// The head of every stored record: magic and format.
inline constexpr std::string_view kRecordMagic{"KO\x01", 3};

// Lists and structs nest at most this deep.
inline constexpr int kMaxStoredDepth = 16;

// Copies 17 or more bytes: up to 64 in place, more through memcpy.
void CopyLongerBytes(char* to, const char* from, size_t n);
// Copies n bytes from `from` to `to` (not overlapping). The pieces of a record are mostly a few
// bytes (level heads, codes): up to 16 are copied in place, with two moves that may overlap,
// where a call of memcpy costs more than the copy; longer ones out of line.
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n >= 8) {
    if (n > 16) {
      CopyLongerBytes(to, from, n);
      return;
    }
    uint64_t head;
    uint64_t tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head;
    uint32_t tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}
// Writes v at p (unsigned LEB128, at most 10 bytes); answers the end. The caller gives 10 bytes of
// room at p whatever v is: a value of three to eight bytes (an object's identifier takes seven) is
// written as one word of eight bytes, its seven-bit groups spread into the bytes and the
// continuation bits set on all but its last byte, the bytes beyond it left to what follows.
inline char* PutVarintAt(char* p, uint64_t v) {
  if (v < 0x80) {
    *p = static_cast<char>(v);
    return p + 1;
  }
  if (v < 0x4000) {
    p[0] = static_cast<char>((v & 0x7F) | 0x80);
    p[1] = static_cast<char>(v >> 7);
    return p + 2;
  }
  if constexpr (std::endian::native == std::endian::little) {
    if (v < (uint64_t{1} << 56)) {
      // The groups of seven bits, each moved to its own byte: 28-bit halves into 32-bit lanes,
      // 14-bit quarters into 16-bit lanes, then 7-bit groups into bytes.
      uint64_t x = (v & 0x000000000FFFFFFF) | ((v & 0x00FFFFFFF0000000) << 4);
      x = (x & 0x00003FFF00003FFF) | ((x & 0x0FFFC0000FFFC000) << 2);
      x = (x & 0x007F007F007F007F) | ((x & 0x3F803F803F803F80) << 1);
      // The highest bit of the last byte written (its byte, 2 to 7, counted from 0), found in the
      // spread word: no division by seven, and no case of zero (x | 1).
      const unsigned top = static_cast<unsigned>(std::bit_width(x | 1)) - 1;
      x |= 0x8080808080808080 >> (64 - (top & ~7u));
      std::memcpy(p, &x, sizeof x);
      return p + (top >> 3) + 1;
    }
  }
  while (v >= 0x80) {
    *p++ = static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  *p++ = static_cast<char>(v);
  return p;
}

inline void PutVarint(std::string& out, uint64_t v) {
  char buffer[10];
  out.append(buffer, static_cast<size_t>(PutVarintAt(buffer, v) - buffer));
}

// A tag byte and a varint, appended at once. Most values fit one byte: two bytes written in place
// cost a fraction of a general append.
inline void PutTagged(std::string& out, char tag, uint64_t v) {
  if (v < 0x80) {
    out.push_back(tag);
    out.push_back(static_cast<char>(v));
    return;
  }
  char buffer[11];
  buffer[0] = tag;
  out.append(buffer, static_cast<size_t>(PutVarintAt(buffer + 1, v) - buffer));
}

inline void PutNull(std::string& out) { out.push_back(kTagNull); }
inline void PutInt(std::string& out, int64_t v) {
  PutTagged(out, kTagInt, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
// Writes a real's tag and its eight bytes (least significant first) at p; answers the end.
inline char* PutRealAt(char* p, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  *p++ = kTagReal;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &bits, sizeof bits);
    return p + sizeof bits;
  }
  for (int k = 0; k < 8; ++k) *p++ = static_cast<char>((bits >> (8 * k)) & 0xFF);
  return p;
}
// Writes a wide text's units at p, each as two bytes (least significant first); answers the end.
inline char* PutWideUnitsAt(char* p, std::u16string_view w) {
  for (char16_t u : w) {
    *p++ = static_cast<char>(u & 0xFF);
    *p++ = static_cast<char>(u >> 8);
  }
  return p;
}
inline void PutReal(std::string& out, double d) {
  char buffer[9];
  out.append(buffer, static_cast<size_t>(PutRealAt(buffer, d) - buffer));
}
inline void PutText(std::string& out, std::string_view s) {
  PutTagged(out, kTagText, s.size());
  if (!s.empty()) out.append(s.data(), s.size());
}
void PutWideText(std::string& out, std::u16string_view w);
inline void PutRef(std::string& out, uint64_t oid) { PutTagged(out, kTagRef, oid); }
// The head of a list or struct of count values; the values follow.
inline void PutListHead(std::string& out, uint64_t count) { PutTagged(out, kTagList, count); }
inline void PutStructHead(std::string& out, uint64_t count) { PutTagged(out, kTagStruct, count); }

// Any neutral value.
void EncodeValue(std::string& out, const pt::Value& v);

// The bytes of a record as an object's members write them: each value takes its room once and is
// written through a pointer, where appending its pieces to a string checks and grows it piece by
// piece. The same Put functions write to it as to a string, byte for byte alike.
class StoredOut {
 public:
  // Writes into `room` from its start: its size is the room taken (none of its bytes are kept),
  // and it grows when a value needs more. A room kept between records is taken once.
  explicit StoredOut(std::string& room) : room_(room) {
    if (room_.size() < kLeastRoom) room_.resize(kLeastRoom);
    p_ = room_.data();
    end_ = p_ + room_.size();
  }
  StoredOut(const StoredOut&) = delete;
  StoredOut& operator=(const StoredOut&) = delete;

  // At least n bytes to write at the answer; Wrote tells where the writing ended.
  char* Room(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) Grow(n);
    return p_;
  }
  void Wrote(char* end) { p_ = end; }
  void Append(std::string_view bytes) {
    char* p = Room(bytes.size());
    CopyBytes(p, bytes.data(), bytes.size());
    p_ = p + bytes.size();
  }
  // The bytes written so far, and going back to fewer of them.
  size_t Size() const { return static_cast<size_t>(p_ - room_.data()); }
  void Rewind(size_t size) { p_ = room_.data() + size; }
  std::string_view Written() const { return {room_.data(), Size()}; }

 private:
  static constexpr size_t kLeastRoom = 256;
  void Grow(size_t n);

  std::string& room_;
  char* p_ = nullptr;
  char* end_ = nullptr;
};

inline void PutVarint(StoredOut& out, uint64_t v) { out.Wrote(PutVarintAt(out.Room(10), v)); }
inline void PutTagged(StoredOut& out, char tag, uint64_t v) {
  char* p = out.Room(11);
  *p = tag;
  out.Wrote(PutVarintAt(p + 1, v));
}
inline void PutNull(StoredOut& out) {
  char* p = out.Room(1);
  *p = kTagNull;
  out.Wrote(p + 1);
}
inline void PutInt(StoredOut& out, int64_t v) {
  PutTagged(out, kTagInt, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
inline void PutReal(StoredOut& out, double d) { out.Wrote(PutRealAt(out.Room(9), d)); }
// A text of 128 bytes or more (its length takes two bytes or more).
void PutLongText(StoredOut& out, std::string_view s);
inline void PutText(StoredOut& out, std::string_view s) {
  if (s.size() >= 0x80) [[unlikely]]
    return PutLongText(out, s);
  char* p = out.Room(2 + s.size());
  p[0] = kTagText;
  p[1] = static_cast<char>(s.size());
  CopyBytes(p + 2, s.data(), s.size());
  out.Wrote(p + 2 + s.size());
}
inline void PutWideText(StoredOut& out, std::u16string_view w) {
  char* p = out.Room(11 + 2 * w.size());
  *p = kTagWideText;
  out.Wrote(PutWideUnitsAt(PutVarintAt(p + 1, w.size()), w));
}
inline void PutRef(StoredOut& out, uint64_t oid) { PutTagged(out, kTagRef, oid); }
// A list of references by their identifiers (`oid_of(item)` for each item), written in one room.
template <class Items, class OidOf>
void PutReferenceList(StoredOut& out, const Items& items, OidOf oid_of) {
  char* p = out.Room(11 + 11 * std::size(items));
  *p = kTagList;
  p = PutVarintAt(p + 1, std::size(items));
  for (const auto& item : items) {
    *p = kTagRef;
    p = PutVarintAt(p + 1, oid_of(item));
  }
  out.Wrote(p);
}
inline void PutListHead(StoredOut& out, uint64_t count) { PutTagged(out, kTagList, count); }
inline void PutStructHead(StoredOut& out, uint64_t count) { PutTagged(out, kTagStruct, count); }
void EncodeValue(StoredOut& out, const pt::Value& v);
// A list of references kept in its stored bytes (one whole list value, already checked), as the
// list of its identifiers writes it: an item that is not a reference becomes the empty reference.
void EncodeStoredReferenceList(StoredOut& out, std::string_view bytes);

// A value already checked whole, by its start and end in the bytes: reading it again steps over
// it at once (a list of thousands of references costs as much to step over as the rest of a load).
struct CheckedSpan {
  size_t start = 0;
  size_t end = 0;
};

// Reads stored values from a span of bytes, refusing what is not well formed (never reading past
// the end). Reads into a member answer false for a value that does not fit the member's type, as
// the codecs' Fits tells of the neutral value.
class StoredReader {
 public:
  explicit StoredReader(std::string_view bytes) : b_(bytes) {}

  bool Varint(uint64_t& v) {
    if (p_ < b_.size() && !(b_[p_] & 0x80)) {  // one byte, the usual case
      v = static_cast<unsigned char>(b_[p_++]);
      return true;
    }
    // An identifier (a class number above 40 bits of sequence) takes six to eight bytes: with
    // eight bytes left they are read as one word, their seven-bit groups packed together.
    if constexpr (std::endian::native == std::endian::little) {
      if (b_.size() >= 8 && p_ <= b_.size() - 8) {
        uint64_t w;
        std::memcpy(&w, b_.data() + p_, 8);
        if (const uint64_t ends = ~w & 0x8080808080808080u; ends != 0) {
          const int bits = std::countr_zero(ends) + 1;  // 8 a byte, the last one's included
          v = PackSevenBitGroups(bits == 64 ? w : w & ((uint64_t{1} << bits) - 1));
          p_ += static_cast<size_t>(bits / 8);
          return true;
        }
      }
    }
    return VarintByBytes(v);
  }
  // Where the first value's varint (after the tag) ends, from `from`: the byte past it, or 0 when
  // the bytes end first or it takes more than ten bytes.
  size_t VarintEnd(size_t from) const {
    if constexpr (std::endian::native == std::endian::little) {
      if (b_.size() >= 8 && from <= b_.size() - 8) {
        uint64_t w;
        std::memcpy(&w, b_.data() + from, 8);
        if (const uint64_t ends = ~w & 0x8080808080808080u; ends != 0)
          return from + static_cast<size_t>(std::countr_zero(ends) / 8) + 1;
      }
    }
    const size_t limit = std::min(b_.size(), from + 10);  // a varint takes ten bytes at most
    size_t q = from;
    while (q < limit && (b_[q] & 0x80)) ++q;
    return q < limit ? q + 1 : 0;
  }
  bool Bytes(size_t n, std::string_view& out) {
    if (n > b_.size() - p_) return false;
    out = std::string_view(b_.data() + p_, n);
    p_ += n;
    return true;
  }
  // Steps over `bytes` when they come next; false, with nothing read, otherwise.
  bool SkipIfNext(std::string_view bytes) {
    if (bytes.size() > b_.size() - p_ || !SameBytes(b_.data() + p_, bytes.data(), bytes.size())) return false;
    p_ += bytes.size();
    return true;
  }
  // A count of values to follow, bounded by the bytes left (each value takes one at least).
  bool Count(uint64_t& n) { return Varint(n) && n <= b_.size() - p_ + 1; }
  bool AtEnd() const { return p_ == b_.size(); }
  size_t Position() const { return p_; }
  void MoveTo(size_t position) { p_ = position; }
  std::string_view Span(size_t from) const { return b_.substr(from, p_ - from); }
  // The tag of the next value (-1 at the end), not read.
  int PeekTag() const { return p_ < b_.size() ? static_cast<unsigned char>(b_[p_]) : -1; }
  // Whether a list with at least one item comes next.
  bool NonEmptyListNext() const { return b_.size() - p_ >= 2 && b_[p_] == kTagList && b_[p_ + 1] != 0; }
  // Reads the tag and the head of a list or struct (its count).
  bool Head(char tag, uint64_t& count) {
    if (PeekTag() != tag) return false;
    ++p_;
    return Count(count);
  }

  // Steps over one value, refusing what Value refuses, without building it. A single value (most
  // of them) is stepped over here; lists, structs, wide texts and values known checked by SkipAny.
  // (A long single value known checked costs no more to step over here.)
  bool Skip(int depth) {
    if (p_ < b_.size()) {
      uint64_t n = 0;
      switch (b_[p_]) {
        case kTagNull:
          ++p_;
          return true;
        case kTagInt:
        case kTagRef:
          ++p_;
          return Varint(n);
        case kTagReal:
          if (b_.size() - p_ < 9) return false;
          p_ += 9;
          return true;
        case kTagText:
          ++p_;
          if (!Varint(n) || n > b_.size() - p_) return false;
          p_ += n;
          return true;
        default:
          break;
      }
    }
    return SkipAny(depth);
  }
  // The values these spans hold were checked already: Skip steps over them at once.
  void KnowChecked(const CheckedSpan* spans, size_t count) {
    checked_ = spans;
    checked_count_ = count;
  }
  // Reads one value into v, a null value as constructed: its fields are set in place.
  bool Value(pt::Value& v, int depth);
  // The identifier of a reference, 0 for any other value (stepped over); a list's item has depth 1.
  bool ItemReference(uint64_t& oid, int depth = 1) {
    oid = 0;
    if (PeekTag() == kTagRef) {
      ++p_;
      return Varint(oid);
    }
    return Skip(depth);
  }

  // A stored whole number: an integer, a real inside the range of int64_t (truncated toward
  // zero), or null (0); false for anything else, and for bytes that are not a value.
  bool WholeNumber(int64_t& n) {
    n = 0;
    double d = 0;
    switch (PeekTag()) {
      case kTagNull:
        ++p_;
        return true;
      case kTagInt:
        ++p_;
        return SignedAfterTag(n);
      case kTagReal:
        ++p_;
        // 2^63: the first real above every int64_t (exact in a double).
        if (!RealAfterTag(d) || !(d < 9223372036854775808.0 && d >= -9223372036854775808.0)) return false;
        n = static_cast<int64_t>(d);
        return true;
      default:
        return false;
    }
  }
  // A stored number as a double: a real, an integer converted, or null (0). `real` tells whether
  // it was stored as a real. False for anything else.
  bool Number(double& d, bool& real) {
    d = 0;
    real = false;
    int64_t n = 0;
    switch (PeekTag()) {
      case kTagNull:
        ++p_;
        return true;
      case kTagInt:
        ++p_;
        if (!SignedAfterTag(n)) return false;
        d = static_cast<double>(n);
        return true;
      case kTagReal:
        ++p_;
        real = true;
        return RealAfterTag(d);
      default:
        return false;
    }
  }
  // A stored text: narrow (Windows-1252 bytes in `narrow`), wide (UTF-16 units in `wide`, `is_wide`
  // set) or null (empty narrow). False for anything else.
  bool Text(std::string_view& narrow, std::u16string& wide, bool& is_wide) {
    is_wide = PeekTag() == kTagWideText;
    if (is_wide) {
      narrow = {};
      return WideUnits(wide);
    }
    return NarrowText(narrow);
  }
  // A stored narrow text or null (empty); false for anything else, a wide text included.
  bool NarrowText(std::string_view& narrow) {
    narrow = {};
    uint64_t n = 0;
    switch (PeekTag()) {
      case kTagNull:
        ++p_;
        return true;
      case kTagText:
        ++p_;
        return Varint(n) && Bytes(n, narrow);
      default:
        return false;
    }
  }

 private:
  bool SkipAny(int depth);
  bool VarintByBytes(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ >= b_.size()) return false;
      const auto byte = static_cast<unsigned char>(b_[p_++]);
      v |= uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) return true;
    }
    return false;
  }
  // The seven low bits of each byte of a little-endian word, packed (56 bits at most).
  static uint64_t PackSevenBitGroups(uint64_t x) {
    x &= 0x7F7F7F7F7F7F7F7Fu;
    x = (x & 0x007F007F007F007Fu) | ((x & 0x7F007F007F007F00u) >> 1);
    x = (x & 0x00003FFF00003FFFu) | ((x & 0x3FFF00003FFF0000u) >> 2);
    return (x & 0x000000000FFFFFFFu) | ((x & 0x0FFFFFFF00000000u) >> 4);
  }
  bool WideUnits(std::u16string& w);  // a wide text's units, its tag included
  // An integer's zigzag varint.
  bool SignedAfterTag(int64_t& n) {
    uint64_t u = 0;
    if (!Varint(u)) return false;
    n = static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
    return true;
  }
  // A real's eight bytes, least significant first.
  bool RealAfterTag(double& d) {
    if (b_.size() - p_ < 8) return false;
    uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&bits, b_.data() + p_, sizeof bits);
    } else {
      for (int k = 7; k >= 0; --k) bits = (bits << 8) | static_cast<unsigned char>(b_[p_ + k]);
    }
    p_ += 8;
    std::memcpy(&d, &bits, sizeof d);
    return true;
  }

  std::string_view b_;
  size_t p_ = 0;
  const CheckedSpan* checked_ = nullptr;
  size_t checked_count_ = 0;
};

}  // namespace ptdb
