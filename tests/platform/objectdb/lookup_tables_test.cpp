// The database's lookup tables hold exactly what std::unordered_map holds after the same seeded
// run of sets, erasures and lookups: identifiers handed out in order and let go of at random,
// a few far apart, one sequence under several classes, sequences beyond the pages' reach, the key 0, keys a
// fixed step apart, and erasures that leave long probe runs to close up.
#include "platform/objectdb/lookup_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint64_t kSeqBits = (uint64_t{1} << 40) - 1;
// The sequence table holds entries that know their key (as the identity map's objects do).
struct Node {
  uint64_t key;
  uint64_t value;
};
struct KeyOfNode {
  uint64_t operator()(const Node* node) const { return node->key; }
};
using Sequences = ptdb::SequenceTable<const Node*, kSeqBits, KeyOfNode>;
using Flat = ptdb::FlatMap<uint64_t, uint64_t>;
using Reference = std::unordered_map<uint64_t, uint64_t>;

template <class Table>
std::map<uint64_t, uint64_t> Listed(Table& table) {
  std::map<uint64_t, uint64_t> listed;
  table.ForEach([&](uint64_t key, uint64_t value) { EXPECT_TRUE(listed.emplace(key, value).second) << key; });
  return listed;
}

std::map<uint64_t, uint64_t> Listed(Sequences& table) {
  std::map<uint64_t, uint64_t> listed;
  table.ForEach([&](uint64_t key, const Node* node) {
    EXPECT_EQ(node->key, key);
    EXPECT_TRUE(listed.emplace(key, node->value).second) << key;
  });
  return listed;
}

struct Case {
  std::string name;
  std::function<uint64_t(std::mt19937_64&, uint64_t step)> key;  // the key of the step-th operation
  int erase_percent;
};

TEST(LookupTablesTest, HoldWhatAnUnorderedMapHoldsAfterTheSameOperations) {
  auto in = [](uint64_t cls, uint64_t seq) { return cls << 40 | seq; };
  const std::vector<Case> cases = {
      {"identifiers handed out in order, the recent ones let go of",
       [&](std::mt19937_64& rng, uint64_t step) {
         const uint64_t newest = 1 + step / 2;
         const uint64_t seq = newest - rng() % std::min<uint64_t>(newest, 3000);
         return in(7 + seq % 3, seq);
       },
       45},
      {"a few identifiers far apart loaded and forgotten again and again",
       [&](std::mt19937_64& rng, uint64_t) { return in(3, 5000 * (rng() % 4) + rng() % 2); }, 50},
      {"one sequence under several classes",
       [&](std::mt19937_64& rng, uint64_t) { return in(rng() % 6, rng() % 700); }, 45},
      {"sequences beyond the pages' reach, high classes and the key 0",
       [&](std::mt19937_64& rng, uint64_t) {
         switch (rng() % 4) {
           case 0:
             return in(rng() % 3, (uint64_t{1} << 26) + rng() % 500);
           case 1:
             return in((uint64_t{1} << 24) - 1, rng() % 300);
           case 2:
             return uint64_t{rng() % 2};
           default:
             return in(1, kSeqBits - rng() % 50);
         }
       },
       35},
      {"addresses a fixed step apart, erased as often as set",
       [&](std::mt19937_64& rng, uint64_t) { return 0x7f0000001000 + 16 * (rng() % 5000); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937_64 rng(20261214);
    Sequences sequences;
    std::deque<Node> nodes;  // every entry set, where the table's values point
    Flat flat;
    Reference reference;
    for (uint64_t step = 0; step < 60000; ++step) {
      const uint64_t key = c.key(rng, step);
      const auto expected = reference.find(key);
      const Node* const* by_sequence = sequences.Find(key);
      const uint64_t* by_hash = flat.Find(key);
      ASSERT_EQ(by_sequence != nullptr, expected != reference.end()) << step << " " << key;
      ASSERT_EQ(by_hash != nullptr, expected != reference.end()) << step << " " << key;
      if (expected != reference.end()) {
        ASSERT_EQ((*by_sequence)->key, key);
        ASSERT_EQ((*by_sequence)->value, expected->second);
        ASSERT_EQ(*by_hash, expected->second);
      }
      if (static_cast<int>(rng() % 100) < c.erase_percent) {
        const bool held = expected != reference.end();
        const uint64_t value = held ? expected->second : 0;
        // An erasure that the value refuses leaves the entry (the identity map's when another
        // object holds the identifier).
        if (held && step % 3 == 0) {
          ASSERT_FALSE(sequences.EraseIf(key, [&](const Node* v) { return v->value != value; }))
              << step << " " << key;
        }
        reference.erase(key);
        if (step % 2 == 0) {
          ASSERT_EQ(sequences.Erase(key), held) << step << " " << key;
        } else {
          ASSERT_EQ(sequences.EraseIf(key, [&](const Node* v) { return v->value == value; }), held)
              << step << " " << key;
        }
        ASSERT_EQ(flat.Erase(key), held) << step << " " << key;
      } else {
        reference[key] = step;
        sequences.Set(key, &nodes.emplace_back(Node{key, step}));
        flat[key] = step;
      }
      ASSERT_EQ(sequences.size(), reference.size());
      ASSERT_EQ(flat.size(), reference.size());
    }
    const std::map<uint64_t, uint64_t> expected(reference.begin(), reference.end());
    EXPECT_EQ(Listed(sequences), expected);
    EXPECT_EQ(Listed(flat), expected);
    // Moved, a table holds the same, and the one moved from is empty and takes entries again.
    Flat moved = std::move(flat);
    EXPECT_EQ(Listed(moved), expected);
    EXPECT_TRUE(flat.empty());  // NOLINT(bugprone-use-after-move): what a move leaves is defined
    EXPECT_TRUE(Listed(flat).empty());
    EXPECT_EQ(flat.Find(0), nullptr);
    flat[0] = 1;
    flat[in(1, 1)] = 2;
    EXPECT_EQ(Listed(flat), (std::map<uint64_t, uint64_t>{{0, 1}, {in(1, 1), 2}}));
    flat = std::move(moved);
    EXPECT_EQ(Listed(flat), expected);
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
    // Emptied one by one (the tables shrink on the way), what is left is still found.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      ASSERT_TRUE(sequences.Erase(it->first));
      ASSERT_TRUE(flat.Erase(it->first));
      if (const auto next = std::next(it); next != expected.end()) {
        ASSERT_NE(sequences.Find(next->first), nullptr);
        ASSERT_EQ((*sequences.Find(next->first))->value, next->second);
        ASSERT_NE(flat.Find(next->first), nullptr);
        ASSERT_EQ(*flat.Find(next->first), next->second);
      }
    }
    EXPECT_TRUE(sequences.empty());
    EXPECT_TRUE(flat.empty());
    EXPECT_TRUE(Listed(sequences).empty());
    EXPECT_TRUE(Listed(flat).empty());
  }
}

}  // namespace
