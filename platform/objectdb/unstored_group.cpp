// Freeing a group of new objects that hold only each other.
#include "platform/objectdb/unstored_group.h"

#include <unordered_map>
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
  // The group and, for each member, the holds that come from entries of the group.
  std::unordered_map<PtObject*, int> inner;
  std::vector<PtObject*> group{object};
  inner.emplace(object, 0);
  for (size_t k = 0; k < group.size(); ++k)
    ForEachHeldEntry(*group[k], [&](Entry& e) {
      auto [it, added] = inner.emplace(e.pending, 0);
      ++it->second;
      if (added) group.push_back(e.pending);
    });
  for (PtObject* o : group)
    if (o->GetHoldCount() != inner[o]) return;  // held from outside: the group lives
  // Nobody outside reaches the group: its entries let go of each other without giving up holds
  // (the objects go all together), then every object is destroyed.
  for (PtObject* o : group) ForEachHeldEntry(*o, [](Entry& e) { e.pending = nullptr; });
  for (PtObject* o : group) delete o;
}

}  // namespace ptdb
