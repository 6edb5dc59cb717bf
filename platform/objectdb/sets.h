// Object sets: lists of objects and of lazy references (members of objects or transient), and
// class extents. Positions are 0-based; a set keeps a current position (-1 before the first).
// Seek modes: 0 from the start, 1 relative to the current position, 2 from the end (0 = last).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objectdb/refs.h"

class PtQuery;

class PtObjectSet : public pt::RefHolder {
 public:
  static constexpr bool kSingleReference = false;
  // A list of objects; set type 2 keeps order and allows repeats, 1 is a collection (same here).
  explicit PtObjectSet(PtBase* base = nullptr, int set_type = 2) : base_(base), set_type_(set_type) {}
  PtObjectSet(const PtObjectSet& other);
  PtObjectSet& operator=(const PtObjectSet& other);
  // Entries still in their stored bytes hold nothing, and an empty list has nothing to give up.
  ~PtObjectSet() override {
    if (!entries_.empty()) ReleaseEntries();
  }

  virtual int GetNum();
  // Loads the object at the position and holds it until Unget; moves the current position there.
  // kNoObjectThere outside the set; kNoSuchObject for an entry whose object was deleted (the
  // position still moves onto that entry, so Delete removes it).
  virtual int Get(PtObject*& object, int position = 0, int mode = 0, int lock = -1, int watch = -1);
  virtual int Unget(PtObject* object);
  virtual int Seek(int position, int mode = 0);
  // 0 and the set positioned on the object when present; kNoObjectThere otherwise.
  virtual int Find(const PtObject* object);
  int Find(const PtRef& ref);
  virtual int Append(PtObject* object, int count = 1);
  // Inserts before the current entry (at the start when there is none).
  virtual int Insert(PtObject* object, int count = 1);
  // Removes the current entry; the position moves to the entry before it.
  virtual int Delete(int count = 1);
  virtual int Clear();
  int GetCurrentPosition() const { return position_; }
  // Adds the matching objects to result (replaces this set's entries when result is this set),
  // in the query's order; kNothingFound when nothing matches.
  virtual int Query(PtQuery* query, PtObjectSet* result);
  PtBase* GetBase() const { return base_; }
  // The link to the base the list takes its entries' objects from, as it is (even once it lapsed).
  const ptdb::BaseLink& GetBaseLink() const { return base_; }
  void SetBaseLink(const ptdb::BaseLink& base) { base_ = base; }
  int GetSetType() const { return set_type_; }

  std::span<ptdb::Entry> AllEntries() override { return List(); }
  void AppendStoredIds(std::vector<uint64_t>& ids) const override;
  bool Unread() const override { return !stored_.empty(); }
  // Whether the list writes the empty list: no entries, nor stored bytes left to read.
  bool WritesEmptyList() const { return stored_.empty() && entries_.empty(); }
  bool HoldsPending() const override;
  // Appends the list's stored bytes: those a load left, while unread, else those of its entries.
  void EncodeStored(ptdb::StoredOut& out) const;
  pt::Value ToValue() const;
  void FromValue(const pt::Value& v, PtBase* base);
  // Takes the list's stored bytes as a load found them (one whole list value, already checked):
  // the entries are read from them on first use. Most loaded lists (an element's users) are never
  // read, and reading thousands of entries costs more than the rest of the load.
  void FromStoredList(std::string_view bytes, PtBase* base);

  // Identifiers or held objects of the entries (internal use of the database).
  std::vector<ptdb::Entry>& Entries() { return List(); }
  void AppendEntry(const ptdb::Entry& e);
  void ReplaceEntries(std::vector<ptdb::Entry> entries);

 protected:
  int Resolve(int position, int mode, int& index) const;
  virtual size_t Count() { return List().size(); }

  ptdb::BaseLink base_;
  int set_type_ = 2;
  int position_ = -1;

 private:
  // The entries, read first from the stored bytes when the list still holds them.
  std::vector<ptdb::Entry>& List() const {
    if (!stored_.empty()) ReadStoredList();
    return entries_;
  }
  void ReadStoredList() const;
  void ReleaseEntries();  // gives up the holds of the entries that hold new objects

  static constexpr size_t kFirstRoom = 4;
  mutable std::vector<ptdb::Entry> entries_;
  mutable std::string stored_;  // the stored list value not read yet; empty once read
};

// List of lazy references; the same behaviour as a list of objects.
class PtOnDemandSet : public PtObjectSet {
 public:
  using PtObjectSet::PtObjectSet;
};

namespace ptdb {
class ExtentState;
}

// Class extent: every stored object of a class and its subclasses in one database, live (objects
// stored later appear in it). Without an index it is in the order objects were first stored.
class PtAllSet : public PtObjectSet {
 public:
  PtAllSet(PtBase* base, const PtClassIdentifier& class_id, int transaction = 0);
  ~PtAllSet() override;

  int GetNum() override;
  int Get(PtObject*& object, int position = 0, int mode = 0, int lock = -1, int watch = -1) override;
  int Seek(int position, int mode = 0) override;
  int Find(const PtObject* object) override;
  // Extents change only by storing and deleting objects.
  int Append(PtObject*, int = 1) override { return pt::kReadOnly; }
  int Insert(PtObject*, int = 1) override { return pt::kReadOnly; }
  int Delete(int = 1) override { return pt::kReadOnly; }
  int Clear() override { return pt::kReadOnly; }
  int Query(PtQuery* query, PtObjectSet* result) override;
  // Appends to the list the objects the extent holds now, in its order, without loading them: a
  // walk that deletes them one by one goes down this copy, and the extent is not read again after
  // every delete.
  int CopyTo(PtObjectSet& result);
  // Orders the extent by a named index of its class, ascending (kNoIndex when there is none).
  int SortByIndex(const char* index_name);
  // Restricts the extent to the objects the query selects (null removes the filter).
  int SetFilter(PtQuery* query);
  const PtClassIdentifier& GetClassId() const { return class_id_; }

 private:
  size_t Count() override;
  bool Refresh();
  PtClassIdentifier class_id_;
  std::unique_ptr<ptdb::ExtentState> state_;
};

// Typed forms: Get yields the object as T (kWrongClass when it is not one).
template <class Set, class T>
class PtTypedSet : public Set {
 public:
  using Set::Get;
  using Set::Set;
  int Get(T*& object, int position = 0, int mode = 0, int lock = -1, int watch = -1) {
    object = nullptr;
    PtObject* raw = nullptr;
    const int status = Set::Get(raw, position, mode, lock, watch);
    if (status < 0) return status;
    object = pt::As<T>(raw);
    if (!object) {
      Set::Unget(raw);
      return pt::kWrongClass;
    }
    return status;
  }
};

template <class T>
using PtObjectSetOf = PtTypedSet<PtObjectSet, T>;
template <class T>
using PtOnDemandSetOf = PtTypedSet<PtOnDemandSet, T>;

template <class T>
class PtAllSetOf : public PtTypedSet<PtAllSet, T> {
 public:
  explicit PtAllSetOf(PtBase* base, int transaction = 0)
      : PtTypedSet<PtAllSet, T>(base, T::PtClass().Identifier(), transaction) {}
};

namespace pt {
template <class T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<PtObjectSet, T>>> {
  static Value Get(const T& v) { return v.ToValue(); }
  static void Set(T& m, const Value& v, PtBase* base) { m.FromValue(v, base); }
  static void Encode(ptdb::StoredOut& out, const T& v) { v.EncodeStored(out); }
  // A non-empty list stays in its stored bytes until it is read; the empty list is the default;
  // any other value is taken as its items (none for a plain value).
  static bool Decode(ptdb::StoredReader& in, T& m, PtBase* base) {
    if (in.NonEmptyListNext()) {
      const size_t start = in.Position();
      if (!in.Skip(0)) return false;
      m.FromStoredList(in.Span(start), base);
      return true;
    }
    if (in.PeekTag() == ptdb::kTagList) {  // no item: no list value to build
      uint64_t n = 0;
      if (!in.Head(ptdb::kTagList, n)) return false;
      ReadDefault(m, base);
      return true;
    }
    Value v;
    if (!in.Value(v, 0)) return false;
    m.FromValue(v, base);
    return true;
  }
  static constexpr Reads kReads = Reads::kOneValue;
  // The default is the empty list: reading it leaves no entries and no stored bytes, of the base.
  static bool AtDefault(const T& v) { return v.WritesEmptyList(); }
  static void EncodeDefault(ptdb::StoredOut& out) { ptdb::PutListHead(out, 0); }
  static void ReadDefault(T& m, PtBase* base) { m.FromStoredList({}, base); }
};
}  // namespace pt
