// The working state of one open database: the file, the identity map (one instance per stored
// object), transactions and the change counters that keep extents live.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objectdb/lookup_tables.h"
#include "platform/objectdb/object.h"
#include "platform/objectdb/object_cache.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/sequence_runs.h"
#include "platform/objectdb/sqlite_file.h"

namespace ptdb {

struct Entry;  // one entry of a member that holds references (refs.h)

class Engine {
 public:
  Engine(PtBase* base, std::unique_ptr<File> file) : base_(base), file_(std::move(file)) {}
  ~Engine();

  File& file() { return *file_; }
  PtBase* base() const { return base_; }

  // Loads (or finds in memory) the object and adds a hold. Inline: most of the calls find it.
  [[gnu::always_inline]] int Load(uint64_t oid, PtObject*& object) {
    object = nullptr;
    if (PtObject* o = InMemory(oid)) {
      if (o->pt_state_.deleted) return pt::kNoSuchObject;
      ++o->pt_state_.holds;
      object = o;
      return pt::kOk;
    }
    return LoadStored(oid, object);
  }
  int Store(PtObject* object, int depth);
  int Delete(PtObject* object, int depth);
  int Refresh(PtObject* object);
  // Builds the record of an object in memory, or reads the stored one (kNoSuchObject).
  int GetRecord(uint64_t oid, Record& record);
  static Record BuildRecord(const PtObject& object);
  PtObject* InMemory(uint64_t oid) const {
    PtObject* const* found = map_.Find(oid);
    return found ? *found : nullptr;
  }
  void Forgotten(PtObject* object);  // the object is being destroyed

  int Begin();
  int Commit();
  int Abort();
  int AbortAll();
  int Depth() const { return static_cast<int>(levels_.size()); }
  // Goes up with every abort, failed store undone and reindex (PtBase::GetRestoreCount).
  uint64_t Epoch() const { return epoch_; }
  // Stores inside a transaction take no savepoint of their own (PtBase::UseScratchStorage).
  void SetScratch() { scratch_ = true; }
  bool Scratch() const { return scratch_; }

  // Change counter of the objects of a class (and its subclasses); changes with any abort too.
  uint64_t Generation(int class_number) const;
  // The same counter for the changes of which objects there are (made or deleted) alone: what
  // an extent in identifier order without a filter lists changes only with these.
  uint64_t MembersGeneration(int class_number) const;
  std::string Info(uint64_t oid) const;
  // Puts stored objects in the order an extent sorted by the key `mid` lists them (stored key
  // value, then identifier): an object without a row in that key is left out, one with several
  // rows appears once for each, one whose record cannot be read is left out.
  void OrderByKey(int64_t mid, std::vector<uint64_t>& oids);
  int Reindex();
  // Detaches every object in memory from this database (on close) and drops what it kept.
  void DetachAll();
  // The stored bytes of the objects this base let go of (a load of one reads no file).
  ObjectCache& Released() { return released_; }

 private:
  // Load of an object not in memory.
  int LoadStored(uint64_t oid, PtObject*& object);
  // What an abort of one transaction level restores: the objects it made (those given an
  // identifier inside it, their sequences noted in `made_` from the run `made` on) and the objects
  // of earlier levels it stored or deleted (by identifier, possibly more than once).
  struct TxLevel {
    size_t made = 0;
    std::vector<uint64_t> changed;
    size_t distinct = 0;  // how many of `changed` were left after its repeats were last removed
    bool failed = false;  // a store without its own savepoint failed inside it: only an abort remains
  };
  void NoteChanged(uint64_t oid);  // the object was stored or deleted inside the transaction
  // Whether the innermost level gave the object its identifier.
  bool MadeInLevel(uint64_t oid) const;
  // Writes one object of a store; `made_now` when the store gave it its identifier. `bumped` is
  // the class whose counters the store changed last (its next object of that class leaves them).
  // The classes whose counters a store's writes bumped last: for any change, and for an object
  // made.
  struct Bumped {
    const pt::ClassDef* changed = nullptr;
    const pt::ClassDef* made = nullptr;
  };
  int Write(PtObject* object, bool made_now, Bumped& bumped,
            std::vector<std::pair<PtObject*, ObjectState>>& undo);
  // The objects a store writes, each once, in the order they are first reached: a search along
  // them while they are few (most stores reach a handful), an open-addressing table once they
  // are many. Beside each, whether one of its entries held a new object when it was reached.
  class Reached {
   public:
    // False when the object was reached before.
    bool Add(PtObject* object) {
      if (objects.size() < kSearchedAlong) {
        for (const PtObject* o : objects)
          if (o == object) return false;
      } else {
        if (index_.empty())
          for (PtObject* o : objects) index_[o] = true;
        if (!index_.TryEmplace(object).second) return false;
      }
      objects.push_back(object);
      holds_pending.push_back(false);
      return true;
    }
    // Ready for the next store; what a store of exceptional size took is let go of.
    void Clear() {
      if (objects.capacity() > kKeptObjects) {
        objects = {};
        holds_pending = {};
      } else {
        objects.clear();
        holds_pending.clear();
      }
      if (pending.capacity() > kKeptObjects)
        pending = {};
      else
        pending.clear();
      deep = false;
      // A table's slots are cleared one by one: a large one is not kept for small stores.
      if (index_.size() > kKeptIndexed)
        index_ = {};
      else
        index_.Clear();
    }

    std::vector<PtObject*> objects;
    std::vector<uint8_t> holds_pending;
    // The entries that held new objects, object by object in the order reached (a store that
    // reached objects at depth 1 or more, `deep`, walks their entries again instead).
    std::vector<Entry*> pending;
    bool deep = false;
    // The opening of the base the store writes to, while it answers that base: an object linked to
    // it is the base's own without asking its link (most are).
    BaseLink own;
    bool own_open = false;
    bool OwnOpening(const BaseLink& link) const { return own_open && link.SameOpening(own); }

   private:
    static constexpr size_t kSearchedAlong = 16;
    static constexpr size_t kKeptObjects = 4096;
    static constexpr size_t kKeptIndexed = 256;
    FlatMap<PtObject*, bool> index_;
  };
  // What a store works in, kept for the next store (a store that begins while another is under
  // way, as an object given up at its end is destroyed, takes rooms of its own).
  struct StoreRooms {
    Reached reached;
    std::vector<std::pair<PtObject*, ObjectState>> undo;
    std::vector<PtObject*> fresh;     // objects given an identifier now
    std::vector<uint8_t> made_now;    // beside each object reached, whether it is one of them
    std::vector<PtObject*> released;  // the objects whose entry holds are given up
  };
  std::unique_ptr<StoreRooms> store_rooms_;
  int StoreIn(StoreRooms& rooms, PtObject* object, int depth);
  void Collect(PtObject* object, int depth, Reached& reached);
  [[gnu::noinline]] void CollectDeep(PtObject* object, int depth, size_t at, Reached& reached);
  // The key rows written for a stored object (read from its stored record after a load).
  int StoredKeys(ObjectState& st);
  // Changes the counters of the class (its definition, when the caller has it) and its bases; those
  // of the objects there are too when one was made or deleted (`members`).
  void Bump(int class_number, const pt::ClassDef* def = nullptr, bool members = true);
  // The counters of a class: of any change, of the objects there are.
  struct ClassChanges {
    uint64_t any = 0;
    uint64_t members = 0;
  };
  ClassChanges& Changes(int class_number) {
    // The table is never longer than the class numbers it counts.
    if (static_cast<unsigned>(class_number) < generation_.size()) return generation_[class_number];
    return ChangesBeyond(class_number);
  }
  ClassChanges& ChangesBeyond(int class_number);  // a class number beyond the table
  const ClassChanges* ChangesOf(int class_number) const;
  void RestoreAfterRollback(const std::vector<uint64_t>& oids);
  // The objects in memory that the level made, whose runs of `made_` begin at `from`.
  void MadeInMemory(size_t from, std::vector<PtObject*>& out);
  // Loads, before an abort's rollback, the objects made from the run `from` on that are no longer
  // in memory but are named by an entry of one that is (`made`, the ones in memory; or of one
  // loaded so), adding them to `loaded`.
  void LoadMadeNamedByMade(size_t from, const std::vector<PtObject*>& made, std::vector<PtObject*>& loaded);

  PtBase* base_;
  std::unique_ptr<File> file_;
  // One instance per stored object in memory, by identifier: a slot is the object's address alone,
  // its identifier read from the object (which a look-up that finds it touches next anyway).
  struct IdentifierOf {
    uint64_t operator()(const PtObject* object) const { return object->pt_state_.oid; }
  };
  SequenceTable<PtObject*, kSeqMask, IdentifierOf> map_;
  std::vector<TxLevel> levels_;
  // The sequences of the objects given an identifier while a transaction is open. The file hands
  // each sequence out once, beyond every one its rows hold, so a sequence names one object.
  SequenceRuns made_;
  // The change counters by class number (every store bumps a few: no hash for them), those of
  // numbers beyond the table apart.
  static constexpr int kCountedByNumber = 1 << 16;
  std::vector<ClassChanges> generation_;
  FlatMap<int, ClassChanges> generation_far_;
  uint64_t epoch_ = 0;
  FlatMap<int, bool> noted_classes_;  // the classes whose version the file has noted
  int last_noted_ = -1;               // of them, the class written last (-1: none)
  void ForgetNotedClasses() {
    noted_classes_.Clear();
    last_noted_ = -1;
  }
  bool scratch_ = false;
  // The bytes stored for an object, where known (valid until the rows change): on a scratch
  // database read in place from the rows it keeps in memory, elsewhere those its load kept. A
  // store that would write the same bytes again writes nothing.
  bool StoredBytes(uint64_t oid, std::string_view& bytes) const;
  // The same, on a scratch database, only when the bytes are at hand (not in the spill file beyond
  // the windows it read last).
  bool StoredBytesAtHand(uint64_t oid, std::string_view& bytes) const;
  // Outside a scratch database, the bytes a load read and checked, for objects in memory not
  // written since: an object let go of leaves them to released_ for its next load.
  FlatMap<uint64_t, KeptRecord> loaded_bytes_;
  ObjectCache released_;
  // The bytes of the object being loaded from the file, in a room kept for the next.
  static constexpr size_t kReadRoomKept = size_t{64} << 10;
  std::string read_room_;
  // The bytes of the object being written, in a room kept for the next.
  std::string write_room_;
};

// The bytes of the records every engine has written so far (pt::testing::RecordBytesWritten).
size_t RecordBytesWrittenSoFar();

}  // namespace ptdb
