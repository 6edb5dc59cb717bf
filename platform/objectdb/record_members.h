// Between a stored record and an object's members: whether a stored record fits a class's
// members, setting the members from it (the load step of the database), and the stored bytes of
// an object written and read straight from and into its members.
#pragma once

#include <string>
#include <string_view>

#include "platform/objectdb/classdef.h"
#include "platform/objectdb/record.h"

namespace ptdb {

// Whether every value of the record's levels of the class and its persistent bases fits its
// member. A value that does not (a real beyond an integer member's range, a text where a number
// belongs, a time whose hour overflows) makes the record damaged: it is never read into an object.
bool RecordFits(const pt::ClassDef& def, const Record& record);

// Sets the members of the object's class and its persistent bases from the record (levels and
// members the record lacks keep their values) and runs the upgrade of a level stored by an older
// version. The record must fit (RecordFits). A list the record keeps in its stored bytes goes to its
// member as those bytes (read on first use): the buffer the record was decoded from must still live.
void ApplyRecord(PtObject& object, const Record& record, PtBase* base);

// The stored bytes of the object, written member by member by each member's codec (a level whose
// members all hold their defaults as the bytes its class made once): the very bytes of
// Encode(Engine::BuildRecord(object)).
std::string EncodeObject(const PtObject& object);
// The same bytes appended to `out` (a store writes them into a room it keeps, no string each).
void EncodeObject(const PtObject& object, StoredOut& out);

// Makes a new object of the class from stored bytes (one hold, no identity, no base), reading each
// value straight into its member: what a load would make of Decode, RecordFits and ApplyRecord.
// kDamaged for bytes that are no record, kNoFactory for a class without a factory (or none), and
// kDamaged for a value that does not fit its member (no object is made). Lists of references keep
// their stored bytes (copied) until they are read.
int ReadStoredObject(std::string_view bytes, const pt::ClassDef* def, PtBase* base, PtObject*& object);
// The same from bytes already checked: `levels` is what RecordLevels::Check found in these very
// bytes (and answered true for).
int ReadCheckedObject(std::string_view bytes, const RecordLevels& levels, const pt::ClassDef* def,
                      PtBase* base, PtObject*& object);

}  // namespace ptdb
