// Lookup tables for the database's hot maps, which std::unordered_map serves with one allocation
// per entry and a division per lookup:
// - FlatMap: open addressing over a power-of-two array (linear probing, keys spread by a 64-bit
//   mixer, backward-shift deletion: no tombstones; a large one shrinks to a quarter once a
//   sixteenth full), for integer and pointer keys.
// - SequenceTable: entries that know their identifier, by its low bits (the sequence, handed out
//   one after another by the file), in pages made on demand; an identifier whose place is taken or
//   lies beyond the pages' reach goes to a FlatMap.
// Neither lists its entries in any meaningful order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/os/open_addressing.h"

namespace ptdb {

template <class K, class V>
class FlatMap {
  static_assert(std::is_integral_v<K> || std::is_pointer_v<K>, "integer or pointer keys");

 public:
  FlatMap() = default;
  // The table moved from is left empty.
  FlatMap(FlatMap&& other) noexcept { *this = std::move(other); }
  FlatMap& operator=(FlatMap&& other) noexcept {
    if (this == &other) return *this;
    slots_ = std::exchange(other.slots_, {});
    mask_ = std::exchange(other.mask_, 0);
    size_ = std::exchange(other.size_, 0);
    zero_used_ = std::exchange(other.zero_used_, false);
    zero_value_ = std::exchange(other.zero_value_, V{});
    return *this;
  }
  FlatMap(const FlatMap&) = delete;
  FlatMap& operator=(const FlatMap&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  V* Find(K key) {
    if (key == K{}) return zero_used_ ? &zero_value_ : nullptr;
    if (slots_.empty()) return nullptr;
    Slot& s = slots_[SlotOf(key)];
    return s.key == key ? &s.value : nullptr;
  }
  const V* Find(K key) const { return const_cast<FlatMap*>(this)->Find(key); }

  // The value of the key, made (value-initialized) when missing; true when made.
  std::pair<V*, bool> TryEmplace(K key) {
    if (key == K{}) {
      const bool made = !zero_used_;
      if (made) {
        zero_used_ = true;
        ++size_;
      }
      return {&zero_value_, made};
    }
    if ((size_ + 1) * 4 > slots_.size() * 3) Rehash(slots_.empty() ? kMinSlots : slots_.size() * 2);
    Slot& s = slots_[SlotOf(key)];
    if (s.key == key) return {&s.value, false};
    s.key = key;
    ++size_;
    return {&s.value, true};
  }
  V& operator[](K key) { return *TryEmplace(key).first; }

  bool Erase(K key) {
    return EraseIf(key, [](V&) { return true; });
  }

  // Erases the entry of the key when `erase(value)` says so (it may change the value first); true
  // when erased.
  template <class Decide>
  bool EraseIf(K key, Decide erase) {
    if (key == K{}) {
      if (!zero_used_ || !erase(zero_value_)) return false;
      zero_used_ = false;
      zero_value_ = V{};
      --size_;
      return true;
    }
    if (slots_.empty()) return false;
    size_t hole = SlotOf(key);
    if (slots_[hole].key != key || !erase(slots_[hole].value)) return false;
    hole = os::CloseHole(
        hole, mask_, [&](size_t i) { return slots_[i].key == K{}; },
        [&](size_t i) { return Home(slots_[i].key); },
        [&](size_t to, size_t from) { slots_[to] = std::move(slots_[from]); });
    slots_[hole] = Slot{};
    --size_;
    // A table that was large once does not keep its slots for good (a small one keeps them: it
    // would shrink and grow again and again).
    if (size_ * 16 < slots_.size() && slots_.size() > kShrunkFrom) [[unlikely]]
      Rehash(slots_.size() / 4);
    return true;
  }

  // Drops every entry; the slots stay for what comes next.
  void Clear() {
    if (size_ == 0) return;
    for (Slot& s : slots_) s = Slot{};
    zero_used_ = false;
    zero_value_ = V{};
    size_ = 0;
  }

  template <class Visit>
  void ForEach(Visit visit) {
    if (zero_used_) visit(K{}, zero_value_);
    for (Slot& s : slots_)
      if (s.key != K{}) visit(s.key, s.value);
  }

 private:
  struct Slot {
    K key{};
    V value{};
  };

  size_t Home(K key) const {
    uint64_t bits;
    if constexpr (std::is_pointer_v<K>)
      bits = reinterpret_cast<uintptr_t>(key);
    else
      bits = static_cast<uint64_t>(key);
    return static_cast<size_t>(os::MixBits(bits)) & mask_;
  }
  // The slot of the key, or the empty one where it would go. The table has slots.
  size_t SlotOf(K key) const {
    return os::ProbeSlots(Home(key), mask_,
                          [&](size_t i) { return slots_[i].key == key || slots_[i].key == K{}; });
  }

  static constexpr size_t kMinSlots = 16;
  static constexpr size_t kShrunkFrom = 1024;

  // Out of line: the lookups and erasures that call it stay small.
  [[gnu::noinline]] void Rehash(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(capacity);
    mask_ = capacity - 1;
    for (Slot& s : old) {
      if (s.key == K{}) continue;
      slots_[os::ProbeSlots(Home(s.key), mask_, [&](size_t i) { return slots_[i].key == K{}; })] =
          std::move(s);
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
  // The key K{} marks an empty slot: its entry lives here.
  bool zero_used_ = false;
  V zero_value_{};
};

// Values that know their own identifier (pointers to entries that hold it: `KeyOf{}(value)`), placed
// by the identifier's bits under `kIndexMask`. A slot holds the value alone (a pointer: eight bytes,
// eight slots a cache line), a null one being vacant; its identifier is read from the entry, which
// whoever finds it reads next anyway. Each page holds the entries of a run of consecutive
// sequences; a base whose sequences start high or leave gaps makes no page for the range it does
// not use, and a page goes once its last entry does (the last page once a later one is needed). A
// value's identifier must not change while the table holds it, and a null value is never set.
template <class V, uint64_t kIndexMask, class KeyOf>
class SequenceTable {
  static_assert(std::is_pointer_v<V>, "values that point to what knows their identifier");

 public:
  static constexpr int kPageBits = 9;
  static constexpr size_t kPageSlots = size_t{1} << kPageBits;
  // Sequences from kPageSlots * kMaxPages on (2^26) are kept by hash.
  static constexpr size_t kMaxPages = size_t{1} << 17;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  V* Find(uint64_t key) {
    const uint64_t seq = key & kIndexMask;
    if (const size_t p = static_cast<size_t>(seq >> kPageBits); p < pages_.size())
      if (Page* page = pages_[p].cells.get())
        if (V& s = (*page)[seq & (kPageSlots - 1)]; s != nullptr && KeyOf{}(s) == key) return &s;
    return others_.empty() ? nullptr : others_.Find(key);
  }
  const V* Find(uint64_t key) const { return const_cast<SequenceTable*>(this)->Find(key); }

  // Gives the key the value, in place of what it had; the value's identifier is the key.
  void Set(uint64_t key, V value) {
    // Most keys set are new identifiers falling into a vacant slot of the last page, with nothing
    // sent aside that could be theirs.
    const uint64_t seq = key & kIndexMask;
    if (const size_t p = static_cast<size_t>(seq >> kPageBits); p < pages_.size() && others_.empty())
      if (Page* cells = pages_[p].cells.get())
        if (V& s = (*cells)[seq & (kPageSlots - 1)]; s == nullptr) {
          s = value;
          ++pages_[p].used;
          ++size_;
          return;
        }
    SetElsewhere(key, value);
  }

  bool Erase(uint64_t key) {
    return EraseIf(key, [](const V&) { return true; });
  }

  // Erases the entry of the key when `erase(value)` says so, in one look-up; true when erased.
  template <class Decide>
  bool EraseIf(uint64_t key, Decide erase) {
    const uint64_t seq = key & kIndexMask;
    if (const size_t p = static_cast<size_t>(seq >> kPageBits); p < pages_.size() && pages_[p].cells) {
      PageRef& page = pages_[p];
      if (V& s = (*page.cells)[seq & (kPageSlots - 1)]; s != nullptr && KeyOf{}(s) == key) {
        if (!erase(static_cast<const V&>(s))) return false;
        s = nullptr;
        --size_;
        // The last page stays when it empties: the next identifiers handed out fall into it (objects
        // made, stored and let go of one after another would make and drop it each time).
        if (--page.used == 0 && p + 1 < pages_.size()) [[unlikely]]
          DropPage(p);
        return true;
      }
    }
    if (others_.empty() || !others_.EraseIf(key, [&](V& v) { return erase(static_cast<const V&>(v)); }))
      return false;
    --size_;
    return true;
  }

  void Clear() {
    pages_.clear();
    spare_.clear();
    others_.Clear();
    size_ = 0;
  }

  template <class Visit>
  void ForEach(Visit visit) {
    for (const PageRef& page : pages_)
      if (page.cells)
        for (V& s : *page.cells)
          if (s != nullptr) visit(static_cast<uint64_t>(KeyOf{}(s)), s);
    others_.ForEach(visit);
  }

 private:
  using Page = std::array<V, kPageSlots>;
  struct PageRef {
    std::unique_ptr<Page> cells;
    size_t used = 0;  // slots in use
  };

  // The rest of Set: a page to make, a key there already or sent aside, a place another key holds.
  void SetElsewhere(uint64_t key, V value) {
    const uint64_t seq = key & kIndexMask;
    if (const size_t p = static_cast<size_t>(seq >> kPageBits); p < kMaxPages) {
      if (p >= pages_.size()) {
        // An empty last page, kept for what came next, goes once a later page is needed.
        if (!pages_.empty() && pages_.back().cells && pages_.back().used == 0) DropPage(pages_.size() - 1);
        pages_.resize(p + 1);
      }
      PageRef& page = pages_[p];
      if (!page.cells) page.cells = NewPage();
      V& s = (*page.cells)[seq & (kPageSlots - 1)];
      if (s != nullptr && KeyOf{}(s) == key) {
        s = value;
        return;
      }
      if (s == nullptr) {
        // Sent aside while another identifier held the place.
        if (V* aside = others_.empty() ? nullptr : others_.Find(key)) {
          *aside = value;
          return;
        }
        s = value;
        ++page.used;
        ++size_;
        return;
      }
    }
    const auto [aside, made] = others_.TryEmplace(key);
    *aside = value;
    if (made) ++size_;
  }

  // The last few pages let go of are kept (all vacant) for the next ones needed: objects loaded
  // and forgotten again and again, alone in their pages, do not make and free pages each time.
  static constexpr size_t kSparePages = 32;
  std::unique_ptr<Page> NewPage() {
    if (spare_.empty()) return std::make_unique<Page>();  // value-initialized: every slot null
    std::unique_ptr<Page> page = std::move(spare_.back());
    spare_.pop_back();
    return page;
  }
  void DropPage(size_t p) {
    if (spare_.size() < kSparePages) spare_.push_back(std::move(pages_[p].cells));
    pages_[p].cells.reset();
    while (!pages_.empty() && !pages_.back().cells) pages_.pop_back();
  }

  std::vector<PageRef> pages_;
  std::vector<std::unique_ptr<Page>> spare_;
  FlatMap<uint64_t, V> others_;
  size_t size_ = 0;
};

}  // namespace ptdb
