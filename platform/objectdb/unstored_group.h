// New objects that hold only each other: a new object's references and lists hold the new objects
// they name until they are stored, so a group of new objects that name each other (a unit and the
// alternatives that name it back) keeps itself alive once every outside hold is gone. The group is
// freed with the last outside hold.
#pragma once

#include "platform/objectdb/object.h"

namespace ptdb {

// A hold taken or given up by an entry of a list or reference. Entries hold through these alone,
// so the holds that come from entries are counted apart from the others (a creator's, a load's),
// in the object itself: an object with more holds than entry holds is held from outside any group.
inline void HoldFromEntry(PtObject* object) {
  ++object->pt_state_.entry_holds;
  ++object->pt_state_.holds;
}
// The holds of `count` entries on one object, given up together.
void ReleaseFromEntries(PtObject* object, int count);
inline void ReleaseFromEntry(PtObject* object) { ReleaseFromEntries(object, 1); }
inline bool HeldFromOutsideEntries(const PtObject* object) {
  return object->pt_state_.holds > object->pt_state_.entry_holds;
}

// Called when a hold on a new object was given up and others remain: gathers the new objects
// reachable from it through the entries that hold them, and when every hold on every one of them
// comes from such an entry of the group, destroys the whole group.
void FreeIfHeldOnlyByItsGroup(PtObject* object);

}  // namespace ptdb
