// The stored bytes of released objects, newest first, bounded by count and size.
#include "platform/objectdb/object_cache.h"

#include <iterator>
#include <utility>

namespace ptdb {

size_t ObjectCache::Cost(const KeptRecord& record) {
  // The node, its index entry and the bytes with their packed layout.
  return sizeof(Node) + 64 + record.bytes.capacity();
}

void ObjectCache::SetLimits(size_t count, size_t bytes) {
  max_count_ = count;
  max_bytes_ = bytes;
  Evict();
  spare_.clear();
}

void ObjectCache::Unlink(std::list<Node>::iterator it) {
  bytes_ -= it->second.cost;
  index_.Erase(it->first);
  it->second.bytes = std::string();
  spare_.splice(spare_.begin(), order_, it);
}

void ObjectCache::Evict() {
  while (!order_.empty() && (index_.size() > max_count_ || bytes_ > max_bytes_))
    Unlink(std::prev(order_.end()));
}

void ObjectCache::Put(uint64_t oid, KeptRecord record) {
  if (max_count_ == 0 || max_bytes_ == 0) return;
  if (const auto* found = index_.Find(oid)) Unlink(*found);
  const size_t cost = Cost(record);
  // A record above the whole size limit would only empty the cache and go itself.
  if (cost > max_bytes_) return;
  record.cost = cost;
  const bool newest = record.reused || ++newcomers_ % 32 == 0;
  if (!newest) {
    // Joins as the oldest: room is made first, so that it is not the one to go.
    while (!order_.empty() && (index_.size() + 1 > max_count_ || bytes_ + cost > max_bytes_))
      Unlink(std::prev(order_.end()));
  }
  record.reused = false;
  const auto at = newest ? order_.begin() : order_.end();
  std::list<Node>::iterator placed;
  if (spare_.empty()) {
    placed = order_.emplace(at, oid, std::move(record));
  } else {
    order_.splice(at, spare_, spare_.begin());
    placed = std::prev(at);
    placed->first = oid;
    placed->second = std::move(record);
  }
  index_[oid] = placed;
  bytes_ += cost;
  Evict();
}

bool ObjectCache::Take(uint64_t oid, KeptRecord& record) {
  const auto* found = index_.Find(oid);
  if (!found) return false;
  const auto it = *found;
  bytes_ -= it->second.cost;
  record = std::move(it->second);
  record.reused = true;
  index_.Erase(oid);
  spare_.splice(spare_.begin(), order_, it);
  return true;
}

void ObjectCache::Clear() {
  order_.clear();
  spare_.clear();
  index_.Clear();
  bytes_ = 0;
}

}  // namespace ptdb
