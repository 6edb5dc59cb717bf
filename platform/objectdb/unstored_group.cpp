// Freeing a group of new objects that hold only each other.
#include "platform/objectdb/unstored_group.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/objectdb/object.h"
#include "platform/objectdb/ref_members.h"
#include "platform/objectdb/refs.h"

namespace ptdb {
namespace {

bool IsNew(const PtObject* o) { return !o->IsStored() && o->GetObjId().Value() == 0; }

template <class Visit>
void ForEachHeldEntry(PtObject& object, Visit visit) {
  ForEachRefHolder(object, [&](pt::RefHolder& h) {
    for (Entry& e : h.AllEntries())
      if (PtObject* held = e.pending(); held && IsNew(held)) visit(e);
  });
}

}  // namespace

void ReleaseFromEntries(PtObject* object, int count) {
  // An entry holds through HoldFromEntry alone, so the count is never below the entries that
  // hold the object.
  int& entries = object->pt_state_.entry_holds;
  entries = entries > count ? entries - count : 0;
  // The entries' count goes down first: until the last hold goes, the object has more holds
  // than entries hold, so it counts as held from outside and no group is freed before it. All but
  // the last of the entries' holds go at once: the object keeps that one, so none of them could
  // destroy it.
  int& holds = object->pt_state_.holds;
  if (const int at_once = std::min(count - 1, holds - 1); at_once > 0) holds -= at_once;
  object->Forget();
}

void FreeIfHeldOnlyByItsGroup(PtObject* object) {
  // A member held from anywhere but an entry keeps the group alive, and the walk stops at the
  // first such member it meets: while a group is built by someone who holds one of its objects, a
  // released hold costs a few steps, not a walk of the whole group.
  if (HeldFromOutsideEntries(object)) return;
  // The group and, for each member, the holds that come from entries of the group. A member is
  // found by a search along the group, through a hash only once the group is large.
  constexpr size_t kSearchedAlong = 32;
  std::vector<std::pair<PtObject*, int>> group{{object, 0}};
  std::unordered_map<PtObject*, size_t> place;  // the first members of a large group, by object
  bool outside = false;                         // a member is held from outside
  auto count = [&](PtObject* o) {
    if (outside) return;
    if (group.size() <= kSearchedAlong) {
      for (auto& [member, inner] : group)
        if (member == o) {
          ++inner;
          return;
        }
    } else {
      for (size_t k = place.size(); k < group.size(); ++k) place.emplace(group[k].first, k);
      if (auto it = place.find(o); it != place.end()) {
        ++group[it->second].second;
        return;
      }
    }
    if (HeldFromOutsideEntries(o))
      outside = true;
    else
      group.emplace_back(o, 1);
  };
  for (size_t k = 0; k < group.size() && !outside; ++k)
    ForEachHeldEntry(*group[k].first, [&](Entry& e) { count(e.pending()); });
  if (outside) return;  // the group lives
  for (const auto& [o, inner] : group)
    if (o->GetHoldCount() != inner) return;  // held from outside: the group lives
  // Nobody outside reaches the group: its entries let go of each other without giving up holds
  // (the objects go all together), then every object is destroyed.
  for (const auto& [o, inner] : group) ForEachHeldEntry(*o, [](Entry& e) { e.SetPending(nullptr); });
  for (const auto& [o, inner] : group) delete o;
}

}  // namespace ptdb
