// A sorted set of small plain rows kept in flat blocks of at most a few hundred rows each: an
// insertion or a removal moves the rows of one block, a search is two binary searches, and the
// rows need no allocation of their own (a tree holds one node per row).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

namespace ptdb {

template <class Row, class Less>
class SortedBlocks {
  static_assert(std::is_trivially_copyable_v<Row>);

 public:
  static constexpr size_t kBlockRows = 256;

  // A place in the rows, moved forward one row at a time; valid until the rows change.
  class Cursor {
   public:
    bool done() const { return block_ >= blocks_->size(); }
    const Row& operator*() const { return (*blocks_)[block_][index_]; }
    const Row* operator->() const { return &(*blocks_)[block_][index_]; }
    void Next() {
      if (++index_ == (*blocks_)[block_].size()) {
        ++block_;
        index_ = 0;
      }
    }

   private:
    friend class SortedBlocks;
    Cursor(const std::vector<std::vector<Row>>* blocks, size_t block, size_t index)
        : blocks_(blocks), block_(block), index_(index) {
      if (!done() && index_ == (*blocks_)[block_].size()) {
        ++block_;
        index_ = 0;
      }
    }
    const std::vector<std::vector<Row>>* blocks_;
    size_t block_;
    size_t index_;
  };

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }

  Cursor Begin() const { return Cursor(&blocks_, 0, 0); }
  // The first row not less than `row`.
  Cursor LowerBound(const Row& row) const {
    if (blocks_.empty()) return Begin();
    const size_t b = BlockFor(row);
    const auto& block = blocks_[b];
    const auto it = std::lower_bound(block.begin(), block.end(), row, Less());
    return Cursor(&blocks_, b, static_cast<size_t>(it - block.begin()));
  }

  bool Contains(const Row& row) const {
    const Cursor at = LowerBound(row);
    return !at.done() && !Less()(row, *at);
  }

  // Inserts the row unless an equal one is there: the row as kept (valid until the rows change),
  // or null when there was one.
  Row* Insert(const Row& row) {
    const Less less;
    if (!blocks_.empty() && less(blocks_.back().back(), row)) {
      // Most rows come in order: they go at the end, filling each block whole. The place kept at
      // the end, if any, moves along.
      const Hint end{blocks_.size() - 1, blocks_.back().size()};
      size_t used = last_;
      if (!hints_[used].Is(end)) {
        used = 0;
        while (used < kHints && !hints_[used].Is(end)) ++used;
        if (used == kHints) used = NextRoom();
      }
      ++size_;
      if (blocks_.back().size() == kBlockRows) blocks_.emplace_back().reserve(kBlockRows);
      blocks_.back().push_back(row);
      Remember(used, blocks_.size() - 1, blocks_.back().size());
      return &blocks_.back().back();
    }
    return InsertInside(row);
  }

  // Removes the row equal to `row`; false when there is none. `removed` gets the row as it was kept.
  bool Erase(const Row& row, Row* removed = nullptr) {
    if (blocks_.empty()) return false;
    const Less less;
    const size_t b = BlockFor(row);
    std::vector<Row>& block = blocks_[b];
    const auto it = std::lower_bound(block.begin(), block.end(), row, less);
    if (it == block.end() || less(row, *it)) return false;
    if (removed) *removed = *it;
    Forget();
    block.erase(it);
    --size_;
    if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    return true;
  }

  // Removes every row the predicate holds for; how many.
  template <class Predicate>
  size_t EraseIf(Predicate&& remove) {
    size_t removed = 0;
    Forget();
    for (auto& block : blocks_) removed += std::erase_if(block, remove);
    std::erase_if(blocks_, [](const std::vector<Row>& block) { return block.empty(); });
    size_ -= removed;
    return removed;
  }

  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& block : blocks_)
      for (const Row& row : block) visit(row);
  }

  void Clear() {
    Forget();
    blocks_.clear();
    size_ = 0;
  }

 private:
  // An insertion before the last row: at a place kept, else where a search finds.
  Row* InsertInside(const Row& row) {
    const Less less;
    if (blocks_.empty()) blocks_.emplace_back().reserve(kBlockRows);
    // The place the last insertion left off first, then the others kept.
    size_t used = last_;
    if (!FitsAt(hints_[used], row)) {
      used = 0;
      while (used < kHints && (used == last_ || !FitsAt(hints_[used], row))) ++used;
    }
    size_t b = 0;
    size_t index = 0;
    if (used < kHints) {
      b = hints_[used].block;
      index = hints_[used].index;
    } else {
      used = NextRoom();
      b = BlockFor(row);
      const std::vector<Row>& found = blocks_[b];
      const auto it = std::lower_bound(found.begin(), found.end(), row, less);
      if (it != found.end() && !less(row, *it)) return nullptr;
      index = static_cast<size_t>(it - found.begin());
    }
    ++size_;
    std::vector<Row>* block = &blocks_[b];
    if (block->size() == kBlockRows) {
      // A full block is split in two halves; the places kept past it are forgotten.
      std::vector<Row> upper;
      upper.reserve(kBlockRows);
      upper.assign(block->begin() + kBlockRows / 2, block->end());
      block->resize(kBlockRows / 2);
      blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
      for (Hint& hint : hints_)
        if (hint.block >= b) hint.block = kNoHint;
      if (index > kBlockRows / 2) {
        ++b;
        index -= kBlockRows / 2;
      }
      block = &blocks_[b];
    }
    // Rows are plain bytes: the ones after the place move up by one in a single copy.
    block->push_back(row);
    Row* at = block->data() + index;
    std::memmove(static_cast<void*>(at + 1), at, (block->size() - 1 - index) * sizeof(Row));
    *at = row;
    // The places kept after the new row in its block move with the rows.
    for (Hint& hint : hints_)
      if (hint.block == b && hint.index > index) ++hint.index;
    Remember(used, b, index + 1);
    return &(*block)[index];
  }

  // The block a row belongs in: the first whose last row is not less than it, else the last.
  size_t BlockFor(const Row& row) const {
    const Less less;
    const auto it =
        std::partition_point(blocks_.begin(), blocks_.end() - 1,
                             [&](const std::vector<Row>& block) { return less(block.back(), row); });
    return static_cast<size_t>(it - blocks_.begin());
  }

  // A place after a row inserted lately: the block and the index of the row that follows it.
  // Rows of one value are most often added in order of their last part, so each goes just after
  // the one before; rows of a few such runs may come in turns, so a few places are kept.
  static constexpr size_t kNoHint = static_cast<size_t>(-1);
  static constexpr size_t kHints = 4;
  struct Hint {
    size_t block = kNoHint;
    size_t index = 0;
    bool Is(const Hint& other) const { return block == other.block && index == other.index; }
  };

  // Whether the row goes at the place: just after the row before it and before the row after.
  bool FitsAt(const Hint& hint, const Row& row) const {
    const Less less;
    if (hint.block >= blocks_.size()) return false;
    const std::vector<Row>& block = blocks_[hint.block];
    if (hint.index == 0 || hint.index > block.size() || !less(block[hint.index - 1], row)) return false;
    if (hint.index < block.size()) return less(row, block[hint.index]);
    return hint.block + 1 == blocks_.size() || less(row, blocks_[hint.block + 1].front());
  }

  // Keeps the place in the room `used`, as the one the last insertion left off.
  void Remember(size_t used, size_t block, size_t index) {
    hints_[used] = Hint{block, index};
    last_ = used;
  }

  // The room for a place of a run not kept yet: each room in turn, but the last one used.
  size_t NextRoom() {
    if (next_room_ == last_) next_room_ = (next_room_ + 1) % kHints;
    const size_t room = next_room_;
    next_room_ = (next_room_ + 1) % kHints;
    return room;
  }

  void Forget() { hints_.fill(Hint{}); }

  std::vector<std::vector<Row>> blocks_;  // none empty
  size_t size_ = 0;
  std::array<Hint, kHints> hints_{};
  size_t last_ = 0;       // the room of the place the last insertion left off
  size_t next_room_ = 0;  // the room a new run's place takes
};

}  // namespace ptdb
