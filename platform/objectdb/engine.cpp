// Identity map, loading, storing, deleting and transactions of one open database.
#include "platform/objectdb/engine.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/objectdb/base.h"
#include "platform/objectdb/record_keys.h"
#include "platform/objectdb/record_load.h"
#include "platform/objectdb/record_members.h"
#include "platform/objectdb/ref_members.h"
#include "platform/objectdb/refs.h"
#include "platform/objectdb/sets.h"
#include "platform/objectdb/unstored_group.h"

namespace ptdb {
namespace {
size_t g_record_bytes_written = 0;
}  // namespace

size_t RecordBytesWrittenSoFar() { return g_record_bytes_written; }

Engine::~Engine() { DetachAll(); }

void Engine::DetachAll() {
  map_.ForEach([](uint64_t, PtObject* object) { object->pt_state_.base = nullptr; });
  map_.Clear();
  loaded_bytes_.Clear();
  released_.Clear();
}

bool Engine::StoredBytes(uint64_t oid, std::string_view& bytes) const {
  if (scratch_) return file_->RowInMemory(oid, bytes);
  const KeptRecord* kept = loaded_bytes_.Find(oid);
  if (!kept) return false;
  bytes = kept->Record();
  return true;
}

bool Engine::StoredBytesAtHand(uint64_t oid, std::string_view& bytes) const {
  if (scratch_) return file_->RowAtHand(oid, bytes);
  return StoredBytes(oid, bytes);
}

void Engine::Forgotten(PtObject* object) {
  const uint64_t oid = object->pt_state_.oid;
  if (!map_.EraseIf(oid, [object](PtObject* in_map) { return in_map == object; })) return;
  if (loaded_bytes_.empty()) return;
  KeptRecord* kept = loaded_bytes_.Find(oid);
  if (!kept) return;
  // The bytes its load read and checked stay at hand for its next load (it has not been written
  // since: a write drops them); a deleted object has nothing stored. Only a base open for writing
  // holds the file alone: another process may write one open for reading.
  if (file_->writable() && object->pt_state_.stored && !object->pt_state_.deleted)
    released_.Put(oid, std::move(*kept));
  loaded_bytes_.Erase(oid);
}

bool Engine::MadeInLevel(uint64_t oid) const { return made_.Contains(oid & kSeqMask, levels_.back().made); }

// An object the level made needs no entry: its abort finds it among the objects made since the
// level began.
void Engine::NoteChanged(uint64_t oid) {
  if (levels_.empty() || MadeInLevel(oid)) return;
  TxLevel& level = levels_.back();
  level.changed.push_back(oid);
  // An object stored again and again inside one level is listed once for each store: the repeats
  // go whenever the list has doubled since. The part left then is sorted already: only what came
  // after it is sorted, and the two merged.
  if (level.changed.size() >= 2 * level.distinct + 64) {
    std::vector<uint64_t>& changed = level.changed;
    const auto sorted_end = changed.begin() + static_cast<std::ptrdiff_t>(level.distinct);
    std::sort(sorted_end, changed.end());
    std::inplace_merge(changed.begin(), sorted_end, changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    level.distinct = changed.size();
  }
}

const Engine::ClassChanges* Engine::ChangesOf(int class_number) const {
  if (class_number >= 0 && class_number < kCountedByNumber)
    return static_cast<size_t>(class_number) < generation_.size() ? &generation_[class_number] : nullptr;
  return generation_far_.Find(class_number);
}

uint64_t Engine::Generation(int class_number) const {
  const ClassChanges* changes = ChangesOf(class_number);
  return (changes ? changes->any : 0) + (epoch_ << 32);
}

uint64_t Engine::MembersGeneration(int class_number) const {
  const ClassChanges* changes = ChangesOf(class_number);
  return (changes ? changes->members : 0) + (epoch_ << 32);
}

Engine::ClassChanges& Engine::ChangesBeyond(int class_number) {
  if (class_number < 0 || class_number >= kCountedByNumber) return generation_far_[class_number];
  const auto at = static_cast<size_t>(class_number);
  if (at >= generation_.size()) generation_.resize(at + 1);
  return generation_[at];
}

void Engine::Bump(int class_number, const pt::ClassDef* def, bool members) {
  const uint64_t joined = members ? 1 : 0;
  auto bump = [joined](ClassChanges& changes) {
    ++changes.any;
    changes.members += joined;
  };
  bump(Changes(0));  // the extent of PtObject holds every class
  if (!def) def = pt::FindClass(class_number);
  if (def) {
    for (const pt::ClassDef* c : def->Chain()) bump(Changes(c->number));
  } else {
    bump(Changes(class_number));
  }
}

std::string Engine::Info(uint64_t oid) const {
  return file_->DbidOf(oid & kSeqMask) + "-" + std::to_string(oid >> kClassShift) + "-" +
         std::to_string(oid & kSeqMask);
}

Record Engine::BuildRecord(const PtObject& object) {
  Record record;
  for (const pt::ClassDef* c : object.GetClassDef().Chain()) {
    Level level;
    level.class_number = c->number;
    level.version = c->version;
    level.members.reserve(c->members.size());
    for (const auto& m : c->members) level.members.push_back(m.get(object));
    record.levels.push_back(std::move(level));
  }
  return record;
}

int Engine::GetRecord(uint64_t oid, Record& record) {
  if (PtObject* o = InMemory(oid)) {
    if (o->pt_state_.deleted) return pt::kNoSuchObject;
    record = BuildRecord(*o);
    return pt::kOk;
  }
  std::string data;
  int status = pt::kOk;
  if (!file_->Get(oid, data, status)) return status != pt::kOk ? status : pt::kNoSuchObject;
  return Decode(data, record) ? pt::kOk : pt::kDamaged;
}

int Engine::LoadStored(uint64_t oid, PtObject*& object) {
  const pt::ClassDef* def = pt::FindClass(static_cast<int>(oid >> kClassShift));
  // A scratch base holds its rows in memory already; one open for reading hands nothing to the
  // cache (another process may write the file).
  const bool keep = !scratch_ && file_->writable();
  KeptRecord kept;
  RecordLevels levels;
  PtObject* o = nullptr;
  // The stored values go straight into the members; lists of references stay in their stored
  // bytes (copied) until the object reads them.
  if (released_.Take(oid, kept)) {
    // The bytes of an object let go of since its last load are still what is stored, checked
    // then when their layout came with them.
    if (!kept.Checked() || !levels.Unpack(kept.Packed())) {
      kept.bytes.resize(kept.size);
      if (!levels.Check(kept.Record())) return pt::kDamaged;
    }
    if (const int s = ReadCheckedObject(kept.Record(), levels, def, base_, o); s != pt::kOk) return s;
  } else {
    // Read in place from the row a scratch base holds in memory (readable until the store's next
    // read or change, and reading the members touches no row: see CheckAndReadObject), else into a
    // room kept between loads; checked as the members read it. Only bytes that are kept take a
    // room of their own, their layout packed after them.
    std::string_view bytes;
    if (!file_->RowInMemory(oid, bytes)) {
      int status = pt::kOk;
      if (!file_->Get(oid, read_room_, status)) return status != pt::kOk ? status : pt::kNoSuchObject;
      bytes = read_room_;
    }
    if (const int s = CheckAndReadObject(bytes, def, base_, o, levels); s != pt::kOk) return s;
    if (keep) {
      kept.bytes.reserve(bytes.size() + levels.PackedSize());
      kept.bytes.assign(bytes);
      kept.size = kept.bytes.size();
      levels.Pack(kept.bytes, kept.size);
    }
    // A room grown by a record of exceptional size does not stay that large.
    if (read_room_.capacity() > kReadRoomKept) read_room_ = std::string();
  }
  o->pt_state_.base = base_;
  o->pt_state_.oid = oid;
  o->pt_state_.holds = 1;
  o->pt_state_.stored = true;
  // Most loaded objects are never written or deleted: their key rows are read only when needed.
  o->pt_state_.keys_known = false;
  map_.Set(oid, o);
  if (keep) loaded_bytes_[oid] = std::move(kept);
  o->Activate();
  object = o;
  return pt::kOk;
}

void Engine::Collect(PtObject* object, int depth, Reached& reached) {
  if (!reached.Add(object)) return;
  const size_t at = reached.objects.size() - 1;
  if (depth == 0) {
    // Only entries that hold new objects lead anywhere (a list still in the bytes a load left
    // holds none, and stays unread). They are listed first, then followed in their order: the
    // objects are reached as when each is followed at once, and the list, object after object,
    // is what the store resolves after its writes.
    std::vector<Entry*>& pending = reached.pending;
    const size_t from = pending.size();
    ForEachRefHolder(*object, [&](pt::RefHolder& holder) {
      if (!holder.HoldsPending()) return;
      for (Entry& e : holder.AllEntries())
        if (e.Holds()) pending.push_back(&e);
    });
    const size_t to = pending.size();
    if (from == to) return;
    reached.holds_pending[at] = 1;
    for (size_t k = from; k < to; ++k) {
      PtObject* p = pending[k]->pending();
      // An object of another base, or one detached by its base's closing, is never written here.
      if (!reached.OwnOpening(p->pt_state_.base)) {
        PtBase* own = p->pt_state_.base;
        if ((own || p->pt_state_.oid != 0) && own != base_) continue;
      }
      // The object the store began with is reached already (a list's items name their owner).
      if (!p->pt_state_.stored && p != reached.objects.front()) Collect(p, 0, reached);
    }
    return;
  }
  CollectDeep(object, depth, at, reached);
}

// Deeper, every entry leads on, each followed at once. Apart from the common case above, whose
// walk of the entries stays as tight as it is.
void Engine::CollectDeep(PtObject* object, int depth, size_t at, Reached& reached) {
  reached.deep = true;
  ForEachRefHolder(*object, [&](pt::RefHolder& holder) {
    for (Entry& e : holder.AllEntries()) {
      if (PtObject* p = e.pending()) {
        reached.holds_pending[at] = 1;
        PtBase* own = p->pt_state_.base;
        if ((own || p->pt_state_.oid != 0) && own != base_) continue;
        Collect(p, depth >= 3 ? 3 : depth - 1, reached);
      } else if (e.oid()) {
        PtObject* p = InMemory(e.oid());
        if (p && !p->pt_state_.deleted) Collect(p, depth >= 3 ? 3 : depth - 1, reached);
      }
    }
  });
}

int Engine::StoredKeys(ObjectState& st) {
  if (st.keys_known) return pt::kOk;
  st.keys.clear();
  if (st.stored) {
    std::string data;
    int status = pt::kOk;
    std::string_view bytes;
    if (!StoredBytes(st.oid, bytes)) {
      if (!file_->Get(st.oid, data, status)) return status != pt::kOk ? status : pt::kNoSuchObject;
      bytes = data;
    }
    if (!KeysOfStored(bytes, st.keys)) return pt::kDamaged;
  }
  st.keys_known = true;
  return pt::kOk;
}

int Engine::Write(PtObject* object, bool made_now, Bumped& bumped,
                  std::vector<std::pair<PtObject*, ObjectState>>& undo) {
  ObjectState& st = object->pt_state_;
  // The bytes are written into a room the engine keeps, compared with the stored row in place and
  // copied once, into the rows.
  StoredOut out(write_room_);
  EncodeObject(*object, out);
  const std::string_view data = out.Written();
  // A row the spill file holds beyond the windows it read last is not read for the comparison:
  // nearly every such row differs (the ten-times run: 1 577 of 150 857 unchanged), and reading them
  // took half the file's reads. The object is written again then, as a changed one.
  if (st.stored && !st.deleted) {
    if (std::string_view kept; StoredBytesAtHand(st.oid, kept) && kept == data) {
      // The bytes stored already: the row and its key rows stay as they are. An abort of the
      // level still restores the object, as after any store inside it.
      NoteChanged(st.oid);
      return pt::kOk;
    }
  }
  const int cls = static_cast<int>(st.oid >> kClassShift);
  // A class whose key rows are not kept yet (a scratch database's) takes the bytes alone.
  const bool keys_kept = file_->KeysKept(cls);
  if (keys_kept)
    if (const int s = StoredKeys(st); s != pt::kOk) return s;
  // Bytes a load kept are no longer sure to be what is stored once the object is written.
  if (!loaded_bytes_.empty()) loaded_bytes_.Erase(st.oid);
  if (const int s = file_->Put(st.oid, data); s != pt::kOk) return s;
  g_record_bytes_written += data.size();
  // A room grown by a record of exceptional size does not stay that large.
  if (write_room_.capacity() > kReadRoomKept) write_room_ = std::string();
  KeyList keys;
  if (keys_kept) KeysOf(*object, keys);
  const KeyList& old = st.keys;
  // Without key rows the store is taken as one that changed them: the class's extents follow it.
  bool changed = !keys_kept;
  if (!keys_kept) {
    // No rows: they are built from the stored bytes when the class's key rows are first needed.
  } else if (old.empty()) {
    // A new object, or one that had no rows: every row is added.
    changed = !keys.empty();
    if (changed)
      if (const int s = file_->AddKeys(keys, st.oid); s != pt::kOk) return s;
  } else {
    // Sorted merge of the old and new key rows.
    size_t i = 0, j = 0;
    while (i < old.size() || j < keys.size()) {
      int s = pt::kOk;
      const int c = i == old.size() ? 1 : j == keys.size() ? -1 : CompareKeyRows(old[i], keys[j]);
      if (c < 0) {
        s = file_->RemoveKey(old[i], st.oid);
        ++i;
        changed = true;
      } else if (c > 0) {
        s = file_->AddKey(keys[j], st.oid);
        ++j;
        changed = true;
      } else {
        ++i;
        ++j;
      }
      if (s != pt::kOk) return s;
    }
  }
  // The objects of a store are mostly of the class written before.
  if (cls != last_noted_) {
    if (!noted_classes_.Find(cls)) {
      if (const int s = file_->NoteClass(cls, object->GetClassDef().version); s != pt::kOk) return s;
      noted_classes_[cls] = true;
    }
    last_noted_ = cls;
  }
  const bool is_new = !st.stored;
  // The rows are kept for the object's next write without the room their list grew by: objects
  // the caller holds (a run's chapters, each with a row for every entry of its lists) keep them
  // until then.
  if (keys.capacity() > keys.size()) keys.shrink_to_fit();
  // The state before the write goes to the undo list, its key rows moved rather than copied. An
  // object the store gave its identifier needs none: a failed store makes it new again whole.
  if (made_now) {
    st.keys = std::move(keys);
  } else {
    KeyList old_keys = std::move(st.keys);
    undo.emplace_back(object, st);
    undo.back().second.keys = std::move(old_keys);
    st.keys = std::move(keys);
  }
  // Rows not kept are read from the stored bytes when needed (the class's may be built by then).
  st.keys_known = keys_kept;
  st.stored = true;
  st.deleted = false;
  // A stored object is in the map since its load or its first store.
  if (is_new) map_.Set(st.oid, object);
  // The counters only tell that the class's objects changed: a run of writes of one class in a
  // store bumps it once (nothing reads them while a store writes, and only their equality).
  if (is_new || changed) {
    const pt::ClassDef& def = object->GetClassDef();
    if (is_new ? &def != bumped.made : &def != bumped.changed) {
      Bump(cls, &def, is_new);
      bumped.changed = &def;
      if (is_new) bumped.made = &def;
    }
  }
  // An object the store gave its identifier is, inside a transaction, among the objects made
  // since the innermost level began.
  if (!made_now) NoteChanged(st.oid);
  return pt::kOk;
}

namespace {
// Empties a store's list for the next store; one grown by a store of exceptional size goes.
template <class T>
void ClearStoreRoom(std::vector<T>& room) {
  constexpr size_t kKept = 4096;
  if (room.capacity() > kKept)
    room = std::vector<T>();
  else
    room.clear();
}
}  // namespace

int Engine::Store(PtObject* object, int depth) {
  if (!file_->writable()) return pt::kReadOnly;
  std::unique_ptr<StoreRooms> rooms = std::move(store_rooms_);
  if (!rooms) rooms = std::make_unique<StoreRooms>();
  const int status = StoreIn(*rooms, object, depth);
  rooms->reached.Clear();
  ClearStoreRoom(rooms->undo);
  ClearStoreRoom(rooms->fresh);
  ClearStoreRoom(rooms->made_now);
  ClearStoreRoom(rooms->released);
  if (!store_rooms_) store_rooms_ = std::move(rooms);
  return status;
}

int Engine::StoreIn(StoreRooms& rooms, PtObject* object, int depth) {
  Reached& reached = rooms.reached;
  const BaseLink own(base_);  // this opening of the base, for the new objects
  reached.own = own;
  reached.own_open = base_ && own.get() == base_;
  Collect(object, depth, reached);
  const std::vector<PtObject*>& objects = reached.objects;

  const int sql_depth = static_cast<int>(levels_.size());
  // A scratch database's store inside a transaction writes without a savepoint: opening and
  // releasing one, and copying every page it touches aside for its rollback, cost as much as the
  // writes themselves.
  const bool own_savepoint = !(scratch_ && sql_depth > 0);
  if (own_savepoint)
    if (const int s = file_->Begin(sql_depth); s != pt::kOk) return s;
  std::vector<std::pair<PtObject*, ObjectState>>& undo = rooms.undo;
  undo.reserve(objects.size());
  std::vector<PtObject*>& fresh = rooms.fresh;  // objects given an identifier now
  const SequenceRuns::Mark made_before = made_.Now();
  int status = pt::kOk;
  std::vector<uint8_t>& made_now = rooms.made_now;
  made_now.assign(objects.size(), 0);
  for (size_t k = 0; k < objects.size(); ++k) {
    PtObject* o = objects[k];
    if (!o->pt_state_.base) o->pt_state_.base = own;
    if (o->pt_state_.oid != 0) continue;
    uint64_t seq = 0;
    status = file_->NextSequence(seq);
    if (status != pt::kOk) break;
    o->pt_state_.oid = (uint64_t(o->GetClassDef().number) << kClassShift) | seq;
    fresh.push_back(o);
    made_now[k] = 1;
    if (!levels_.empty()) made_.Add(seq, levels_.back().made);
  }
  Bumped bumped;
  for (size_t k = 0; status == pt::kOk && k < objects.size(); ++k)
    status = Write(objects[k], made_now[k] != 0, bumped, undo);
  if (status == pt::kOk && own_savepoint) status = file_->Commit(sql_depth);
  if (status != pt::kOk) {
    if (own_savepoint)
      file_->Rollback(sql_depth);
    else
      levels_.back().failed = true;  // what it wrote goes with the transaction's abort
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
      if (!it->second.stored) map_.Erase(it->first->pt_state_.oid);
      it->first->pt_state_ = it->second;
      if (it->second.stored) map_.Set(it->second.oid, it->first);
    }
    made_.Truncate(made_before);
    // The objects given an identifier now are new again, as they were (they had no key rows).
    for (PtObject* o : fresh) {
      map_.Erase(o->pt_state_.oid);
      o->pt_state_.oid = 0;
      o->pt_state_.stored = false;
      o->pt_state_.deleted = false;
      o->pt_state_.keys.clear();
      o->pt_state_.keys_known = true;
    }
    ForgetNotedClasses();
    ++epoch_;
    return status;
  }
  // Entries that held new objects now refer to them by identifier; their holds go last, since
  // giving one up may destroy an object of this store. Only the objects whose entries held one
  // when the store reached them are looked at again.
  std::vector<PtObject*>& released = rooms.released;
  const auto resolve = [&released, &reached](Entry& e) {
    PtObject* p = e.pending();
    if (p && p->IsStored()) {
      e.SetOid(p->pt_state_.oid);
      // The link to its base's opening (none once that base closed); this base's is open.
      const BaseLink& link = p->pt_state_.base;
      e.SetBase(reached.OwnOpening(link) || link.get() ? link : BaseLink());
      released.push_back(p);
    }
  };
  if (!reached.deep) {
    for (Entry* e : reached.pending) resolve(*e);
  } else {
    for (size_t k = 0; k < objects.size(); ++k) {
      if (!reached.holds_pending[k]) continue;
      ForEachRefHolder(*objects[k], [&](pt::RefHolder& holder) {
        if (!holder.HoldsPending()) return;
        for (Entry& e : holder.AllEntries()) resolve(e);
      });
    }
  }
  // The entries that held one object come one after another (a measurement's lines each name
  // it): their holds go together.
  for (size_t k = 0; k < released.size();) {
    size_t run = k + 1;
    while (run < released.size() && released[run] == released[k]) ++run;
    ReleaseFromEntries(released[k], static_cast<int>(run - k));
    k = run;
  }
  return pt::kOk;
}

int Engine::Delete(PtObject* object, int depth) {
  ObjectState& st = object->pt_state_;
  if (!st.stored || st.deleted) return pt::kNoSuchObject;
  if (!file_->writable()) return pt::kReadOnly;
  // The objects of its object lists go with it at depth 1 and more.
  std::vector<PtObject*> owned;
  if (depth > 0) {
    ForEachRefHolder(*object, [&](pt::RefHolder& holder) {
      auto* list = dynamic_cast<PtObjectSet*>(&holder);
      if (!list || dynamic_cast<PtOnDemandSet*>(&holder)) return;
      for (auto& e : list->Entries()) {
        PtObject* p = nullptr;
        if (e.oid() && Load(e.oid(), p) == pt::kOk) owned.push_back(p);
      }
    });
  }
  const int sql_depth = static_cast<int>(levels_.size());
  // A class whose key rows are not kept yet has none of the object's to remove.
  const bool keys_kept = file_->KeysKept(static_cast<int>(st.oid >> kClassShift));
  int status = keys_kept ? StoredKeys(st) : pt::kOk;
  if (status != pt::kOk) return status;
  status = file_->Begin(sql_depth);
  bool existed = false;
  if (status == pt::kOk) status = file_->Remove(st.oid, existed);
  for (size_t k = 0; keys_kept && status == pt::kOk && k < st.keys.size(); ++k)
    status = file_->RemoveKey(st.keys[k], st.oid);
  if (status == pt::kOk) status = file_->Commit(sql_depth);
  if (status != pt::kOk) file_->Rollback(sql_depth);
  if (status == pt::kOk) {
    st.stored = false;
    loaded_bytes_.Erase(st.oid);
    st.deleted = true;
    st.keys.clear();
    st.keys_known = true;
    NoteChanged(st.oid);
    Bump(static_cast<int>(st.oid >> kClassShift));
    if (!existed) status = pt::kNoSuchObject;
  }
  for (PtObject* p : owned) {
    if (status == pt::kOk && p != object) Delete(p, depth - 1);
    p->Forget();
  }
  return status;
}

int Engine::Refresh(PtObject* object) {
  loaded_bytes_.Erase(object->pt_state_.oid);
  ObjectState& st = object->pt_state_;
  if (!st.stored) return pt::kNoSuchObject;
  std::string data;
  int status = pt::kOk;
  if (!file_->Get(st.oid, data, status)) return status != pt::kOk ? status : pt::kNoSuchObject;
  Record record;
  if (!Decode(data, record) || !RecordFits(object->GetClassDef(), record)) return pt::kDamaged;
  ApplyRecord(*object, record, base_);
  st.keys = KeysOf(record);
  st.keys_known = true;
  object->Activate();
  return pt::kOk;
}

int Engine::Begin() {
  if (const int s = file_->Begin(static_cast<int>(levels_.size())); s != pt::kOk) return s;
  levels_.emplace_back().made = made_.Runs();
  return pt::kOk;
}

int Engine::Commit() {
  if (levels_.empty()) return pt::kNoTransaction;
  if (levels_.back().failed) {
    Abort();
    return pt::kWriteFailed;
  }
  if (const int s = file_->Commit(static_cast<int>(levels_.size()) - 1); s != pt::kOk) {
    Abort();
    return s;
  }
  TxLevel level = std::move(levels_.back());
  levels_.pop_back();
  if (levels_.empty())
    made_.Clear();
  else
    for (uint64_t oid : level.changed) NoteChanged(oid);  // those the outer level made need none
  return pt::kOk;
}

int Engine::Abort() {
  if (levels_.empty()) return pt::kNoTransaction;
  TxLevel level = std::move(levels_.back());
  levels_.pop_back();
  // An object the level made and that everything but the entries of other objects it made gave
  // up is gone from memory, and those entries name it by an identity the rollback takes away. It
  // is loaded while its row still exists, so that it comes back new with the others and those
  // entries reach it; the load's hold goes once they hold it again.
  std::vector<PtObject*> made;
  MadeInMemory(level.made, made);
  std::vector<PtObject*> brought_back;
  LoadMadeNamedByMade(level.made, made, brought_back);
  const int status = file_->Rollback(static_cast<int>(levels_.size()));
  // What the level stored for objects loaded or let go of meanwhile is no longer sure to be what
  // is stored.
  loaded_bytes_.Clear();
  released_.Clear();
  std::vector<uint64_t> touched = std::move(level.changed);
  for (const std::vector<PtObject*>* objects : {&made, &brought_back})
    for (const PtObject* o : *objects) touched.push_back(o->pt_state_.oid);
  made_.DropFrom(level.made);
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  RestoreAfterRollback(touched);
  ForgetNotedClasses();
  ++epoch_;
  for (PtObject* o : brought_back) o->Forget();
  return status;
}

void Engine::MadeInMemory(size_t from, std::vector<PtObject*>& out) {
  if (made_.Empty(from)) return;
  map_.ForEach([&](uint64_t oid, PtObject* o) {
    if (made_.Contains(oid & kSeqMask, from)) out.push_back(o);
  });
}

void Engine::LoadMadeNamedByMade(size_t from, const std::vector<PtObject*>& made,
                                 std::vector<PtObject*>& loaded) {
  if (made_.Empty(from)) return;
  const auto was_made = [&](uint64_t oid) { return made_.Contains(oid & kSeqMask, from); };
  std::vector<PtObject*> walk = made;
  while (!walk.empty()) {
    PtObject* o = walk.back();
    walk.pop_back();
    ForEachRefHolder(*o, [&](pt::RefHolder& holder) {
      for (Entry& e : holder.AllEntries()) {
        if (e.pending() || e.oid() == 0) continue;
        if (PtBase* named = e.base().get(); named && named != base_) continue;
        if (!was_made(e.oid()) || InMemory(e.oid())) continue;
        PtObject* p = nullptr;
        if (Load(e.oid(), p) != pt::kOk || !p) continue;
        loaded.push_back(p);
        walk.push_back(p);
      }
    });
  }
}

int Engine::AbortAll() {
  int status = pt::kOk;
  while (!levels_.empty()) status = Abort();
  return status;
}

// Only what the aborted level stored or deleted goes back to the stored state it had when the
// level began; an object it merely read, or changed without storing, keeps what it holds.
void Engine::RestoreAfterRollback(const std::vector<uint64_t>& oids) {
  std::unordered_map<uint64_t, PtObject*> made_new;  // by the identity they had
  for (uint64_t oid : oids) {
    PtObject* o = InMemory(oid);
    if (!o) continue;
    ObjectState& st = o->pt_state_;
    std::string data;
    int status = pt::kOk;
    if (!file_->Get(oid, data, status)) {
      if (status != pt::kOk) continue;  // unreadable now: left as it is
      // Made inside the aborted work: new again, in no database's map.
      map_.Erase(oid);
      made_new.emplace(oid, o);
      st.oid = 0;
      st.stored = false;
      st.deleted = false;
      st.keys.clear();
      st.keys_known = true;
      continue;
    }
    st.stored = true;
    st.deleted = false;
    Record record;
    if (!Decode(data, record)) continue;
    st.keys = KeysOf(record);
    st.keys_known = true;
    if (!RecordFits(o->GetClassDef(), record)) continue;
    ApplyRecord(*o, record, base_);
    o->Activate();
  }
  // Objects made new again name each other as they did before the store: by the object, with a
  // hold, not by an identity that no longer exists. A group that nobody else holds then goes with
  // its last outside hold.
  for (auto& [oid, o] : made_new)
    ForEachRefHolder(*o, [&](pt::RefHolder& holder) {
      for (Entry& e : holder.AllEntries()) {
        if (e.pending() || e.oid() == 0) continue;
        auto it = made_new.find(e.oid());
        if (it == made_new.end()) continue;
        e.SetPending(it->second);
        HoldFromEntry(it->second);
      }
    });
}

void Engine::OrderByKey(int64_t mid, std::vector<uint64_t>& oids) {
  std::sort(oids.begin(), oids.end());
  oids.erase(std::unique(oids.begin(), oids.end()), oids.end());
  std::vector<std::pair<pt::Value, uint64_t>> rows;
  auto add_rows = [&](const KeyList& keys, uint64_t oid) {
    for (const KeyRow& row : keys)
      if (row.mid == mid && !(row.kind == pt::Value::Kind::Real && std::isnan(row.d)))
        rows.emplace_back(KeyRowValue(row), oid);
  };
  for (uint64_t oid : oids) {
    if (PtObject* o = InMemory(oid); o && o->pt_state_.stored && StoredKeys(o->pt_state_) == pt::kOk) {
      add_rows(o->pt_state_.keys, oid);  // the rows written for it
      continue;
    }
    // A record that cannot be read is left out: the query would skip it anyway.
    std::string data;
    int status = pt::kOk;
    KeyList keys;
    if (file_->Get(oid, data, status) && KeysOfStored(data, keys)) add_rows(keys, oid);
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    const int c = KeyOrder(a.first, b.first);
    return c != 0 ? c < 0 : a.second < b.second;
  });
  oids.clear();
  for (const auto& row : rows) oids.push_back(row.second);
}

// Rebuilds the key rows of the classes this program registered from the stored records. Rows of
// classes it does not know (stored by a program that registered more) are kept as they are. A
// record that cannot be decoded refuses the rebuild (kDamaged) and nothing changes.
int Engine::Reindex() {
  if (!file_->writable()) return pt::kReadOnly;
  int status = file_->Begin(0);
  for (const pt::ClassDef* def : pt::ClassAndSubclasses(0))
    if (status == pt::kOk) status = file_->ClearKeys(def->number);
  if (status == pt::kOk) {
    const int scanned = file_->ScanAll([&](uint64_t oid, std::string_view data) {
      if (status != pt::kOk) return;
      KeyList keys;
      if (!KeysOfStored(data, keys)) {
        status = pt::kDamaged;
        return;
      }
      if (status == pt::kOk) status = file_->AddKeys(keys, oid);
    });
    if (status == pt::kOk) status = scanned;
  }
  if (status == pt::kOk)
    status = file_->Commit(0);
  else
    file_->Rollback(0);
  ++epoch_;
  return status;
}

}  // namespace ptdb
