// Freeing a group of new objects that hold only each other.
#include "platform/objectdb/unstored_group.h"

#include <vector>

#include "platform/objectdb/object.h"
#include "platform/objectdb/refs.h"

namespace ptdb {
namespace {

bool IsNew(const PtObject* o) { return !o->IsStored() && o->GetObjId().Value() == 0; }

template <class Visit>
void ForEachHeldEntry(PtObject& object, Visit visit) {
  for (const pt::ClassDef* c : object.GetClassDef().Chain())
    for (const auto& m : c->members)
      if (m.refs)
        if (pt::RefHolder* h = m.refs(object))
          h->ForEachEntry([&](Entry& e) {
            if (e.pending && IsNew(e.pending)) visit(e);
          });
}

}  // namespace

void FreeIfHeldOnlyByItsGroup(PtObject* object) {
  // The group and, for each member, the holds that come from entries of the group; both are kept
  // in the members' own state, marked with this walk's number, so that the walk allocates
  // nothing per member (it runs each time a hold on a new object goes and others remain).
  static uint64_t walks = 0;
  const uint64_t walk = ++walks;
  std::vector<PtObject*> group{object};
  object->pt_state_.group_walk = walk;
  object->pt_state_.group_holds = 0;
  for (size_t k = 0; k < group.size(); ++k)
    ForEachHeldEntry(*group[k], [&](Entry& e) {
      ObjectState& held = e.pending->pt_state_;
      if (held.group_walk != walk) {
        held.group_walk = walk;
        held.group_holds = 0;
        group.push_back(e.pending);
      }
      ++held.group_holds;
    });
  for (PtObject* o : group)
    if (o->GetHoldCount() != o->pt_state_.group_holds) return;  // held from outside: the group lives
  // Nobody outside reaches the group: its entries let go of each other without giving up holds
  // (the objects go all together), then every object is destroyed.
  for (PtObject* o : group) ForEachHeldEntry(*o, [](Entry& e) { e.pending = nullptr; });
  for (PtObject* o : group) delete o;
}

}  // namespace ptdb
