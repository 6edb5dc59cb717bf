// A sorted set of small plain rows kept in flat blocks of at most a few hundred rows each: an
// insertion or a removal moves the rows of one block, a search is two binary searches, and the
// rows need no allocation of their own (a tree holds one node per row).
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace ptdb {

template <class Row, class Less>
class SortedBlocks {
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
      // Most rows come in order: they go at the end, filling each block whole.
      ++size_;
      if (blocks_.back().size() == kBlockRows) blocks_.emplace_back().reserve(kBlockRows);
      blocks_.back().push_back(row);
      hint_block_ = blocks_.size() - 1;
      hint_index_ = blocks_.back().size();
      return &blocks_.back().back();
    }
    if (blocks_.empty()) blocks_.emplace_back().reserve(kBlockRows);
    size_t b = hint_block_;
    size_t index = hint_index_;
    if (!FitsAtHint(row)) {
      b = BlockFor(row);
      const std::vector<Row>& found = blocks_[b];
      const auto it = std::lower_bound(found.begin(), found.end(), row, less);
      if (it != found.end() && !less(row, *it)) return nullptr;
      index = static_cast<size_t>(it - found.begin());
    }
    ++size_;
    std::vector<Row>* block = &blocks_[b];
    if (block->size() == kBlockRows) {
      // A full block is split in two halves.
      std::vector<Row> upper;
      upper.reserve(kBlockRows);
      upper.assign(block->begin() + kBlockRows / 2, block->end());
      block->resize(kBlockRows / 2);
      blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
      if (index > kBlockRows / 2) {
        ++b;
        index -= kBlockRows / 2;
      }
      block = &blocks_[b];
    }
    block->insert(block->begin() + static_cast<std::ptrdiff_t>(index), row);
    hint_block_ = b;
    hint_index_ = index + 1;
    return &(*block)[index];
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
    hint_block_ = kNoHint;
    block.erase(it);
    --size_;
    if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    return true;
  }

  // Removes every row the predicate holds for; how many.
  template <class Predicate>
  size_t EraseIf(Predicate&& remove) {
    size_t removed = 0;
    hint_block_ = kNoHint;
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
    hint_block_ = kNoHint;
    blocks_.clear();
    size_ = 0;
  }

 private:
  // The block a row belongs in: the first whose last row is not less than it, else the last.
  size_t BlockFor(const Row& row) const {
    const Less less;
    const auto it =
        std::partition_point(blocks_.begin(), blocks_.end() - 1,
                             [&](const std::vector<Row>& block) { return less(block.back(), row); });
    return static_cast<size_t>(it - blocks_.begin());
  }

  // Whether the row goes where the last insertion left off: just after the row it inserted and
  // before the row that follows it (rows of one value are most often added in order of their
  // last part, so each goes just after the one before).
  bool FitsAtHint(const Row& row) const {
    const Less less;
    if (hint_block_ >= blocks_.size()) return false;
    const std::vector<Row>& block = blocks_[hint_block_];
    if (hint_index_ == 0 || hint_index_ > block.size() || !less(block[hint_index_ - 1], row)) return false;
    if (hint_index_ < block.size()) return less(row, block[hint_index_]);
    return hint_block_ + 1 == blocks_.size() || less(row, blocks_[hint_block_ + 1].front());
  }

  static constexpr size_t kNoHint = static_cast<size_t>(-1);
  std::vector<std::vector<Row>> blocks_;  // none empty
  size_t size_ = 0;
  size_t hint_block_ = kNoHint;  // the place after the row last inserted
  size_t hint_index_ = 0;
};

}  // namespace ptdb
