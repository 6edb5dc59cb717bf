// The memory store's sorted flat blocks hold exactly the rows of an ordered set, in its order,
// whatever the order rows come in: runs appended at the end, runs added after one another in the
// middle (where an insertion starts from a place an earlier one left off), runs grown in turns,
// blocks split, and rows removed between the insertions.
#include "platform/objectdb/sorted_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Pair {
  int64_t value;
  uint64_t oid;
};
struct PairLess {
  bool operator()(const Pair& a, const Pair& b) const {
    return a.value != b.value ? a.value < b.value : a.oid < b.oid;
  }
};
using Blocks = ptdb::SortedBlocks<Pair, PairLess>;
using Row = std::pair<int64_t, uint64_t>;
using Expected = std::set<Row>;

std::vector<Row> Rows(const Blocks& blocks) {
  std::vector<Row> rows;
  for (auto it = blocks.Begin(); !it.done(); it.Next()) rows.emplace_back(it->value, it->oid);
  return rows;
}

// One step: insert (value, oid) rows for oid in [first, first + count) stepping by `step`, or
// remove every row whose oid is divisible by `step` when `remove` is set. With `runs` above one,
// as many runs of rows grow in turns, one row each, the run r at oids from first + r * kRunsApart.
struct Step {
  int64_t value;
  uint64_t first;
  int count;
  int step;
  bool remove = false;
  int runs = 1;
};
constexpr uint64_t kRunsApart = 100000;

TEST(SortedBlocksTest, HoldsTheRowsOfAnOrderedSetWhateverTheirOrder) {
  const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
      {"in order", {{1, 1, 1000, 1}}},
      {"one value's run grows in the middle", {{1, 1, 300, 1}, {9, 1, 300, 1}, {5, 1, 2000, 1}}},
      {"two runs grown in turns",
       {{0, 1, 10, 1},
        {9, 1, 10, 1},
        {3, 100, 600, 1},
        {6, 100, 600, 1},
        {3, 700, 600, 1},
        {6, 700, 600, 1}}},
      {"backwards", {{4, 5000, 900, -1}}},
      {"two runs of one value grown row by row in turns", {{7, 1, 900, 1, false, 2}}},
      {"more runs in turns than places kept, after rows in order",
       {{7, 1, 300, 1, false, 1}, {7, 1, 300, 1, false, 7}, {7, 301, 400, 1, false, 3}}},
      {"every other one, then the gaps", {{2, 2, 700, 2}, {2, 1, 700, 2}, {2, 1, 1400, 1}}},
      {"removals between insertions",
       {{1, 1, 600, 1},
        {8, 1, 600, 1},
        {4, 1, 900, 1},
        {0, 0, 0, 3, true},
        {4, 901, 400, 1},
        {4, 1, 900, 1},
        {0, 0, 0, 2, true},
        {4, 2000, 300, 1}}},
  };
  for (const auto& [name, steps] : cases) {
    SCOPED_TRACE(name);
    Blocks blocks;
    Expected expected;
    for (const Step& s : steps) {
      if (s.remove) {
        for (auto it = expected.begin(); it != expected.end();) {
          if (it->second % static_cast<uint64_t>(s.step) == 0) {
            EXPECT_TRUE(blocks.Erase(Pair{it->first, it->second}));
            it = expected.erase(it);
          } else {
            ++it;
          }
        }
        continue;
      }
      for (int n = 0; n < s.count * s.runs; ++n) {
        const int k = n / s.runs;
        const uint64_t oid = s.first + static_cast<uint64_t>(n % s.runs) * kRunsApart +
                             static_cast<uint64_t>(static_cast<int64_t>(k) * s.step);
        const bool is_new = expected.emplace(s.value, oid).second;
        const Pair* kept = blocks.Insert(Pair{s.value, oid});
        ASSERT_EQ(kept != nullptr, is_new) << s.value << " " << oid;
        if (kept) {
          EXPECT_EQ(kept->oid, oid);
        }
      }
    }
    EXPECT_EQ(blocks.size(), expected.size());
    EXPECT_EQ(Rows(blocks), std::vector<Row>(expected.begin(), expected.end()));
    for (const auto& [value, oid] : expected) ASSERT_TRUE(blocks.Contains(Pair{value, oid}));
    EXPECT_FALSE(blocks.Contains(Pair{-1, 1}));
  }
}

}  // namespace
