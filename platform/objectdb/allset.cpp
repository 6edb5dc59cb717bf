// Class extents: live, optionally ordered by a named index and filtered by a query.
#include <algorithm>
#include <unordered_set>

#include "platform/objectdb/base.h"
#include "platform/objectdb/engine.h"
#include "platform/objectdb/query_eval.h"
#include "platform/objectdb/sets.h"

namespace ptdb {
class ExtentState {
 public:
  std::vector<uint64_t> oids;
  uint64_t stamp = 0;
  bool valid = false;
  int64_t index_mid = -1;
  std::unique_ptr<PtQuery> filter;
};
}  // namespace ptdb

namespace {

std::unordered_set<int> ClassSet(int class_number) {
  std::unordered_set<int> set;
  for (const pt::ClassDef* def : pt::ClassAndSubclasses(class_number)) set.insert(def->number);
  return set;
}

bool InSet(const std::unordered_set<int>& set, uint64_t oid) {
  return set.count(static_cast<int>(oid >> ptdb::kClassShift)) != 0;
}

// Whether the identifier's class is a registered one that is the class or one of its subclasses:
// what InSet answers for the set of ClassSet(class_number), without making the set (a query's
// candidates are a handful, the registry's classes a hundred).
bool OfClass(int class_number, uint64_t oid) {
  const pt::ClassDef* def = pt::FindClass(static_cast<int>(oid >> ptdb::kClassShift));
  return def != nullptr && def->IsA(class_number);
}

std::vector<ptdb::Entry> AsEntries(const std::vector<uint64_t>& oids, PtBase* base) {
  std::vector<ptdb::Entry> entries(oids.size());
  const ptdb::BaseLink link(base);
  for (size_t k = 0; k < oids.size(); ++k) {
    entries[k].SetOid(oids[k]);
    entries[k].SetBase(link);
  }
  return entries;
}

}  // namespace

PtAllSet::PtAllSet(PtBase* base, const PtClassIdentifier& class_id, int)
    : PtObjectSet(base, 2), class_id_(class_id), state_(std::make_unique<ptdb::ExtentState>()) {}

PtAllSet::~PtAllSet() = default;

bool PtAllSet::Refresh() {
  ptdb::Engine* engine = base_ ? base_->engine() : nullptr;
  if (!engine) {
    state_->oids.clear();
    state_->valid = false;
    return false;
  }
  const int cls = class_id_.GetLocalClassId();
  // Only a filter or a key's order reads the objects' values: a plain extent changes only with the
  // objects there are.
  const bool plain = state_->index_mid < 0 && !state_->filter;
  const uint64_t stamp = plain ? engine->MembersGeneration(cls) : engine->Generation(cls);
  if (state_->valid && state_->stamp == stamp) return true;
  const auto classes = ClassSet(cls);
  std::vector<uint64_t> oids;
  if (state_->index_mid >= 0) {
    std::vector<uint64_t> all;
    engine->file().ScanKey(state_->index_mid, all);
    for (uint64_t oid : all)
      if (InSet(classes, oid)) oids.push_back(oid);
  } else {
    for (int c : classes) engine->file().ScanClass(c, oids);
    if (classes.size() > 1)
      std::sort(oids.begin(), oids.end(),
                [](uint64_t a, uint64_t b) { return (a & ptdb::kSeqMask) < (b & ptdb::kSeqMask); });
  }
  if (state_->filter) {
    PtObjectSet filtered(base_);
    ptdb::RunQuery(engine, *state_->filter, AsEntries(oids, base_), &filtered, false);
    oids.clear();
    for (const auto& e : filtered.Entries()) oids.push_back(e.oid());
  }
  state_->oids = std::move(oids);
  state_->stamp = stamp;
  state_->valid = true;
  return true;
}

size_t PtAllSet::Count() {
  Refresh();
  return state_->oids.size();
}

int PtAllSet::GetNum() { return static_cast<int>(Count()); }

// An extent of a closed base holds nothing and answers kNotOpened to every positioned use.
int PtAllSet::Get(PtObject*& object, int position, int mode, int, int) {
  object = nullptr;
  ptdb::Engine* engine = base_ ? base_->engine() : nullptr;
  if (!engine) return pt::kNotOpened;
  int index = 0;
  if (const int s = Resolve(position, mode, index); s < 0) return s;
  position_ = index;
  return engine->Load(state_->oids[index], object);
}

int PtAllSet::Seek(int position, int mode) {
  if (!base_) return pt::kNotOpened;
  int index = 0;
  if (const int s = Resolve(position, mode, index); s < 0) return s;
  position_ = index;
  return pt::kOk;
}

int PtAllSet::Find(const PtObject* object) {
  if (!base_) return pt::kNotOpened;
  if (!object || !object->IsStored() || !Refresh()) return pt::kNoObjectThere;
  const auto it = std::find(state_->oids.begin(), state_->oids.end(), object->GetObjId().Value());
  if (it == state_->oids.end()) return pt::kNoObjectThere;
  position_ = static_cast<int>(it - state_->oids.begin());
  return pt::kOk;
}

int PtAllSet::Query(PtQuery* query, PtObjectSet* result) {
  if (!query || !result || result == this) return pt::kNothingFound;
  ptdb::Engine* engine = base_ ? base_->engine() : nullptr;
  if (!engine) return pt::kNotOpened;
  std::vector<uint64_t> oids;
  if (!state_->filter && ptdb::IndexCandidates(engine, *query, oids)) {
    const int cls = class_id_.GetLocalClassId();
    oids.erase(std::remove_if(oids.begin(), oids.end(), [&](uint64_t oid) { return !OfClass(cls, oid); }),
               oids.end());
    // The answer keeps the extent's order, as without an index.
    if (state_->index_mid < 0)
      std::sort(oids.begin(), oids.end(),
                [](uint64_t a, uint64_t b) { return (a & ptdb::kSeqMask) < (b & ptdb::kSeqMask); });
    else
      engine->OrderByKey(state_->index_mid, oids);
    // The key rows answer the query whole (a component's users among 100 000 lines: the records
    // of the candidates are not read again to be checked).
    if (ptdb::IndexAnswersWhole(*query)) {
      if (query->ClassNumber() != 0) {
        const int of_query = query->ClassNumber();
        oids.erase(
            std::remove_if(oids.begin(), oids.end(), [&](uint64_t oid) { return !OfClass(of_query, oid); }),
            oids.end());
      }
      for (const ptdb::Entry& e : AsEntries(oids, base_)) result->AppendEntry(e);
      return oids.empty() ? pt::kNothingFound : pt::kOk;
    }
  } else {
    Refresh();
    oids = state_->oids;
  }
  return ptdb::RunQuery(engine, *query, AsEntries(oids, base_), result, false);
}

int PtAllSet::CopyTo(PtObjectSet& result) {
  if (!base_ || !Refresh()) return pt::kNotOpened;
  for (const ptdb::Entry& e : AsEntries(state_->oids, base_)) result.AppendEntry(e);
  return pt::kOk;
}

int PtAllSet::SortByIndex(const char* index_name) {
  const pt::MemberDef* member = nullptr;
  const pt::ClassDef* owner = pt::FindIndex(index_name ? index_name : "", &member);
  const pt::ClassDef* mine = pt::FindClass(class_id_.GetLocalClassId());
  if (!owner || !mine || !mine->IsA(owner->number)) return pt::kNoIndex;
  state_->index_mid = pt::MemberKeyId(owner->number, member->number);
  state_->valid = false;
  position_ = -1;
  return pt::kOk;
}

int PtAllSet::SetFilter(PtQuery* query) {
  state_->filter = query ? std::make_unique<PtQuery>(*query) : nullptr;
  state_->valid = false;
  position_ = -1;
  return pt::kOk;
}
