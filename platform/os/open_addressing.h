// What the program's open-addressing tables share: a power-of-two array of slots, keys spread over
// it by one 64-bit mixer, linear probing from a key's home slot, and backward-shift deletion (a
// removal moves the entries after it back, so no slot is ever marked deleted).
#pragma once

#include <cstddef>
#include <cstdint>

namespace os {

// Every bit of the key moves every bit of the result (the finalizer of MurmurHash3): sequences,
// addresses a fixed step apart and the words of a text spread over the whole table.
inline uint64_t MixBits(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// The first slot from `home` on (wrapping at the end of a table of mask + 1 slots) where
// `stop(slot)` holds: the key's own or an empty one. The table must have an empty slot.
template <class Stop>
std::size_t ProbeSlots(std::size_t home, std::size_t mask, Stop stop) {
  for (std::size_t i = home & mask;; i = (i + 1) & mask)
    if (stop(i)) return i;
}

// Closes the hole a removal left at `hole`: each entry after it, up to the first empty slot, moves
// back into the hole (`move(to, from)`) unless its home lies after the hole on its way, so that a
// search from any entry's home meets no empty slot before the entry. `empty(slot)` and
// `home(slot)` read the table as it is. Answers the slot left empty at the end.
template <class Empty, class Home, class Move>
std::size_t CloseHole(std::size_t hole, std::size_t mask, Empty empty, Home home, Move move) {
  for (std::size_t i = (hole + 1) & mask; !empty(i); i = (i + 1) & mask) {
    // The entry stays when its home lies cyclically in (hole, i].
    if (((i - home(i)) & mask) < ((i - hole) & mask)) continue;
    move(hole, i);
    hole = i;
  }
  return hole;
}

}  // namespace os
