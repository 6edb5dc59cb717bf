// Between a stored record and an object's members: whether every stored value fits the member it
// is read into, and setting the members from the record (the load step of the database).
#pragma once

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

}  // namespace ptdb
