// The stored bytes of objects a base let go of, kept so that loading one of them again reads
// neither the file nor (when a load checked them) the record's layout once more. Entries are the
// bytes stored for the object when its last hold went; whatever may change what is stored for an
// identifier (a store, a deletion, an abort) happens to objects in memory, whose bytes are never
// here, or drops the entries. Once a count or a size is exceeded the oldest entries go first; an
// entry that was not handed out before joins as the oldest but one in 32 times, so that a walk over
// more objects than fit keeps those that fitted rather than evicting each before its next load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "platform/objectdb/lookup_tables.h"

namespace ptdb {

// The stored bytes of one object and, when a load checked them, their layout packed after them
// (RecordLevels::Pack): one room holds both.
struct KeptRecord {
  std::string bytes;    // the record's bytes, then their packed layout when checked
  size_t size = 0;      // of the record's bytes
  bool reused = false;  // handed out by the cache for the load that kept it
  size_t cost = 0;      // what it counts for in the cache that holds it

  std::string_view Record() const { return {bytes.data(), size}; }
  bool Checked() const { return bytes.size() > size; }
  std::string_view Packed() const { return std::string_view(bytes).substr(size); }
};

class ObjectCache {
 public:
  static constexpr size_t kDefaultCount = size_t{1} << 18;
  static constexpr size_t kDefaultBytes = size_t{96} << 20;

  ObjectCache() = default;
  ObjectCache(const ObjectCache&) = delete;
  ObjectCache& operator=(const ObjectCache&) = delete;

  // At most `count` entries and about `bytes` bytes (0 keeps nothing); the oldest go now.
  void SetLimits(size_t count, size_t bytes);
  // Keeps the record of an object let go of, replacing what was kept for the identifier.
  void Put(uint64_t oid, KeptRecord record);
  // Hands the kept record of the identifier over and forgets it; false when none is kept.
  bool Take(uint64_t oid, KeptRecord& record);
  void Clear();
  size_t Count() const { return index_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  using Node = std::pair<uint64_t, KeptRecord>;
  static size_t Cost(const KeptRecord& record);
  void Evict();
  void Unlink(std::list<Node>::iterator it);

  std::list<Node> order_;  // newest first
  std::list<Node> spare_;  // nodes kept for reuse
  FlatMap<uint64_t, std::list<Node>::iterator> index_;
  size_t bytes_ = 0;
  unsigned newcomers_ = 0;  // entries kept without having been handed out
  size_t max_count_ = kDefaultCount;
  size_t max_bytes_ = kDefaultBytes;
};

}  // namespace ptdb
