// Sequences noted in increasing order, kept as runs of consecutive ones: the objects a
// transaction level made, whose sequences the file hands out one after another (16 bytes a run
// instead of 8 bytes an object).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ptdb {

class SequenceRuns {
 public:
  // Where the runs stand: what Truncate goes back to.
  struct Mark {
    size_t runs = 0;
    uint64_t last_count = 0;  // of the last run then
  };

  // Notes a sequence beyond every one noted. It joins the last run when it follows it and the
  // run began at or after `from` (a run index: the runs of an outer level are left as they are).
  void Add(uint64_t seq, size_t from) {
    if (runs_.size() > from && runs_.back().first + runs_.back().count == seq) {
      ++runs_.back().count;
      return;
    }
    runs_.push_back(Run{seq, 1});
  }
  size_t Runs() const { return runs_.size(); }
  bool Empty(size_t from) const { return from >= runs_.size(); }
  Mark Now() const { return Mark{runs_.size(), runs_.empty() ? 0 : runs_.back().count}; }
  // Forgets what was noted since the mark.
  void Truncate(const Mark& mark) {
    runs_.resize(mark.runs);
    if (!runs_.empty()) runs_.back().count = mark.last_count;
  }
  // Forgets the runs from index `from` on (those of a level: an outer level's runs never go on
  // into them).
  void DropFrom(size_t from) {
    if (from < runs_.size()) runs_.resize(from);
  }
  void Clear() { runs_.clear(); }
  // Whether the sequence was noted in the runs from index `from` on.
  bool Contains(uint64_t seq, size_t from) const {
    if (from >= runs_.size() || seq < runs_[from].first) return false;
    const auto after = std::upper_bound(runs_.begin() + static_cast<std::ptrdiff_t>(from), runs_.end(), seq,
                                        [](uint64_t s, const Run& run) { return s < run.first; });
    const Run& run = *(after - 1);
    return seq - run.first < run.count;
  }

 private:
  struct Run {
    uint64_t first;
    uint64_t count;
  };
  std::vector<Run> runs_;
};

}  // namespace ptdb
