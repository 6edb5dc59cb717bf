// Reading the stored bytes of an object for its load, checking them on the way.
#pragma once

#include <string_view>

#include "platform/objectdb/classdef.h"
#include "platform/objectdb/record.h"

namespace ptdb {

// Makes a new object of the class from stored bytes never checked before (one hold, no identity,
// no base): exactly what RecordLevels::Check and then ReadCheckedObject answer and make, and
// `levels` is then what Check finds in the bytes. A record whose levels are the class's own as it
// is declared (the usual one) is checked and read in one walk over the bytes; any other takes the
// two steps. Damaged bytes make no object: one read partly is destroyed before the answer.
int CheckAndReadObject(std::string_view bytes, const pt::ClassDef* def, PtBase* base, PtObject*& object,
                       RecordLevels& levels);

}  // namespace ptdb
