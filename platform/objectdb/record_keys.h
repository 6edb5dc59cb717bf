// The key rows of a stored object: key members by value, references and list entries by
// identifier, in key order without repeats. The same rows come from a decoded record, from the
// stored bytes and from an object in memory.
#pragma once

#include <string_view>

#include "platform/objectdb/key_row.h"
#include "platform/objectdb/record.h"

class PtObject;

namespace ptdb {

// The key rows of a record. The levels are taken by class number and the members by number, so
// the rows come out ordered by key; only a list's own entries may need sorting, and they are
// mostly appended in the order their objects were made.
KeyList KeysOf(const Record& record);
// The rows of the record the stored bytes decode to, read without building the other members'
// values; false for bytes that are no record.
bool KeysOfStored(std::string_view bytes, KeyList& keys);
// The rows of the record the object would store, read from its key and reference members alone.
KeyList KeysOf(const PtObject& object);
// The same into `keys`, whose room is reused.
void KeysOf(const PtObject& object, KeyList& keys);
// Whether two lists hold the same rows: member keys, kinds and values alike, in the same order.
bool SameRows(const KeyList& a, const KeyList& b);

}  // namespace ptdb
