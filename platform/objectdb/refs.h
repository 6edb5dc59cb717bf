// Lazy references: an on-demand reference to one object, loaded when asked for.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/objectdb/classdef.h"
#include "platform/objectdb/object.h"

namespace ptdb {
// One reference: the stored object's identifier, or a held object that is not stored yet (never
// both: an entry that holds an object names no identifier), and the link to the base it names.
// Lists hold many: the identifier and the held object share one word, told apart by a mark beside
// the link's opening number, which never needs its highest bit (16 bytes, not 24).
struct Entry {
  // The entry naming the stored object of that identifier in that base.
  static Entry Stored(uint64_t oid, const BaseLink& base) {
    Entry e;
    e.SetOid(oid);
    e.SetBase(base);
    return e;
  }
  // The stored object's identifier (0 while the entry holds an object, or names nothing).
  uint64_t oid() const { return (mark_ & kHolds) ? 0 : word_; }
  // Whether the entry holds an object not stored yet (then `pending()` is never null).
  bool Holds() const { return (mark_ & kHolds) != 0; }
  // The held object not stored yet, if any.
  PtObject* pending() const { return Holds() ? reinterpret_cast<PtObject*>(word_) : nullptr; }
  // The identifier the entry stores: its held object's (0 until it is stored), else its own.
  uint64_t StoredId() const { return Holds() ? PendingId() : word_; }
  BaseLink base() const { return BaseLink(mark_ & ~kHolds, generation_); }
  // Names the stored object of that identifier (0: nothing); a held object is no longer held.
  void SetOid(uint64_t oid) {
    word_ = oid;
    mark_ &= ~kHolds;
  }
  // Holds the object (null: nothing); no identifier is named then.
  void SetPending(PtObject* object) {
    word_ = reinterpret_cast<uintptr_t>(object);
    mark_ = object ? (mark_ | kHolds) : (mark_ & ~kHolds);
  }
  void SetBase(const BaseLink& link) {
    mark_ = (link.slot_ & ~kHolds) | (mark_ & kHolds);
    generation_ = link.generation_;
  }

 private:
  uint64_t PendingId() const { return reinterpret_cast<const PtObject*>(word_)->GetObjId().Value(); }
  // An opening's number stays far below 2^31 (each is a slot of memory the process keeps).
  static constexpr uint32_t kHolds = uint32_t{1} << 31;
  uint64_t word_ = 0;  // the identifier, or the held object's address
  uint32_t mark_ = 0;  // the link's opening number, and whether the word is a held object
  uint32_t generation_ = 0;
};
static_assert(sizeof(Entry) == 16, "a list's entry is two words");
}  // namespace ptdb

namespace pt {
// A member that holds references; the database walks its entries to store and resolve them.
class RefHolder {
 public:
  virtual ~RefHolder() = default;
  // Every entry, read from the stored bytes a load left if need be.
  virtual std::span<ptdb::Entry> AllEntries() = 0;
  // Appends the identifier each entry stores (0 for none), in order, without reading entries a
  // load left in their stored bytes.
  virtual void AppendStoredIds(std::vector<uint64_t>& ids) const = 0;
  // Whether the entries are still the stored bytes a load left (none read, none held).
  virtual bool Unread() const { return false; }
  // Whether an entry holds an object that had no identity when it was set (new, not stored then).
  virtual bool HoldsPending() const = 0;
};
}  // namespace pt

class PtRef : public pt::RefHolder {
 public:
  static constexpr bool kSingleReference = true;
  PtRef() = default;
  explicit PtRef(PtBase* base) { entry_.SetBase(base); }
  PtRef(const PtRef& other);
  PtRef& operator=(const PtRef& other);
  ~PtRef() override {
    if (entry_.Holds()) ReleasePending();
  }

  // True when the reference refers to nothing.
  bool IsInvalid() const { return entry_.oid() == 0 && entry_.pending() == nullptr; }
  int SetReference(PtObject* object);
  void Clear() { SetReference(nullptr); }
  // Loads the referenced object and holds it until Unget: kEmptyReference when unset,
  // kNoSuchObject when the object was deleted.
  int Get(PtObject*& object, int lock = -1, int watch = -1);
  int Unget(PtObject* object);
  PtObjId GetObjId() const { return PtObjId(entry_.oid()); }
  bool Refers(const PtObject* object) const;

  std::span<ptdb::Entry> AllEntries() override { return {&entry_, 1}; }
  void AppendStoredIds(std::vector<uint64_t>& ids) const override { ids.push_back(StoredId()); }
  bool HoldsPending() const override { return entry_.Holds(); }
  // The identifier stored for the reference (0 when it refers to nothing stored).
  uint64_t StoredId() const { return entry_.StoredId(); }
  pt::Value ToValue() const;
  void FromValue(const pt::Value& v, PtBase* base);
  // Refers to the stored object of that identifier (0: nothing). Inline: a load reads each
  // reference member through it.
  void FromStoredId(uint64_t oid, PtBase* base) {
    if (entry_.Holds()) ReleasePending();
    entry_.SetOid(oid);
    entry_.SetBase(base);
  }

 private:
  void ReleasePending();  // gives up the hold on the new object the reference holds
  ptdb::Entry entry_;
};

class PtOnDemand : public PtRef {
 public:
  using PtRef::PtRef;
};

// Typed reference; Get answers kWrongClass when the object is not a T.
template <class T>
class PtOnDemandOf : public PtOnDemand {
 public:
  using PtOnDemand::PtOnDemand;
  using PtRef::Get;
  int Get(T*& object, int lock = -1, int watch = -1) {
    object = nullptr;
    PtObject* raw = nullptr;
    const int status = PtRef::Get(raw, lock, watch);
    if (status < 0) return status;
    object = pt::As<T>(raw);
    if (!object) {
      PtRef::Unget(raw);
      return pt::kWrongClass;
    }
    return status;
  }
};

namespace pt {
template <class T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<PtRef, T>>> {
  static Value Get(const T& v) { return v.ToValue(); }
  static void Set(T& m, const Value& v, PtBase* base) { m.FromValue(v, base); }
  static void Encode(ptdb::StoredOut& out, const T& v) { ptdb::PutRef(out, v.StoredId()); }
  // Any stored value is taken: what is not a reference refers to nothing.
  static bool Decode(ptdb::StoredReader& in, T& m, PtBase* base) {
    uint64_t oid = 0;
    if (!in.ItemReference(oid, 0)) return false;
    m.FromStoredId(oid, base);
    return true;
  }
  static constexpr Reads kReads = Reads::kOneValue;
  // The default refers to nothing (a held object not stored yet writes the same bytes).
  static bool AtDefault(const T& v) { return v.StoredId() == 0; }
  static void EncodeDefault(ptdb::StoredOut& out) { ptdb::PutRef(out, 0); }
  static void ReadDefault(T& m, PtBase* base) { m.FromStoredId(0, base); }
};
}  // namespace pt
