// Stored form of an object: its class chain and the values of each level's members.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objectdb/stored_bytes.h"
#include "platform/objectdb/value.h"

namespace ptdb {

// A list member a load leaves in its stored bytes: the bytes of its value (a view into the buffer
// the record was decoded from, valid while that buffer lives). Its entry in `members` stays null.
struct StoredList {
  int member = 0;
  std::string_view bytes;
};

struct Level {
  int class_number = 0;
  int version = 0;
  std::vector<pt::Value> members;
  std::vector<StoredList> stored_lists;
};

// The levels of a stored object, most derived first.
struct Record {
  std::vector<Level> levels;
  const pt::Value* Member(int class_number, int member) const;
};

std::string Encode(const Record& record);

// The levels of a stored record, found without decoding its values: each level's class number,
// version, member count and where its members begin. Keeps the first kMost levels.
class RecordLevels {
 public:
  struct Span {
    int class_number = 0;
    int version = 0;
    uint64_t count = 0;  // stored members
    size_t offset = 0;   // of the first member, from the start of the bytes
  };
  static constexpr size_t kMost = 8;

  // Whether the bytes are a complete, well-formed record: exactly what Decode accepts.
  bool Check(std::string_view bytes);
  // Whether every level was kept (a record has rarely more than three).
  bool Whole() const { return total_ <= kMost; }
  size_t Size() const { return total_ < kMost ? total_ : kMost; }
  const Span& operator[](size_t k) const { return spans_[k]; }
  // The last level of the class, as a decoded record's reader finds it; null when none.
  const Span* Of(int class_number) const;
  // The kept levels ordered by class number (levels of one class keep their order).
  std::array<const Span*, kMost> ByClass() const;
  // A reader of the checked bytes that steps over their long member values at once.
  StoredReader ReaderAt(std::string_view bytes, size_t offset) const {
    StoredReader r(bytes);
    r.MoveTo(offset);
    r.KnowChecked(long_values_.data(), long_count_);
    return r;
  }

  // What Check notes as it walks, for a walk of the same bytes that checks them otherwise: it
  // starts empty, then takes each level's head and each member value, in the order of the bytes.
  void Clear() {
    total_ = 0;
    long_count_ = 0;
  }
  void AddLevel(int class_number, int version, uint64_t count, size_t offset) {
    if (total_ < kMost) spans_[total_] = {class_number, version, count, offset};
    ++total_;
  }
  void AddValue(size_t start, size_t end) {
    if (end - start >= kLongValue && long_count_ < long_values_.size())
      long_values_[long_count_++] = {start, end};
  }

  // The layout in few bytes, appended to `out`, for bytes kept long after their check (a record's
  // own room grows by a fraction of what this object takes); false, with nothing appended, for a
  // layout that did not keep every level or bytes of 4 GiB or more. PackedSize tells beforehand.
  size_t PackedSize() const;
  bool Pack(std::string& out, size_t bytes_size) const;
  // Reads back exactly what Pack appended; false for anything else.
  bool Unpack(std::string_view packed);

 private:
  static constexpr size_t kLongValue = 64;  // bytes of a member value worth remembering
  std::array<Span, kMost> spans_;
  size_t total_ = 0;
  std::array<CheckedSpan, 4> long_values_;  // the first long member values
  size_t long_count_ = 0;
};
// False for anything that is not a complete, well-formed record (truncation, garbage, nesting
// deeper than the format allows); the record is then left partly filled and must be discarded.
bool Decode(std::string_view bytes, Record& record);
// The same, leaving in their stored bytes the non-empty lists of the members `keep_stored(class
// number, member)` names (checked whole all the same): a loaded object reads them on first use.
bool Decode(std::string_view bytes, Record& record, bool (*keep_stored)(int class_number, int member));
// The identifiers of the items of a stored list value (one such bytes span); an item that is not a
// reference gives 0. False for bytes that are not one whole list value.
bool DecodeReferenceList(std::string_view bytes, std::vector<uint64_t>& oids);
// The same, appending to oids (left as they were when the bytes do not read).
bool AppendReferenceList(std::string_view bytes, std::vector<uint64_t>& oids);

}  // namespace ptdb
