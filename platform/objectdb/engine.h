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
#include "platform/objectdb/sqlite_file.h"

namespace ptdb {

class Engine {
 public:
  Engine(PtBase* base, std::unique_ptr<File> file) : base_(base), file_(std::move(file)) {}
  ~Engine();

  File& file() { return *file_; }
  PtBase* base() const { return base_; }

  // Loads (or finds in memory) the object and adds a hold.
  int Load(uint64_t oid, PtObject*& object);
  int Store(PtObject* object, int depth);
  int Delete(PtObject* object, int depth);
  int Refresh(PtObject* object);
  // Builds the record of an object in memory, or reads the stored one (kNoSuchObject).
  int GetRecord(uint64_t oid, Record& record);
  static Record BuildRecord(const PtObject& object);
  PtObject* InMemory(uint64_t oid) const;
  void Forgotten(PtObject* object);  // the object is being destroyed

  int Begin();
  int Commit();
  int Abort();
  int AbortAll();
  int Depth() const { return static_cast<int>(levels_.size()); }
  // Stores inside a transaction take no savepoint of their own (PtBase::UseScratchStorage).
  void SetScratch() { scratch_ = true; }
  bool Scratch() const { return scratch_; }

  // Change counter of the objects of a class (and its subclasses); changes with any abort too.
  uint64_t Generation(int class_number) const;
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
  // What an abort of one transaction level restores: the objects it made (those given an
  // identifier inside it, listed in `made_` from `made`) and the objects of earlier levels it
  // stored or deleted (by identifier, possibly more than once).
  struct TxLevel {
    size_t made = 0;
    std::vector<uint64_t> changed;
    size_t distinct = 0;  // how many of `changed` were left after its repeats were last removed
    bool failed = false;  // a store without its own savepoint failed inside it: only an abort remains
  };
  void NoteChanged(uint64_t oid);  // the object was stored or deleted inside the transaction
  // Whether the innermost level gave the object its identifier.
  bool MadeInLevel(uint64_t oid) const;
  int Write(PtObject* object, std::vector<std::pair<PtObject*, ObjectState>>& undo);
  // The objects a store writes, each once, in the order they are first reached: a search along
  // them while they are few (most stores reach a handful), an open-addressing table once they
  // are many.
  class Reached {
   public:
    Reached() { objects.reserve(kSearchedAlong / 2); }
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
      return true;
    }

    std::vector<PtObject*> objects;

   private:
    static constexpr size_t kSearchedAlong = 16;
    FlatMap<PtObject*, bool> index_;
  };
  void Collect(PtObject* object, int depth, Reached& reached);
  // The key rows written for a stored object (read from its stored record after a load).
  int StoredKeys(ObjectState& st);
  // Changes the counters of the class (its definition, when the caller has it) and its bases.
  void Bump(int class_number, const pt::ClassDef* def = nullptr);
  uint64_t& Changes(int class_number);
  void RestoreAfterRollback(const std::vector<uint64_t>& oids);

  PtBase* base_;
  std::unique_ptr<File> file_;
  // One instance per stored object in memory, by identifier.
  SequenceTable<PtObject*, kSeqMask> map_;
  std::vector<TxLevel> levels_;
  // The objects given an identifier while a transaction is open, in the order of their sequences.
  std::vector<uint64_t> made_;
  // The change counters by class number (every store bumps a few: no hash for them), those of
  // numbers beyond the table apart.
  static constexpr int kCountedByNumber = 1 << 16;
  std::vector<uint64_t> generation_;
  FlatMap<int, uint64_t> generation_far_;
  uint64_t epoch_ = 0;
  FlatMap<int, bool> noted_classes_;  // the classes whose version the file has noted
  bool scratch_ = false;
  // The bytes stored for an object, where known (valid until the rows change): on a scratch
  // database read in place from the rows it keeps in memory, elsewhere those its load kept. A
  // store that would write the same bytes again writes nothing.
  bool StoredBytes(uint64_t oid, std::string_view& bytes) const;
  // Outside a scratch database, the bytes a load read and checked, for objects in memory not
  // written since: an object let go of leaves them to released_ for its next load.
  FlatMap<uint64_t, KeptRecord> loaded_bytes_;
  ObjectCache released_;
  // The bytes of the object being loaded from the file, in a room kept for the next.
  static constexpr size_t kReadRoomKept = size_t{64} << 10;
  std::string read_room_;
};

}  // namespace ptdb
