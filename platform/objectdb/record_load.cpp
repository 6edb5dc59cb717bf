// One walk over a record read for a load: each value checked as its member reads it.
#include "platform/objectdb/record_load.h"

#include <string>

#include "platform/objectdb/object.h"
#include "platform/objectdb/record_members.h"
#include "platform/objectdb/status.h"

namespace ptdb {
namespace {

// Whether a level of the class's chain runs an upgrade when it was stored by an older version.
bool UpgradesALevel(const pt::ClassDef& def) {
  for (const pt::ClassDef* c : def.Chain())
    if (c->upgrade) return true;
  return false;
}

// What reading one member of the walk came to.
enum class MemberRead { kRead, kDamaged, kTwoSteps };

// Reads the next value into the member and checks it as Check would. A member's codec reads
// exactly one value or refuses it, and what it reads of a single value (a number, a text, a
// reference, a null) is what checking it reads. A list or struct is checked whole first, because a
// codec that reads it item by item need not keep count of how deep values nest; the member then
// steps over the checked value at once wherever it does not read it item by item (a list of
// references kept in its bytes).
MemberRead ReadCheckedMember(StoredReader& r, const pt::MemberDef& m, PtObject& made, PtBase* base,
                             RecordLevels& levels) {
  const size_t start = r.Position();
  const int tag = r.PeekTag();
  if (tag != kTagList && tag != kTagStruct) {
    if (!m.decode(r, made, base)) return MemberRead::kDamaged;
    levels.AddValue(start, r.Position());
    return MemberRead::kRead;
  }
  StoredReader whole = r;
  if (!whole.Skip(0)) return MemberRead::kDamaged;
  const CheckedSpan checked{start, whole.Position()};
  r.KnowChecked(&checked, 1);
  const bool read = m.decode(r, made, base);
  r.KnowChecked(nullptr, 0);
  if (!read) return MemberRead::kDamaged;
  // A codec that read other than the one value: the two steps tell what to make of the record.
  if (r.Position() != checked.end) return MemberRead::kTwoSteps;
  levels.AddValue(start, checked.end);
  return MemberRead::kRead;
}

}  // namespace

int CheckAndReadObject(std::string_view bytes, const pt::ClassDef* def, PtBase* base, PtObject*& object,
                       RecordLevels& levels) {
  object = nullptr;
  PtObject* made = nullptr;
  const auto in_two_steps = [&]() -> int {
    if (made) made->Forget();
    if (!levels.Check(bytes)) return pt::kDamaged;
    // An upgrade of a level stored by an older version is the class's own code: should it read the
    // database, bytes read in place from a row might move, so they are read from a copy.
    if (def && UpgradesALevel(*def)) {
      const std::string copy(bytes);
      return ReadCheckedObject(copy, levels, def, base, object);
    }
    return ReadCheckedObject(bytes, levels, def, base, object);
  };
  const auto damaged = [&]() -> int {
    if (made) made->Forget();
    return pt::kDamaged;
  };
  if (!def || !def->factory) return in_two_steps();
  levels.Clear();
  if (!bytes.starts_with(kRecordMagic)) return pt::kDamaged;
  StoredReader r(bytes);
  r.MoveTo(kRecordMagic.size());
  uint64_t count = 0;
  if (!r.Count(count) || count == 0) return pt::kDamaged;
  const auto& chain = def->Chain();
  if (count != chain.size() || count > RecordLevels::kMost) return in_two_steps();
  made = def->factory();
  if (&made->GetClassDef() != def) return in_two_steps();
  for (const pt::ClassDef* c : chain) {
    // The head names the class, its version and its member count: the members are read in order,
    // none is left over and no upgrade runs.
    if (!r.SkipIfNext(c->LevelHead())) return in_two_steps();
    levels.AddLevel(c->number, c->version, c->members.size(), r.Position());
    // A level at its defaults holds the very bytes this version writes for them, known sound and
    // each value far shorter than one worth remembering: the defaults are set without reading.
    if (c->level.read_default && r.SkipIfNext(c->DefaultMembers())) {
      c->level.read_default(*made, base);
      continue;
    }
    // Members whose codecs read checked values are read by the level's own function, each
    // codec called in place.
    if (c->level.read_checked) {
      if (!c->level.read_checked(r, *made, base, levels)) return damaged();
      continue;
    }
    for (const auto& m : c->members) {
      switch (ReadCheckedMember(r, m, *made, base, levels)) {
        case MemberRead::kRead:
          break;
        case MemberRead::kDamaged:
          return damaged();
        case MemberRead::kTwoSteps:
          return in_two_steps();
      }
    }
  }
  if (!r.AtEnd()) return damaged();
  object = made;
  return pt::kOk;
}

}  // namespace ptdb
