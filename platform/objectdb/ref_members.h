// The members of an object that hold references, walked in the order of its class chain (the
// class first, then its bases; each class's members in declaration order): the order a store
// reaches new objects in, and so the order they are given identifiers.
#pragma once

#include "platform/objectdb/classdef.h"
#include "platform/objectdb/refs.h"

namespace ptdb {

template <class Visit>
void ForEachRefHolder(PtObject& object, Visit visit) {
  for (const pt::ClassDef::RefHolderOf holder_of : object.GetClassDef().RefHolders())
    if (pt::RefHolder* h = holder_of(object)) visit(*h);
}

}  // namespace ptdb
