// The scratch database's undo log: what each open transaction level changed, committed into the
// level below or rolled back.
#include "platform/objectdb/memory_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/objectdb/classdef.h"

namespace ptdb {

void MemoryStore::Log(const Undo& undo) {
  changed_ = true;
  if (!Logging()) return;
  log_.push_back(undo);
  ReferUndo(undo, 1);
  if (building_) ++levels_.back().derived;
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
