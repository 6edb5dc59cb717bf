// Stored form of an object: its class chain and the values of each level's members.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objectdb/value.h"

namespace ptdb {

struct Level {
  int class_number = 0;
  int version = 0;
  std::vector<pt::Value> members;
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

}  // namespace ptdb
