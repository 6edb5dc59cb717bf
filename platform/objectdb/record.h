// Stored form of an object: its class chain and the values of each level's members.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
void EncodeValue(std::string& out, const pt::Value& v);
// False for anything that is not a complete, well-formed record (truncation, garbage, nesting
// deeper than the format allows); the record is then left partly filled and must be discarded.
bool Decode(std::string_view bytes, Record& record);
// The same, leaving in their stored bytes the non-empty lists of the members `keep_stored(class
// number, member)` names (checked whole all the same): a loaded object reads them on first use.
bool Decode(std::string_view bytes, Record& record, bool (*keep_stored)(int class_number, int member));
// The identifiers of the items of a stored list value (one such bytes span); an item that is not a
// reference gives 0. False for bytes that are not one whole list value.
bool DecodeReferenceList(std::string_view bytes, std::vector<uint64_t>& oids);

}  // namespace ptdb
