// The scratch database's tables in memory, ordered as SQLite orders them.
#include "platform/objectdb/memory_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/objectdb/classdef.h"

namespace ptdb {
namespace {

template <class T>
int ThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// An integer against a real, exactly (a conversion of either to the other's type may round).
int CompareIntegerReal(int64_t i, double r) {
  if (r < -9223372036854775808.0) return 1;
  if (r >= 9223372036854775808.0) return -1;
  const auto whole = static_cast<int64_t>(r);
  if (i != whole) return i < whole ? -1 : 1;
  return ThreeWay(static_cast<double>(i), r);
}

// SQLite's storage classes in its order: numbers, texts, blobs.
int StorageRank(KeyValue::Class c) {
  switch (c) {
    case KeyValue::Class::Integer:
    case KeyValue::Class::Real:
      return 0;
    case KeyValue::Class::Text:
      return 1;
    case KeyValue::Class::Blob:
      return 2;
  }
  return 2;
}

// A neutral value as the table holds it, its text not copied (a wide text is narrowed into
// `narrow`); false for what the table stores as NULL.
bool KeyViewOfValue(const pt::Value& v, std::string& narrow, KeyValue::Class& cls, int64_t& i, double& d,
                    std::string_view& bytes) {
  using K = pt::Value::Kind;
  switch (v.kind) {
    case K::Int:
    case K::Ref:
      cls = KeyValue::Class::Integer;
      i = v.i;
      return true;
    case K::Real:
      if (std::isnan(v.d)) return false;
      cls = KeyValue::Class::Real;
      d = v.d;
      return true;
    case K::Text:
      cls = KeyValue::Class::Blob;
      bytes = v.s;
      return true;
    case K::WText:
      cls = KeyValue::Class::Blob;
      narrow = v.AsText();
      bytes = narrow;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ToKeyValue(const pt::Value& v, KeyValue& out) {
  std::string narrow;
  std::string_view bytes;
  if (!KeyViewOfValue(v, narrow, out.cls, out.i, out.d, bytes)) return false;
  out.bytes.assign(bytes);
  return true;
}

int CompareKeyValues(const KeyValue& a, const KeyValue& b) {
  using C = KeyValue::Class;
  const int rank_a = StorageRank(a.cls);
  const int rank_b = StorageRank(b.cls);
  if (rank_a != rank_b) return rank_a < rank_b ? -1 : 1;
  if (rank_a > 0) {
    const int c = a.bytes.compare(b.bytes);  // bytewise, as unsigned bytes
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.cls == C::Integer && b.cls == C::Integer) return ThreeWay(a.i, b.i);
  if (a.cls == C::Real && b.cls == C::Real) return ThreeWay(a.d, b.d);
  if (a.cls == C::Integer) return CompareIntegerReal(a.i, b.d);
  return -CompareIntegerReal(b.i, a.d);
}

int KeyOrder(const pt::Value& a, const pt::Value& b) {
  KeyValue x;
  KeyValue y;
  const bool held_a = ToKeyValue(a, x);
  const bool held_b = ToKeyValue(b, y);
  if (!held_a || !held_b) return held_a == held_b ? 0 : (held_a ? 1 : -1);
  return CompareKeyValues(x, y);
}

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

void MemoryStore::Log(const Undo& undo) {
  changed_ = true;
  if (!Logging()) return;
  log_.push_back(undo);
  ReferUndo(undo, 1);
  if (building_) ++levels_.back().derived;
}

namespace {
constexpr uint64_t kMemorySpanClasses = 1 << 16;  // class numbers whose rows' span is kept
static_assert(kMemorySpanClasses - 1 == UINT16_MAX, "a row of the table keeps its class number in 16 bits");
}  // namespace

// Whether a change to an object's rows or key rows needs no undo: the object is newer than the
// innermost open level (no sequence as high was seen before it began), so a rollback of any
// open level removes whatever the object holds.
inline bool MemoryStore::Fresh(uint64_t oid) {
  const uint64_t seq = oid & kSeqMask;
  const bool fresh = !levels_.empty() && seq >= levels_.back().fresh;
  if (fresh) {
    ++levels_.back().unlogged;
    if (building_) ++levels_.back().derived;
    changed_ = true;
  }
  next_fresh_ = std::max(next_fresh_, seq + 1);
  return fresh;
}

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

// Spilled rows.

namespace {
size_t g_spills = 0;
}  // namespace

size_t MemoryStore::SpillsSoFar() { return g_spills; }

void MemoryStore::SpillTo(std::string path, size_t threshold) {
  spill_path_ = std::move(path);
  spill_threshold_ = threshold;
  // The first spill walks the whole table; the rows waiting apart already are noted.
  if (!noting_ && !spill_failed_) {
    noting_ = true;
    for (const auto& entry : stray_) apart_since_spill_.Note(entry.first);
  }
}

void MemoryStore::Places::Settle() {
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  unique = at.size();
}

void MemoryStore::StopNoting() {
  noting_ = false;
  table_walked_ = 0;
  held_since_spill_ = {};
  apart_since_spill_ = {};
}

bool MemoryStore::InWindow(uint64_t at, uint32_t size, std::string_view& data) const {
  const auto holds = [&](const Window& window) {
    return window.size != 0 && at >= window.at && at + size <= window.at + window.size;
  };
  // Most reads fall in the window the last one read.
  if (Window& last = windows_[last_window_]; holds(last)) {
    data = std::string_view(last.bytes.get() + (at - last.at), size);
    return true;
  }
  const uint64_t block = at >> kWindowBits;
  for (const uint64_t start : {block, block - 1}) {
    if (start > block) break;
    for (const uint8_t slot : window_at_block_[start & (kWindowSlots - 1)]) {
      if (slot == 0) continue;
      Window& window = windows_[slot - 1];
      if (!holds(window)) continue;
      window.used = ++window_clock_;
      last_window_ = slot - 1;
      data = std::string_view(window.bytes.get() + (at - window.at), size);
      return true;
    }
  }
  return false;
}

bool MemoryStore::ReadSpilled(uint64_t at, uint32_t size, std::string_view& data) const {
  ++spill_counts_.reads;
  if (InWindow(at, size, data)) return true;
  const uint64_t block = at >> kWindowBits;
  ++spill_counts_.file_reads;
  Window* oldest = &windows_[0];
  for (Window& window : windows_)
    if (window.used < oldest->used) oldest = &window;
  Window& window = *oldest;
  const size_t place = static_cast<size_t>(&window - windows_.data());
  if (window.size != 0) {
    auto& slots = window_at_block_[(window.at >> kWindowBits) & (kWindowSlots - 1)];
    if (slots[1] == place + 1) slots[1] = 0;
    if (slots[0] == place + 1) slots = {slots[1], 0};
  }
  size_t want = std::max<size_t>(kWindowBytes, size);
  // Not into a page given back after the row: the system would fill its cache with zeros for it.
  for (uint64_t page = (at + size + (uint64_t{1} << kSpillPageBits) - 1) >> kSpillPageBits;
       page < page_refs_.size() && (page << kSpillPageBits) < at + want; ++page)
    if (page_refs_[page] == 0) {
      want = static_cast<size_t>((page << kSpillPageBits) - at);
      break;
    }
  if (window.room < want) {
    window.bytes = std::make_unique_for_overwrite<char[]>(want);
    window.room = want;
  }
  const int64_t got = spill_.Read(at, window.bytes.get(), want);
  if (got < static_cast<int64_t>(size)) {
    window.size = 0;
    unreadable_ = true;
    return false;
  }
  window.at = at;
  window.size = static_cast<size_t>(got);
  window.used = ++window_clock_;
  last_window_ = place;
  auto& slots = window_at_block_[block & (kWindowSlots - 1)];
  slots = {static_cast<uint8_t>(place + 1), slots[0]};
  data = std::string_view(window.bytes.get(), size);
  return true;
}

void MemoryStore::ReferPages(uint64_t at, uint32_t size, int sign) {
  if (size == 0) return;
  const uint64_t first = at >> kSpillPageBits;
  const uint64_t last = (at + size - 1) >> kSpillPageBits;
  if (sign > 0) {
    if (last >= page_refs_.size()) page_refs_.resize(last + 1, 0);
    for (uint64_t page = first; page <= last; ++page) ++page_refs_[page];
    return;
  }
  for (uint64_t page = first; page <= last; ++page)
    if (--page_refs_[page] == 0) pages_unreferenced_.push_back(page);
}

// Only pages the file holds whole are given back: the last one takes the next spill's first bytes.
void MemoryStore::ReleaseUnreferenced() {
  if (pages_unreferenced_.empty()) return;
  std::vector<uint64_t>& pages = pages_unreferenced_;
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  const uint64_t whole = spill_end_ >> kSpillPageBits;
  size_t kept = 0;
  for (size_t k = 0; k < pages.size();) {
    if (page_refs_[pages[k]] != 0) {
      ++k;
      continue;
    }
    if (pages[k] >= whole) {
      pages[kept++] = pages[k++];
      continue;
    }
    size_t end = k + 1;
    while (end < pages.size() && pages[end] == pages[end - 1] + 1 && pages[end] < whole &&
           page_refs_[pages[end]] == 0)
      ++end;
    const uint64_t from = pages[k] << kSpillPageBits;
    const uint64_t bytes = static_cast<uint64_t>(end - k) << kSpillPageBits;
    if (releasing_ && !spill_.Release(from, bytes)) releasing_ = false;
    if (releasing_) spill_counts_.released += bytes;
    k = end;
  }
  pages.resize(kept);
}

template <class Visit>
void MemoryStore::ForEachHeld(Visit visit) {
  const auto one = [&](Row& row) {
    if (!row.spilled && row.size > 0) visit(row.bytes, row.size, &row, nullptr);
  };
  if (!noting_) {
    slots_.ForEach([&](uint64_t, Row& row) {
      if (row.held) one(row);
    });
    for (auto& entry : stray_) one(entry.second);
  } else {
    // The places noted are walked in order, each once, and lie below the places not walked yet
    // (the rows apart are noted in order and unique, SpillRows), so each row is visited once, in
    // the table's order; a noted place removed or spilled since holds nothing to write.
    held_since_spill_.ForEach([&](uint64_t seq) {
      if (Row& row = slots_[seq]; row.held) one(row);
    });
    for (uint64_t seq = table_walked_; seq < slots_.size(); ++seq)
      if (Row& row = slots_[seq]; row.held) one(row);
    for (const uint64_t oid : apart_since_spill_.at)
      if (const auto it = stray_.find(oid); it != stray_.end()) one(it->second);
  }
  // The entries logged before the last spill point at no byte of the arena.
  for (size_t k = log_since_spill_; k < log_.size(); ++k) {
    Undo& undo = log_[k];
    if (undo.kind == Undo::Kind::Row && undo.existed && !undo.spilled && undo.size > 0)
      visit(undo.bytes, undo.size, nullptr, &undo);
  }
}

bool MemoryStore::SpillRows() {
  if (spill_failed_) return false;
  if (!spill_.IsOpen() && !spill_.Open(spill_path_)) {
    spill_failed_ = true;
    StopNoting();
    return false;
  }
  ReleaseUnreferenced();
  apart_since_spill_.Settle();
  // First every byte, written from where it lies in one sequential write of many pieces (rows
  // stored one after another lie one after another: they go as one piece); only once the file
  // holds them all do the rows point there.
  std::vector<std::string_view> pieces;
  pieces.reserve(SpillFile::kMaxPieces);
  uint64_t written = spill_end_;
  bool sound = true;
  const auto flush = [&] {
    if (sound && !pieces.empty()) sound = spill_.Write(written, pieces);
    for (const std::string_view piece : pieces) written += piece.size();
    pieces.clear();
  };
  size_t rows = 0;
  ForEachHeld([&](const char* bytes, uint32_t size, Row*, Undo*) {
    ++rows;
    if (!sound) return;
    if (!pieces.empty() && pieces.back().data() + pieces.back().size() == bytes) {
      pieces.back() = std::string_view(pieces.back().data(), pieces.back().size() + size);
      return;
    }
    if (pieces.size() == SpillFile::kMaxPieces) flush();
    pieces.emplace_back(bytes, size);
  });
  flush();
  if (!sound) {
    spill_.Cut(spill_end_);
    spill_failed_ = true;
    StopNoting();
    return false;
  }
  uint64_t at = spill_end_;
  // Each piece (never empty) counted in the pages it lies in, which the resize made room for.
  if (written > spill_end_) page_refs_.resize(((written - 1) >> kSpillPageBits) + 1, 0);
  ForEachHeld([&](const char*, uint32_t size, Row* row, Undo* undo) {
    if (row) {
      row_bytes_live_ -= size;
      row_bytes_spilled_ += size;
      row->at = at;
      row->spilled = true;
    } else {
      undo->spilled = true;
      undo->number = static_cast<int64_t>(at);
    }
    for (uint64_t page = at >> kSpillPageBits; page <= (at + size - 1) >> kSpillPageBits; ++page)
      ++page_refs_[page];
    at += size;
  });
  spill_end_ = at;
  apart_since_spill_.Clear();
  table_walked_ = slots_.size();
  held_since_spill_.Reset(table_walked_);
  log_since_spill_ = log_.size();
  ++spill_counts_.spills;
  ++g_spills;
  spill_counts_.rows += rows;
  spill_counts_.bytes = spill_end_;
  // Nothing points into the arena any more: it goes, but for the block being filled.
  row_bytes_.Clear();
  return true;
}

// Key rows.

int MemoryStore::CompareOther(const OtherRow& a, const OtherRow& b) {
  if (a.cls != b.cls) {
    const int rank_a = StorageRank(a.cls);
    const int rank_b = StorageRank(b.cls);
    if (rank_a != rank_b) return rank_a < rank_b ? -1 : 1;
  }
  if (a.cls == KeyValue::Class::Real) return ThreeWay(a.real, b.real);
  // Most texts differ within their first bytes.
  if (a.lead != b.lead) return a.lead < b.lead ? -1 : 1;
  if (a.size <= 8 && b.size <= 8) return ThreeWay(a.size, b.size);
  const int c = std::string_view(a.bytes, a.size).compare(std::string_view(b.bytes, b.size));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

MemoryStore::OtherRow MemoryStore::OtherOf(KeyValue::Class cls, double real, std::string_view bytes,
                                           uint64_t oid) {
  OtherRow row{cls, 0, {0}, nullptr, oid};
  if (cls == KeyValue::Class::Real) {
    row.real = real;
  } else {
    row.bytes = bytes.data();
    row.size = static_cast<uint32_t>(bytes.size());
    row.lead = 0;
    for (size_t k = 0; k < 8; ++k)
      row.lead = (row.lead << 8) | (k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0U);
  }
  return row;
}

template <class Visit>
void MemoryStore::VisitInOrder(const MemberRows& rows, Visit&& visit) {
  auto ints = rows.ints.Begin();
  auto others = rows.others.Begin();
  // Integers and reals by value (compared exactly), then by identifier; texts and blobs after.
  while (!ints.done()) {
    if (!others.done() && others->cls == KeyValue::Class::Real) {
      const int c = CompareIntegerReal(ints->value, others->real);
      if (c > 0 || (c == 0 && others->oid < ints->oid)) {
        visit(nullptr, &*others);
        others.Next();
        continue;
      }
    }
    visit(&*ints, nullptr);
    ints.Next();
  }
  for (; !others.done(); others.Next()) visit(nullptr, &*others);
}

MemoryStore::MemberRows& MemoryStore::RowsOf(int64_t mid) {
  // The map's entries are never removed, so the slots stay valid.
  RowsSlot& slot = rows_of_key_[(static_cast<uint64_t>(mid) * 0x9E3779B97F4A7C15U) >> 58];
  if (slot.mid == mid && slot.rows) return *slot.rows;
  MemberRows& rows = keys_[mid];
  slot = RowsSlot{mid, &rows};
  return rows;
}

void MemoryStore::InsertKey(MemberRows& rows, KeyValue::Class cls, int64_t number, const char* bytes,
                            uint32_t size, uint64_t oid) {
  if (cls == KeyValue::Class::Integer) {
    if (rows.ints.Insert(IntRow{number, oid})) ++key_count_;
    return;
  }
  if (rows.others.Insert(OtherOf(cls, std::bit_cast<double>(number), std::string_view(bytes, size), oid)))
    ++key_count_;
}

void MemoryStore::EraseKey(MemberRows& rows, KeyValue::Class cls, int64_t number, const char* bytes,
                           uint32_t size, uint64_t oid) {
  if (cls == KeyValue::Class::Integer) {
    if (rows.ints.Erase(IntRow{number, oid})) --key_count_;
    return;
  }
  if (rows.others.Erase(OtherOf(cls, std::bit_cast<double>(number), std::string_view(bytes, size), oid)))
    --key_count_;
}

// The integer a real equals exactly, if any.
bool MemoryStore::WholeOf(double d, int64_t& whole) {
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
  whole = static_cast<int64_t>(d);
  return CompareIntegerReal(whole, d) == 0;
}

void MemoryStore::AddKey(int64_t mid, const KeyValue& value, uint64_t oid) {
  AddKeyRow(RowsOf(mid), mid, ViewOf(value), oid);
}

void MemoryStore::RemoveKey(int64_t mid, const KeyValue& value, uint64_t oid) {
  RemoveKeyRow(mid, ViewOf(value), oid);
}

bool MemoryStore::ViewOfRow(const KeyRow& row, KeyView& view) {
  using K = pt::Value::Kind;
  switch (row.kind) {
    case K::Int:
    case K::Ref:
      view.cls = KeyValue::Class::Integer;
      view.i = row.i;
      return true;
    case K::Real:
      if (std::isnan(row.d)) return false;
      view.cls = KeyValue::Class::Real;
      view.d = row.d;
      return true;
    case K::Text:
      view.cls = KeyValue::Class::Blob;
      view.bytes = row.text;
      return true;
    default:
      return false;
  }
}

void MemoryStore::AddKey(const KeyRow& row, uint64_t oid) {
  KeyView view;
  if (ViewOfRow(row, view)) AddKeyRow(RowsOf(row.mid), row.mid, view, oid);
}

void MemoryStore::RemoveKey(const KeyRow& row, uint64_t oid) {
  KeyView view;
  if (ViewOfRow(row, view)) RemoveKeyRow(row.mid, view, oid);
}

void MemoryStore::LogKeyAdded(int64_t mid, KeyValue::Class cls, int64_t number, const char* bytes,
                              uint32_t size, uint64_t oid) {
  Undo undo;
  undo.kind = Undo::Kind::KeyAdded;
  undo.cls = cls;
  undo.id = mid;
  undo.oid = oid;
  undo.SetKeyValue(number, bytes);
  undo.size = size;
  Log(undo);
}

// An integer's row (references are most rows): the same row as a real equal to it, if held.
inline void MemoryStore::AddIntegerRow(MemberRows& rows, int64_t mid, int64_t i, uint64_t oid) {
  if (!rows.others.empty() && rows.others.Begin()->cls == KeyValue::Class::Real) {
    const double real = static_cast<double>(i);
    if (CompareIntegerReal(i, real) == 0 &&
        rows.others.Contains(OtherOf(KeyValue::Class::Real, real, {}, oid)))
      return;
  }
  if (!rows.ints.Insert(IntRow{i, oid})) return;
  ++key_count_;
  if (!Fresh(oid)) LogKeyAdded(mid, KeyValue::Class::Integer, i, nullptr, 0, oid);
}

void MemoryStore::AddKeyRow(MemberRows& rows, int64_t mid, const KeyView& value, uint64_t oid) {
  if (value.cls == KeyValue::Class::Integer) {
    AddIntegerRow(rows, mid, value.i, oid);
    return;
  }
  int64_t whole = 0;
  if (value.cls == KeyValue::Class::Real && !rows.ints.empty() && WholeOf(value.d, whole) &&
      rows.ints.Contains(IntRow{whole, oid}))
    return;
  OtherRow* kept = rows.others.Insert(OtherOf(value.cls, value.d, value.bytes, oid));
  if (!kept) return;
  // The text's bytes are kept by the store (and stay for an undo).
  if (value.cls != KeyValue::Class::Real) kept->bytes = texts_.Keep(value.bytes);
  ++key_count_;
  if (!Fresh(oid))
    LogKeyAdded(mid, value.cls, value.cls == KeyValue::Class::Real ? std::bit_cast<int64_t>(kept->real) : 0,
                kept->bytes, kept->size, oid);
}

void MemoryStore::AddKeys(const KeyList& rows, uint64_t oid) {
  // The rows of one member key go to the same table, found once for them all.
  MemberRows* held = nullptr;
  int64_t held_mid = 0;
  for (const KeyRow& row : rows) {
    if (!held || row.mid != held_mid) {
      held = &RowsOf(row.mid);
      held_mid = row.mid;
    }
    if (row.kind == pt::Value::Kind::Ref || row.kind == pt::Value::Kind::Int) {
      AddIntegerRow(*held, row.mid, row.i, oid);
      continue;
    }
    KeyView view;
    if (ViewOfRow(row, view)) AddKeyRow(*held, row.mid, view, oid);
  }
}

void MemoryStore::RemoveKeyRow(int64_t mid, const KeyView& value, uint64_t oid) {
  const auto found = keys_.find(mid);
  if (found == keys_.end()) return;
  MemberRows& rows = found->second;
  Undo undo;
  undo.kind = Undo::Kind::KeyRemoved;
  undo.id = mid;
  undo.oid = oid;
  // The row as stored: a number may be held as an integer or as a real equal to it.
  int64_t whole = 0;
  const bool as_integer = value.cls == KeyValue::Class::Integer ||
                          (value.cls == KeyValue::Class::Real && WholeOf(value.d, whole));
  if (value.cls == KeyValue::Class::Integer) whole = value.i;
  if (as_integer && rows.ints.Erase(IntRow{whole, oid})) {
    undo.cls = KeyValue::Class::Integer;
    undo.number = whole;
  } else {
    OtherRow wanted = OtherOf(value.cls, value.d, value.bytes, oid);
    if (value.cls == KeyValue::Class::Integer) {
      wanted = OtherOf(KeyValue::Class::Real, static_cast<double>(value.i), {}, oid);
      if (CompareIntegerReal(value.i, wanted.real) != 0) return;
    }
    OtherRow removed{};
    if (!rows.others.Erase(wanted, &removed)) return;
    undo.cls = removed.cls;
    undo.SetKeyValue(removed.cls == KeyValue::Class::Real ? std::bit_cast<int64_t>(removed.real) : 0,
                     removed.bytes);
    undo.size = removed.size;
  }
  --key_count_;
  if (!Fresh(oid)) Log(undo);
}

void MemoryStore::Lookup(int64_t mid, const KeyValue& value, std::vector<uint64_t>& out) const {
  const auto found = keys_.find(mid);
  if (found == keys_.end()) return;
  const MemberRows& rows = found->second;
  if (value.cls != KeyValue::Class::Integer && value.cls != KeyValue::Class::Real) {
    const OtherRow low = OtherOf(value.cls, value.d, value.bytes, 0);
    for (auto it = rows.others.LowerBound(low); !it.done() && CompareOther(*it, low) == 0; it.Next())
      out.push_back(it->oid);
    return;
  }
  // A number: the integers and the reals equal to it, merged by identifier.
  auto ints = rows.ints.Begin();
  bool any_int = false;
  if (value.cls == KeyValue::Class::Integer) {
    any_int = true;
    ints = rows.ints.LowerBound(IntRow{value.i, 0});
  }
  int64_t whole = value.i;
  if (value.cls == KeyValue::Class::Real && WholeOf(value.d, whole)) {
    any_int = true;
    ints = rows.ints.LowerBound(IntRow{whole, 0});
  }
  const auto int_matches = [&] { return any_int && !ints.done() && ints->value == whole; };
  const double real = value.cls == KeyValue::Class::Real ? value.d : static_cast<double>(value.i);
  auto reals = rows.others.Begin();
  bool any_real = false;
  if (!rows.others.empty() && rows.others.Begin()->cls == KeyValue::Class::Real) {
    reals = rows.others.LowerBound(OtherOf(KeyValue::Class::Real, real, {}, 0));
    any_real = true;
  }
  const auto real_matches = [&] {
    if (!any_real || reals.done() || reals->cls != KeyValue::Class::Real) return false;
    return value.cls == KeyValue::Class::Real ? reals->real == value.d
                                              : CompareIntegerReal(value.i, reals->real) == 0;
  };
  while (true) {
    const bool from_int = int_matches();
    const bool from_real = real_matches();
    if (!from_int && !from_real) break;
    if (from_int && (!from_real || ints->oid < reals->oid)) {
      out.push_back(ints->oid);
      ints.Next();
    } else {
      out.push_back(reals->oid);
      reals.Next();
    }
  }
}

void MemoryStore::LookupPrefix(int64_t mid, std::string_view prefix, std::vector<uint64_t>& out) const {
  const auto found = keys_.find(mid);
  if (found == keys_.end()) return;
  const OtherRow low = OtherOf(KeyValue::Class::Blob, 0, prefix, 0);
  for (auto it = found->second.others.LowerBound(low);
       !it.done() && std::string_view(it->bytes, it->size).starts_with(prefix); it.Next())
    out.push_back(it->oid);
}

void MemoryStore::ScanKey(int64_t mid, std::vector<uint64_t>& out) const {
  const auto found = keys_.find(mid);
  if (found == keys_.end()) return;
  VisitInOrder(found->second,
               [&](const IntRow* i, const OtherRow* o) { out.push_back(i ? i->oid : o->oid); });
}

void MemoryStore::ScanKeys(const std::function<void(int64_t, const KeyValue&, uint64_t)>& visit) const {
  KeyValue integer;
  KeyValue other;  // its bytes' room serves every text
  for (const auto& entry : keys_) {
    const int64_t mid = entry.first;
    VisitInOrder(entry.second, [&](const IntRow* i, const OtherRow* o) {
      if (i) {
        integer.i = i->value;
        visit(mid, integer, i->oid);
        return;
      }
      other.cls = o->cls;
      if (o->cls == KeyValue::Class::Real)
        other.d = o->real;
      else
        other.bytes.assign(o->bytes, o->size);
      visit(mid, other, o->oid);
    });
  }
}

void MemoryStore::ClearKeys(int class_number) {
  const auto first = keys_.lower_bound(pt::MemberKeyId(class_number, 0));
  const auto end = keys_.upper_bound(pt::MemberKeyId(class_number, 255));
  for (auto found = first; found != end; ++found) {
    MemberRows& rows = found->second;
    if (rows.ints.empty() && rows.others.empty()) continue;
    Undo undo;
    undo.kind = Undo::Kind::KeyRemoved;
    undo.id = found->first;
    rows.ints.ForEach([&](const IntRow& row) {
      undo.cls = KeyValue::Class::Integer;
      undo.oid = row.oid;
      undo.number = row.value;
      if (!Fresh(row.oid)) Log(undo);
    });
    rows.others.ForEach([&](const OtherRow& row) {
      undo.cls = row.cls;
      undo.oid = row.oid;
      undo.SetKeyValue(row.cls == KeyValue::Class::Real ? std::bit_cast<int64_t>(row.real) : 0, row.bytes);
      undo.size = row.size;
      if (!Fresh(row.oid)) Log(undo);
    });
    key_count_ -= rows.ints.size() + rows.others.size();
    rows.ints.Clear();
    rows.others.Clear();
  }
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

// Deferred key rows.

void MemoryStore::DeferKeys() {
  deferring_ = true;
  // The classes held already keep their key rows as they are.
  const auto keep = [this](uint64_t oid) {
    const auto cls = static_cast<size_t>(oid >> kClassShift);
    if (cls >= built_.size()) built_.resize(cls + 1, 0);
    built_[cls] = 1;
  };
  slots_.ForEach([&](uint64_t seq, const Row& row) {
    if (row.held) keep(OidAt(row, seq));
  });
  for (const auto& [oid, row] : stray_) keep(oid);
  for (const auto& [mid, rows] : keys_) {
    rows.ints.ForEach([&](const IntRow& row) { keep(row.oid); });
    rows.others.ForEach([&](const OtherRow& row) { keep(row.oid); });
  }
}

void MemoryStore::DeferredClasses(std::vector<int>& out) const {
  if (!deferring_) return;
  const size_t from = out.size();
  for (const int cls : spanned_)
    if (!KeysKept(cls)) out.push_back(cls);
  for (const auto& [oid, row] : stray_)
    if (const auto cls = static_cast<int>(oid >> kClassShift); !KeysKept(cls)) out.push_back(cls);
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(from), out.end()), out.end());
}

void MemoryStore::MarkKeysBuilt(int class_number) {
  if (KeysKept(class_number)) return;
  const auto cls = static_cast<size_t>(class_number);
  if (cls >= built_.size()) built_.resize(cls + 1, 0);
  built_[cls] = 1;
  Undo undo;
  undo.kind = Undo::Kind::KeysBuilt;
  undo.id = class_number;
  Log(undo);
}

// Transactions.

void MemoryStore::Begin(int depth) {
  // Nothing can put back the rows the last outermost level replaced: their bytes go before the
  // next one makes more (not at its end, when nothing more may be written).
  if (depth == 0) {
    if (row_bytes_live_ > spill_threshold_) SpillRows();
    CompactIfWasteful();
  }
  levels_.resize(static_cast<size_t>(depth));
  levels_.push_back(Level{log_.size(), next_fresh_, 0, 0});
}

void MemoryStore::Commit(int depth) {
  if (static_cast<size_t>(depth) >= levels_.size()) return;
  size_t unlogged = 0;
  size_t derived = 0;
  for (size_t k = static_cast<size_t>(depth); k < levels_.size(); ++k) {
    unlogged += levels_[k].unlogged;
    derived += levels_[k].derived;
  }
  levels_.resize(static_cast<size_t>(depth));
  if (levels_.empty()) {
    ForgetLog();
  } else {
    levels_.back().unlogged += unlogged;
    levels_.back().derived += derived;
  }
}

// The room of a large log goes with the outermost level: one pass that changed much of what
// earlier ones wrote does not leave it to the next.
void MemoryStore::ForgetLog() {
  if (!page_refs_.empty())
    for (size_t k = 0; k < log_.size(); ++k) ReferUndo(log_[k], -1);
  log_.Clear(kKeptLogEntries);
  log_since_spill_ = 0;
}

// Removes the rows and key rows of every object whose sequence is `fresh` or beyond.
void MemoryStore::DropFresh(uint64_t fresh) {
  for (uint64_t seq = fresh; seq < slots_.size(); ++seq)
    if (slots_[seq].held) DropRow(OidAt(slots_[seq], seq));
  for (auto it = stray_.begin(); it != stray_.end();) {
    const auto next = std::next(it);
    if ((it->first & kSeqMask) >= fresh) DropRow(it->first);
    it = next;
  }
  for (auto& [mid, rows] : keys_) {
    key_count_ -= rows.ints.EraseIf([&](const IntRow& row) { return (row.oid & kSeqMask) >= fresh; });
    key_count_ -= rows.others.EraseIf([&](const OtherRow& row) { return (row.oid & kSeqMask) >= fresh; });
  }
}

void MemoryStore::Rollback(int depth) {
  if (static_cast<size_t>(depth) >= levels_.size()) return;
  const Level level = levels_[static_cast<size_t>(depth)];
  const size_t mark = level.log;
  while (log_.size() > mark) {
    const Undo& undo = log_.back();
    switch (undo.kind) {
      case Undo::Kind::Row:
        if (undo.existed)
          SetRow(static_cast<uint64_t>(undo.id), PlaceOf(static_cast<uint64_t>(undo.id), undo));
        else
          DropRow(static_cast<uint64_t>(undo.id));
        break;
      case Undo::Kind::KeyAdded:
        EraseKey(RowsOf(undo.id), undo.cls, undo.KeyNumber(), undo.KeyBytes(), undo.size, undo.oid);
        break;
      case Undo::Kind::KeyRemoved:
        InsertKey(RowsOf(undo.id), undo.cls, undo.KeyNumber(), undo.KeyBytes(), undo.size, undo.oid);
        break;
      case Undo::Kind::Class:
        if (undo.existed)
          classes_[static_cast<int>(undo.id)] = static_cast<int>(undo.number);
        else
          classes_.erase(static_cast<int>(undo.id));
        break;
      case Undo::Kind::KeysBuilt:
        built_[static_cast<size_t>(undo.id)] = 0;
        break;
    }
    ReferUndo(undo, -1);
    log_.pop_back();
  }
  log_since_spill_ = std::min(log_since_spill_, log_.size());
  bool unlogged = false;
  for (size_t k = static_cast<size_t>(depth); k < levels_.size(); ++k)
    unlogged = unlogged || levels_[k].unlogged > 0;
  if (unlogged) DropFresh(level.fresh);
  levels_.resize(static_cast<size_t>(depth));
  if (levels_.empty()) ForgetLog();
  changed_ = true;
}

bool MemoryStore::Uncommitted() const {
  if (levels_.empty()) return false;
  // Key rows built inside a level are what the rows imply: they are no write of their own.
  size_t changes = log_.size();
  size_t derived = 0;
  for (const Level& level : levels_) {
    changes += level.unlogged;
    derived += level.derived;
  }
  return changes > derived;
}

}  // namespace ptdb
