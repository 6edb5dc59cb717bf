// The scratch database's row table in memory: the arena of row bytes, the rows by object, their
// scans, and the classes' versions. The spill file, the key index and the undo log are the other
// memory_store_*.cpp files.
#include "platform/objectdb/memory_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/objectdb/classdef.h"

namespace ptdb {

const char* MemoryStore::Arena::KeepElsewhere(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  used_ += bytes.size();
  if (bytes.size() >= kBlockBytes / 4) {
    // A large piece has a block of its own; the block being filled goes on.
    char* own = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(bytes.size())).get();
    std::copy(bytes.begin(), bytes.end(), own);
    return own;
  }
  if (bytes.size() > left_) {
    next_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(kBlockBytes)).get();
    filling_ = next_;
    left_ = kBlockBytes;
  }
  char* at = next_;
  std::copy(bytes.begin(), bytes.end(), at);
  next_ += bytes.size();
  left_ -= bytes.size();
  return at;
}

void MemoryStore::Arena::Swap(Arena& other) noexcept {
  std::swap(blocks_, other.blocks_);
  std::swap(left_, other.left_);
  std::swap(next_, other.next_);
  std::swap(filling_, other.filling_);
  std::swap(used_, other.used_);
}

void MemoryStore::Arena::Clear() {
  std::unique_ptr<char[]> kept;
  for (auto& block : blocks_)
    if (block && block.get() == filling_) kept = std::move(block);
  blocks_.clear();
  used_ = 0;
  if (!kept) {
    next_ = filling_ = nullptr;
    left_ = 0;
    return;
  }
  next_ = kept.get();
  left_ = kBlockBytes;
  blocks_.push_back(std::move(kept));
}

std::vector<std::pair<uintptr_t, uint32_t>> MemoryStore::Arena::Starts() const {
  std::vector<std::pair<uintptr_t, uint32_t>> starts;
  starts.reserve(blocks_.size());
  for (size_t b = 0; b < blocks_.size(); ++b)
    if (blocks_[b])
      starts.emplace_back(reinterpret_cast<uintptr_t>(blocks_[b].get()), static_cast<uint32_t>(b));
  std::sort(starts.begin(), starts.end());
  return starts;
}

namespace {
constexpr uint64_t kMemorySpanClasses = 1 << 16;  // class numbers whose rows' span is kept
static_assert(kMemorySpanClasses - 1 == UINT16_MAX, "a row of the table keeps its class number in 16 bits");
}  // namespace

// Rows.

const MemoryStore::Row* MemoryStore::Find(uint64_t oid) const {
  const uint64_t seq = oid & kSeqMask;
  if (seq < slots_.size() && oid != 0 && Holds(slots_[seq], oid)) return &slots_[seq];
  if (stray_.empty()) return nullptr;
  const auto it = stray_.find(oid);
  return it == stray_.end() ? nullptr : &it->second;
}

MemoryStore::Row* MemoryStore::Slot(uint64_t oid) { return const_cast<Row*>(Find(oid)); }

void MemoryStore::CountSpilled(const Row& row, int sign) {
  Refer(row.at, row.size, sign);
  if (sign > 0)
    row_bytes_spilled_ += row.size;
  else
    row_bytes_spilled_ -= row.size;
}

void MemoryStore::SetRow(uint64_t oid, const Row& place) {
  Row put = place;
  put.cls = static_cast<uint16_t>(oid >> kClassShift);
  put.held = true;
  Count(put, 1);
  const uint64_t seq = oid & kSeqMask;
  const uint64_t cls = oid >> kClassShift;
  // Most rows are new ones whose place in the table is free, or rows written again in their place.
  if (seq < slots_.size() && oid != 0) {
    Row& row = slots_[seq];
    if (Holds(row, oid)) {
      Count(row, -1);
      row = put;
      NoteHeld(put, seq);
      return;
    }
    if (!row.held && stray_.empty() && cls < spans_.size()) {
      row = put;
      ++row_count_;
      Widen(cls, seq);
      NoteHeld(put, seq);
      return;
    }
  }
  // The table's place was looked at above: a row found now waits apart.
  if (Row* row = Slot(oid)) {
    Count(*row, -1);
    *row = put;
    if (noting_ && !put.spilled && put.size > 0) apart_since_spill_.Note(oid);
    return;
  }
  ++row_count_;
  // Sequences are handed out one after another: the table grows with them. One far beyond
  // them, one taken by another class's row, or one of a class numbered beyond the spans kept (a
  // file written elsewhere) waits apart.
  if (seq >= slots_.size() && seq < slots_.size() * 2 + 4096) slots_.GrowTo(seq);
  if (seq < slots_.size() && !slots_[seq].held && oid != 0 && cls < kMemorySpanClasses) {
    slots_[seq] = put;
    if (cls >= spans_.size()) spans_.resize(cls + 1);
    Widen(cls, seq);
    NoteHeld(put, seq);
    return;
  }
  stray_[oid] = put;
  if (noting_ && !put.spilled && put.size > 0) apart_since_spill_.Note(oid);
}

void MemoryStore::WidenAny(size_t cls, uint64_t seq) {
  Span& span = spans_[cls];
  if (span.first > span.last) spanned_.push_back(static_cast<int>(cls));
  span.first = std::min(span.first, seq);
  span.last = std::max(span.last, seq);
}

// Most rows are new ones whose place in the table is free, or rows written again in their place:
// put there at once.
inline void MemoryStore::SetHeldRow(uint64_t oid, const char* bytes, size_t size) {
  const uint64_t seq = oid & kSeqMask;
  if (seq < slots_.size() && oid != 0) {
    Row& row = slots_[seq];
    const uint64_t cls = oid >> kClassShift;
    const bool own = Holds(row, oid);
    if (own || (!row.held && stray_.empty() && cls < spans_.size())) {
      if (own) {
        Count(row, -1);
      } else {
        ++row_count_;
        Widen(cls, seq);
      }
      row = Held(oid, bytes, size);
      row_bytes_live_ += size;
      NoteHeld(row, seq);
      return;
    }
  }
  SetRow(oid, Held(oid, bytes, size));
}

void MemoryStore::DropRow(uint64_t oid) {
  Row* row = Slot(oid);
  if (!row) return;
  Count(*row, -1);
  --row_count_;
  const uint64_t seq = oid & kSeqMask;
  if (seq < slots_.size() && oid != 0 && Holds(slots_[seq], oid))
    slots_[seq] = Row{};
  else
    stray_.erase(oid);
}

// The bytes of replaced and removed rows stay in the arena until no transaction can put them
// back; then, once they weigh enough against the live rows, the live rows are copied into a new
// arena. They are copied a block of the old arena at a time, each block given back as soon as its
// rows are out, so the copy needs about one block more than the rows held before it.
void MemoryStore::CompactRows() {
  const std::vector<std::pair<uintptr_t, uint32_t>> starts = row_bytes_.Starts();
  const size_t blocks = row_bytes_.Blocks();
  // The rows that hold bytes, in the table's order, and the block of each (an empty row keeps no
  // place in the arena).
  auto each_row = [&](auto visit) {
    auto one = [&](Row& row) {
      if (row.spilled) return;  // nothing in the arena
      if (row.size == 0)
        row.bytes = nullptr;
      else
        visit(row);
    };
    slots_.ForEach([&](uint64_t, Row& row) {
      if (row.held) one(row);
    });
    for (auto& entry : stray_) one(entry.second);
  };
  std::vector<uint32_t> block_of;
  block_of.reserve(row_count_);
  std::vector<size_t> first(blocks + 1, 0);
  each_row([&](const Row& row) {
    const auto at = reinterpret_cast<uintptr_t>(row.bytes);
    const auto after =
        std::upper_bound(starts.begin(), starts.end(), at,
                         [](uintptr_t a, const std::pair<uintptr_t, uint32_t>& s) { return a < s.first; });
    block_of.push_back(std::prev(after)->second);
    ++first[block_of.back() + 1];
  });
  for (size_t b = 0; b < blocks; ++b) first[b + 1] += first[b];
  std::vector<Row*> by_block(block_of.size());
  {
    std::vector<size_t> next(first.begin(), first.end() - 1);
    size_t k = 0;
    each_row([&](Row& row) { by_block[next[block_of[k++]]++] = &row; });
  }
  std::vector<uint32_t>().swap(block_of);
  Arena fresh;
  for (size_t b = 0; b < blocks; ++b) {
    for (size_t k = first[b]; k < first[b + 1]; ++k)
      by_block[k]->bytes = fresh.Keep(std::string_view(by_block[k]->bytes, by_block[k]->size));
    row_bytes_.Drop(b);
  }
  row_bytes_.Swap(fresh);
}

void MemoryStore::CompactIfWasteful() {
  const size_t used = row_bytes_.used();
  if (levels_.empty() && log_.empty() && used > (size_t{8} << 20) &&
      used - row_bytes_live_ > row_bytes_live_ / 4)
    CompactRows();
}

void MemoryStore::Put(uint64_t oid, std::string_view data) {
  if (row_bytes_live_ > spill_threshold_) SpillRows();
  if (!Logging() && row_bytes_.used() > (size_t{8} << 20) && row_bytes_.used() > 2 * row_bytes_live_)
    CompactRows();
  if (Fresh(oid)) {
    SetHeldRow(oid, row_bytes_.Keep(data), data.size());
    return;
  }
  Undo undo;
  undo.kind = Undo::Kind::Row;
  undo.id = static_cast<int64_t>(oid);
  if (const Row* row = Find(oid)) NotePlace(*row, undo);
  SetHeldRow(oid, row_bytes_.Keep(data), data.size());
  Log(undo);
}

bool MemoryStore::Remove(uint64_t oid) {
  const Row* row = Find(oid);
  if (!row) return false;
  Undo undo;
  undo.kind = Undo::Kind::Row;
  undo.id = static_cast<int64_t>(oid);
  NotePlace(*row, undo);
  DropRow(oid);
  if (!Fresh(oid)) Log(undo);
  return true;
}

void MemoryStore::NotePlace(const Row& row, Undo& undo) {
  undo.existed = true;
  undo.spilled = row.spilled;
  undo.size = row.size;
  if (row.spilled)
    undo.number = static_cast<int64_t>(row.at);
  else
    undo.bytes = row.bytes;
}

MemoryStore::Row MemoryStore::PlaceOf(uint64_t oid, const Undo& undo) {
  Row row = Held(oid, undo.bytes, undo.size);
  if (undo.spilled) {
    row.at = static_cast<uint64_t>(undo.number);
    row.spilled = true;
  }
  return row;
}

bool MemoryStore::Get(uint64_t oid, std::string_view& data) const {
  const Row* row = Find(oid);
  if (!row) return false;
  if (row->spilled) return ReadSpilled(row->at, row->size, data);
  data = std::string_view(row->bytes, row->size);
  return true;
}

bool MemoryStore::GetAtHand(uint64_t oid, std::string_view& data) const {
  const Row* row = Find(oid);
  if (!row) return false;
  if (!row->spilled) {
    data = std::string_view(row->bytes, row->size);
    return true;
  }
  if (!InWindow(row->at, row->size, data)) return false;
  ++spill_counts_.reads;
  return true;
}

void MemoryStore::ScanClass(int class_number, std::vector<uint64_t>& out) const {
  const uint64_t first = static_cast<uint64_t>(class_number) << kClassShift;
  const uint64_t end = static_cast<uint64_t>(class_number + 1) << kClassShift;
  const size_t from = out.size();
  size_t low = 0;
  size_t high = slots_.size();
  if (static_cast<uint64_t>(class_number) < kMemorySpanClasses) {
    const auto cls = static_cast<size_t>(class_number);
    if (cls >= spans_.size() || spans_[cls].first > spans_[cls].last) {
      high = 0;
    } else {
      low = spans_[cls].first;
      high = std::min<size_t>(spans_[cls].last + 1, slots_.size());
    }
  }
  for (size_t seq = low; seq < high; ++seq)
    if (slots_[seq].held && slots_[seq].cls == static_cast<uint64_t>(class_number))
      out.push_back(first | seq);
  if (stray_.empty()) return;
  const size_t held = out.size();
  for (auto it = stray_.lower_bound(first); it != stray_.end() && it->first < end; ++it)
    out.push_back(it->first);
  std::inplace_merge(out.begin() + static_cast<std::ptrdiff_t>(from),
                     out.begin() + static_cast<std::ptrdiff_t>(held), out.end());
}

bool MemoryStore::ScanRows(size_t batch, const std::function<void(const RowBatch&)>& visit) const {
  RowBatch rows;
  rows.reserve(std::min(batch, row_count_));
  // The bytes of rows of the spill file, copied out of its windows, and which rows they are.
  std::string room;
  struct Copied {
    size_t row;
    size_t from;
    size_t size;
  };
  std::vector<Copied> copied;
  bool read = true;
  const auto flush = [&] {
    for (const Copied& c : copied) rows[c.row].second = std::string_view(room.data() + c.from, c.size);
    if (!rows.empty()) visit(rows);
    rows.clear();
    room.clear();
    copied.clear();
  };
  const auto take = [&](uint64_t oid, const Row& row) {
    if (!read) return;
    if (!row.spilled) {
      rows.emplace_back(oid, std::string_view(row.bytes, row.size));
    } else {
      std::string_view bytes;
      if (!ReadSpilled(row.at, row.size, bytes)) {
        read = false;
        return;
      }
      copied.push_back(Copied{rows.size(), room.size(), bytes.size()});
      room.append(bytes);
      rows.emplace_back(oid, std::string_view());
    }
    if (rows.size() >= batch) flush();
  };
  if (stray_.empty()) {
    // Identifier order is class, then sequence: each class's rows within its span, in turn.
    for (size_t cls = 0; cls < spans_.size(); ++cls) {
      if (spans_[cls].first > spans_[cls].last) continue;
      const auto end = std::min<size_t>(spans_[cls].last + 1, slots_.size());
      for (size_t seq = spans_[cls].first; seq < end; ++seq) {
        const Row& row = slots_[seq];
        if (row.held && row.cls == cls) take(OidAt(row, seq), row);
      }
    }
  } else {
    std::vector<std::pair<uint64_t, const Row*>> all;
    all.reserve(row_count_);
    slots_.ForEach([&](uint64_t seq, const Row& row) {
      if (row.held) all.emplace_back(OidAt(row, seq), &row);
    });
    for (const auto& [oid, row] : stray_) all.emplace_back(oid, &row);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [oid, row] : all) take(oid, *row);
  }
  if (read) flush();
  return read;
}

bool MemoryStore::ScanAll(const std::function<void(uint64_t, std::string_view)>& visit) const {
  return ScanRows(4096, [&](const RowBatch& rows) {
    for (const auto& [oid, bytes] : rows) visit(oid, bytes);
  });
}

// Classes.

void MemoryStore::NoteClass(int class_number, int version) {
  if (!classes_.try_emplace(class_number, version).second) return;
  Undo undo;
  undo.kind = Undo::Kind::Class;
  undo.id = class_number;
  Log(undo);
}

void MemoryStore::SetClassVersion(int class_number, int version) {
  const auto it = classes_.find(class_number);
  if (it == classes_.end() || it->second == version) return;
  Undo undo;
  undo.kind = Undo::Kind::Class;
  undo.id = class_number;
  undo.existed = true;
  undo.number = std::exchange(it->second, version);
  Log(undo);
}

}  // namespace ptdb
