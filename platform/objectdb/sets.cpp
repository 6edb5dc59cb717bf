// Lists of objects and of lazy references.
#include "platform/objectdb/sets.h"

#include "platform/objectdb/base.h"
#include "platform/objectdb/engine.h"
#include "platform/objectdb/query_eval.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/unstored_group.h"

namespace {

// An entry holding a new, unstored object keeps a hold on it; entries naming a stored identifier
// hold nothing. Every copy, replace and removal below pairs one Hold with one Release.
void Hold(const ptdb::Entry& e) {
  if (e.Holds()) ptdb::HoldFromEntry(e.pending());
}
void Release(const ptdb::Entry& e) {
  if (e.Holds()) ptdb::ReleaseFromEntry(e.pending());
}
constexpr auto StoredIdOf = [](const ptdb::Entry& e) { return e.StoredId(); };

}  // namespace

PtObjectSet::PtObjectSet(const PtObjectSet& other)
    : pt::RefHolder(),
      base_(other.base_),
      set_type_(other.set_type_),
      position_(other.position_),
      entries_(other.entries_),
      stored_(other.stored_) {
  // Both sets now own the same pending objects, so each takes its own hold; each set's destructor
  // releases only its own.
  for (const auto& e : entries_) Hold(e);
}

PtObjectSet& PtObjectSet::operator=(const PtObjectSet& other) {
  if (this == &other) return *this;
  // Holds are taken before the old ones go, so an object found in both lists never loses its last
  // hold between the two loops.
  for (const auto& e : other.entries_) Hold(e);
  for (const auto& e : entries_) Release(e);
  entries_ = other.entries_;
  stored_ = other.stored_;
  position_ = other.position_;
  return *this;
}

void PtObjectSet::ReleaseEntries() {
  for (const auto& e : entries_) Release(e);
}

int PtObjectSet::GetNum() { return static_cast<int>(Count()); }

namespace {

// The index a position names in a set of `count` entries whose current position is `current`.
int ResolveIn(long long count, int current, int position, int mode, int& index) {
  // Positions are widened so current plus position cannot overflow. For example, count 5 with mode
  // 2 and position 0 gives 4, the last entry; mode 1 with current -1 and position 1 gives 0.
  long long target = position;
  if (mode == 1)
    target = current + static_cast<long long>(position);
  else if (mode == 2)
    target = count - 1 - position;
  if (target < 0 || target >= count) return pt::kNoObjectThere;
  index = static_cast<int>(target);
  return pt::kOk;
}

}  // namespace

int PtObjectSet::Resolve(int position, int mode, int& index) const {
  // Count is non-const and virtual, and may read the stored bytes into the mutable entries.
  const auto count = static_cast<long long>(const_cast<PtObjectSet*>(this)->Count());
  return ResolveIn(count, position_, position, mode, index);
}

int PtObjectSet::Get(PtObject*& object, int position, int mode, int, int) {
  object = nullptr;
  int index = 0;
  const auto count = static_cast<long long>(Count());
  if (const int s = ResolveIn(count, position_, position, mode, index); s < 0) return s;
  position_ = index;
  ptdb::Entry& e = List()[index];
  // A pending object is handed out with a hold of the caller's, which Unget gives up.
  if (PtObject* p = e.pending()) {
    p->Remember();
    object = p;
    // The object has been stored since it was added. The entry switches to its identifier and base
    // and gives up the hold it took, which p still names.
    if (p->IsStored()) {  // refer to it by identifier from now on
      e.SetOid(p->GetObjId().Value());
      e.SetBase(p->GetBase());
      ptdb::ReleaseFromEntry(p);
    }
    return pt::kOk;
  }
  // The entry's base while it is open; none once it closed; the list's when the entry names none.
  const ptdb::BaseLink link = e.base();
  PtBase* base = link.get();
  // A lapsed link means the entry's base has closed, so it does not fall back to the list's base
  // and the answer is kNotOpened.
  if (!base && !link.Lapsed()) base = base_;
  ptdb::Engine* engine = base ? base->engine() : nullptr;
  if (!engine) return pt::kNotOpened;
  // An identifier of 0 comes from a non-reference item in FromValue; the position has already
  // moved onto it.
  if (e.oid() == 0) return pt::kNoSuchObject;
  return engine->Load(e.oid(), object);
}

int PtObjectSet::Unget(PtObject* object) { return object ? object->Forget() : pt::kNotHeld; }

int PtObjectSet::Seek(int position, int mode) {
  int index = 0;
  if (const int s = Resolve(position, mode, index); s < 0) return s;
  position_ = index;
  return pt::kOk;
}

int PtObjectSet::Find(const PtObject* object) {
  if (!object) return pt::kNoObjectThere;
  const uint64_t oid = object->GetObjId().Value();
  const std::vector<ptdb::Entry>& entries = List();
  for (size_t k = 0; k < entries.size(); ++k) {
    const auto& e = entries[k];
    // A held entry matches only the same pointer. A stored entry matches by identifier, and only
    // when the object itself is stored; bases are not compared.
    if (e.Holds() ? e.pending() == object : oid != 0 && e.oid() == oid && object->IsStored()) {
      position_ = static_cast<int>(k);
      return pt::kOk;
    }
  }
  return pt::kNoObjectThere;
}

int PtObjectSet::Find(const PtRef& ref) {
  const uint64_t oid = ref.GetObjId().Value();
  const std::vector<ptdb::Entry>& entries = List();
  // An identifier of 0 matches nothing, so the loop does not run.
  for (size_t k = 0; oid != 0 && k < entries.size(); ++k)
    if (entries[k].oid() == oid) {
      position_ = static_cast<int>(k);
      return pt::kOk;
    }
  return pt::kNoObjectThere;
}

namespace {
// The entry naming the object: of the object's base while it is open, else of the list's. A link
// that answers a base is the link of that base's current opening, so it is copied as it is.
ptdb::Entry EntryOf(PtObject* object, const ptdb::BaseLink& fallback) {
  ptdb::Entry e;
  if (const ptdb::BaseLink& own = object->GetBaseLink(); own.get())
    e.SetBase(own);
  else if (fallback.get())
    e.SetBase(fallback);
  // Stored objects are named by identifier. An unstored one is kept as a pointer with a hold that
  // Delete, Clear, assignment or the destructor gives up.
  if (object->IsStored()) {
    e.SetOid(object->GetObjId().Value());
  } else {
    e.SetPending(object);
    ptdb::HoldFromEntry(object);
  }
  return e;
}
}  // namespace

int PtObjectSet::Append(PtObject* object, int) {
  if (!object) return pt::kNoSuchObject;
  std::vector<ptdb::Entry>& entries = List();
  // A list appended to is seldom left at one entry (a measurement's lines, a process's
  // consumptions): its first room is for four, not grown one, two, four.
  if (entries.capacity() == 0) entries.reserve(kFirstRoom);
  entries.push_back(EntryOf(object, base_));
  return pt::kOk;
}

int PtObjectSet::Insert(PtObject* object, int) {
  if (!object) return pt::kNoSuchObject;
  std::vector<ptdb::Entry>& entries = List();
  // A position of -1 inserts at the start. The position is not moved, so it now names the inserted
  // entry.
  const size_t at = std::min<size_t>(static_cast<size_t>(std::max(position_, 0)), entries.size());
  entries.insert(entries.begin() + static_cast<long>(at), EntryOf(object, base_));
  return pt::kOk;
}

int PtObjectSet::Delete(int) {
  std::vector<ptdb::Entry>& entries = List();
  if (position_ < 0 || position_ >= static_cast<int>(entries.size())) return pt::kNoObjectThere;
  Release(entries[position_]);
  entries.erase(entries.begin() + position_);
  // Deleting the first entry leaves the position at -1, before the first.
  --position_;
  return pt::kOk;
}

int PtObjectSet::Clear() {
  // This uses entries_, not List(): unread stored bytes are dropped without decoding, since they
  // hold nothing.
  for (const auto& e : entries_) Release(e);
  entries_.clear();
  stored_.clear();
  position_ = -1;
  return pt::kOk;
}

void PtObjectSet::AppendEntry(const ptdb::Entry& e) {
  // The set takes its own hold, so the caller's entry keeps its own.
  Hold(e);
  List().push_back(e);
}

void PtObjectSet::ReplaceEntries(std::vector<ptdb::Entry> entries) {
  for (const auto& e : entries) Hold(e);
  for (const auto& e : entries_) Release(e);
  entries_ = std::move(entries);
  stored_.clear();
  position_ = -1;
}

void PtObjectSet::AppendStoredIds(std::vector<uint64_t>& ids) const {
  // While the list is unread, its identifiers come from the stored bytes, and the list stays
  // unread.
  if (!stored_.empty()) {
    ptdb::AppendReferenceList(stored_, ids);
    return;
  }
  ids.reserve(ids.size() + entries_.size());
  for (const auto& e : entries_) ids.push_back(StoredIdOf(e));
}

bool PtObjectSet::HoldsPending() const {
  for (const auto& e : entries_)
    if (e.Holds()) return true;
  return false;
}

void PtObjectSet::EncodeStored(ptdb::StoredOut& out) const {
  if (!stored_.empty()) {
    ptdb::EncodeStoredReferenceList(out, stored_);
    return;
  }
  ptdb::PutReferenceList(out, entries_, StoredIdOf);
}

pt::Value PtObjectSet::ToValue() const {
  const std::vector<ptdb::Entry>& entries = List();
  std::vector<pt::Value> items;
  items.reserve(entries.size());
  // List() reads any stored bytes first.
  for (const auto& e : entries) items.push_back(pt::Value::RefId(StoredIdOf(e)));
  return pt::Value::List(std::move(items));
}

void PtObjectSet::FromValue(const pt::Value& v, PtBase* base) {
  for (const auto& e : entries_) Release(e);
  entries_.clear();
  stored_.clear();
  position_ = -1;
  base_ = base;
  entries_.reserve(v.items.size());
  for (const auto& item : v.items) {
    ptdb::Entry e;
    // A non-reference item becomes identifier 0, which Get answers with kNoSuchObject.
    e.SetOid(item.kind == pt::Value::Kind::Ref ? static_cast<uint64_t>(item.i) : 0);
    e.SetBase(base);
    entries_.push_back(e);
  }
}

void PtObjectSet::FromStoredList(std::string_view bytes, PtBase* base) {
  for (const auto& e : entries_) Release(e);
  entries_.clear();
  // The entries are built by List() on first use; empty bytes leave an empty list.
  stored_.assign(bytes);
  position_ = -1;
  base_ = base;
}

void PtObjectSet::ReadStoredList() const {
  std::vector<uint64_t> oids;
  // The load checked the bytes whole: a list that still fails to read is left empty.
  const bool read = ptdb::DecodeReferenceList(stored_, oids);
  // The bytes are cleared even when reading fails, so List() does not retry at every use and sees
  // the empty list.
  stored_.clear();
  if (!read) return;
  entries_.reserve(oids.size());
  for (uint64_t oid : oids) {
    ptdb::Entry e;
    e.SetOid(oid);
    e.SetBase(base_);
    entries_.push_back(e);
  }
}

int PtObjectSet::Query(PtQuery* query, PtObjectSet* result) {
  if (!query || !result) return pt::kNothingFound;
  if (base_.Lapsed()) return pt::kNotOpened;
  // A set with no base takes the query's base; a lapsed one was refused above.
  PtBase* base = base_ ? base_.get() : query->GetBase();
  ptdb::Engine* engine = base ? base->engine() : nullptr;
  // A copy, because RunQuery may replace this set's entries when result is this set.
  std::vector<ptdb::Entry> candidates = List();
  return ptdb::RunQuery(engine, *query, candidates, result, result == this);
}
