// Openings of bases as numbered slots with a generation: a slot is reused by later openings, and
// its generation tells a stale link from a live one.
#include "platform/objectdb/base_link.h"

#include <vector>

#include "platform/objectdb/base.h"

namespace ptdb {

BaseLinkSlots gBaseLinkSlots;

namespace {

struct Slots {
  std::vector<BaseLinkSlot> slots = std::vector<BaseLinkSlot>(1);  // slot 0 is never an opening
  std::vector<uint32_t> free;
};

// Never destroyed: objects and sets released during static destruction still ask it.
Slots& Table() {
  static auto* table = new Slots;
  return *table;
}

}  // namespace

BaseLink::BaseLink(PtBase* base) : BaseLink(base ? base->link_ : BaseLink()) {}

BaseLink BaseLink::Open(PtBase* base) {
  Slots& t = Table();
  BaseLink link;
  if (t.free.empty()) {
    link.slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
    gBaseLinkSlots = {t.slots.data(), static_cast<uint32_t>(t.slots.size())};
  } else {
    link.slot_ = t.free.back();
    t.free.pop_back();
  }
  BaseLinkSlot& slot = t.slots[link.slot_];
  slot.base = base;
  link.generation_ = ++slot.generation;
  return link;
}

void BaseLink::Close(BaseLink link) {
  Slots& t = Table();
  if (link.slot_ == 0 || link.slot_ >= t.slots.size() || t.slots[link.slot_].generation != link.generation_)
    return;
  BaseLinkSlot& slot = t.slots[link.slot_];
  slot.base = nullptr;
  ++slot.generation;
  t.free.push_back(link.slot_);
}

}  // namespace ptdb
