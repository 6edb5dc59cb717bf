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
  // The group and, for each member, the holds that come from entries of the group. The walk runs
  // each time a hold on a new object goes and others remain (for each line read while a new
  // process is built), and groups are small: a member is found by a search along the group,
  // through a hash only once the group is large.
  constexpr size_t kSearchedAlong = 32;
  std::vector<std::pair<PtObject*, int>> group{{object, 0}};
  std::unordered_map<PtObject*, size_t> place;  // the first members of a large group, by object
  auto member = [&](PtObject* o) -> size_t {
    if (group.size() <= kSearchedAlong) {
      for (size_t k = 0; k < group.size(); ++k)
        if (group[k].first == o) return k;
    } else {
      for (size_t k = place.size(); k < group.size(); ++k) place.emplace(group[k].first, k);
      if (auto it = place.find(o); it != place.end()) return it->second;
    }
    group.emplace_back(o, 0);
    return group.size() - 1;
  };
  for (size_t k = 0; k < group.size(); ++k)
    ForEachHeldEntry(*group[k].first, [&](Entry& e) { ++group[member(e.pending)].second; });
  for (const auto& [o, inner] : group)
    if (o->GetHoldCount() != inner) return;  // held from outside: the group lives
  // Nobody outside reaches the group: its entries let go of each other without giving up holds
  // (the objects go all together), then every object is destroyed.
  for (const auto& [o, inner] : group) ForEachHeldEntry(*o, [](Entry& e) { e.pending = nullptr; });
  for (const auto& [o, inner] : group) delete o;
}

}  // namespace ptdb
