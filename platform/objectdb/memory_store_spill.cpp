// The scratch database's spill file: rows moved out of memory to a file once they weigh enough,
// read back through a window, and the file's blocks given back once nothing refers to them.
#include "platform/objectdb/memory_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/objectdb/classdef.h"

namespace ptdb {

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

}  // namespace ptdb
