// The working state of one open database: the file, the identity map (one instance per stored
// object), transactions and the change counters that keep extents live.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
  // What an abort of one transaction level restores: the objects stored or deleted inside it
  // (by identifier) and, among them, those first stored inside it.
  struct TxLevel {
    std::unordered_set<uint64_t> changed;
    std::unordered_set<uint64_t> created;
    bool failed = false;  // a store without its own savepoint failed inside it: only an abort remains
  };
  void NoteChanged(uint64_t oid);  // the object was stored or deleted inside the transaction
  int Write(PtObject* object, std::vector<std::pair<PtObject*, ObjectState>>& undo);
  void Collect(PtObject* object, int depth, std::vector<PtObject*>& out, std::unordered_set<PtObject*>& seen);
  std::vector<std::pair<int64_t, pt::Value>> Keys(const PtObject& object) const;
  // The key rows written for a stored object (read from its stored record after a load).
  int StoredKeys(ObjectState& st);
  void Bump(int class_number);
  void RestoreAfterRollback(const TxLevel& level);

  PtBase* base_;
  std::unique_ptr<File> file_;
  std::unordered_map<uint64_t, PtObject*> map_;
  std::vector<TxLevel> levels_;
  std::unordered_map<int, uint64_t> generation_;
  uint64_t epoch_ = 0;
  std::unordered_set<int> noted_classes_;
  bool scratch_ = false;
  // The bytes stored for objects in memory (by identifier), where known, with their layout when a
  // load checked them: a store that would write the same bytes again writes nothing, and an object
  // let go of leaves them to released_. Unknown bytes only cost a write or a read.
  std::unordered_map<uint64_t, KeptRecord> stored_bytes_;
  void KeepStoredBytes(uint64_t oid, std::string bytes);
  const std::string* StoredBytes(uint64_t oid) const;
  ObjectCache released_;
};

}  // namespace ptdb
