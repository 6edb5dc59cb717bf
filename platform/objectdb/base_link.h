// A weak link to one opening of a base. References, lists, extents, queries and objects keep
// their base this way: the link answers the base while that opening lasts and null once the base
// closed or was freed, so nothing ever reads a closed base's memory.
#pragma once

#include <cstdint>

class PtBase;

namespace ptdb {

// One numbered opening: the base while it lasts and the generation that tells a stale link apart.
struct BaseLinkSlot {
  PtBase* base = nullptr;
  uint32_t generation = 0;
};

// The openings' slots as the links read them: where they lie and how many there are. Plain values
// set by Open (never destroyed, so objects released during static destruction still read them).
struct BaseLinkSlots {
  const BaseLinkSlot* entries = nullptr;
  uint32_t count = 0;
};
extern BaseLinkSlots gBaseLinkSlots;

class BaseLink {
 public:
  BaseLink() = default;
  // The link to the base's current opening; null when the base is null or not open.
  BaseLink(PtBase* base);  // NOLINT(google-explicit-constructor): stands where a PtBase* stood

  // The base while the opening lasts, else null.
  PtBase* get() const {
    const BaseLinkSlots& t = gBaseLinkSlots;
    if (slot_ == 0 || slot_ >= t.count) return nullptr;
    const BaseLinkSlot& slot = t.entries[slot_];
    return slot.generation == generation_ ? slot.base : nullptr;
  }
  operator PtBase*() const { return get(); }  // NOLINT(google-explicit-constructor)
  PtBase* operator->() const { return get(); }
  // Whether both links name the same opening (then both answer the same base, or both null).
  bool SameOpening(const BaseLink& other) const {
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  // Whether the link named an opening that has ended (the base closed since).
  bool Lapsed() const { return slot_ != 0 && get() == nullptr; }

  // A new opening of the base: links made from it answer the base until CloseLink.
  static BaseLink Open(PtBase* base);
  // Ends the opening: every link to it answers null from now on.
  static void Close(BaseLink link);

 private:
  friend struct Entry;  // keeps a link in its two numbers, with a mark of its own beside them
  BaseLink(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;  // 0: no opening
  uint32_t generation_ = 0;
};

}  // namespace ptdb
