// Checking and applying the member values of a stored record; an object's stored bytes written
// and read member by member.
#include "platform/objectdb/record_members.h"

#include <cstring>
#include <vector>

#include "platform/objectdb/object.h"
#include "platform/objectdb/status.h"

namespace ptdb {
namespace {

const Level* LevelOf(const Record& record, int class_number) {
  const Level* found = nullptr;
  for (const auto& l : record.levels)
    if (l.class_number == class_number) found = &l;
  return found;
}

// Whether a loaded object keeps the member's stored list until it reads it.
bool ListReadOnFirstUse(int class_number, int member) {
  const pt::ClassDef* def = pt::FindClass(class_number);
  return def && member < static_cast<int>(def->members.size()) && def->members[member].set_stored_list;
}

// Whether a stored level of the class holds the defaults of all its members: stored by this
// version, with every member, in the very bytes they write (values delimit themselves, so bytes
// that begin with them hold exactly them).
bool LevelAtDefault(const pt::ClassDef& c, std::string_view bytes, const RecordLevels::Span& level) {
  if (!c.level.read_default || level.version != c.version || level.count != c.members.size()) return false;
  const std::string_view defaults = c.DefaultMembers();
  return bytes.size() - level.offset >= defaults.size() &&
         std::memcmp(bytes.data() + level.offset, defaults.data(), defaults.size()) == 0;
}

// Reads the members of a checked record into the object, level by level as ApplyRecord sets
// them; false at the first value that does not fit.
bool ReadMembers(PtObject& object, std::string_view bytes, const RecordLevels& levels, PtBase* base) {
  for (const pt::ClassDef* c : object.GetClassDef().Chain()) {
    const RecordLevels::Span* level = levels.Of(c->number);
    if (!level) continue;
    if (LevelAtDefault(*c, bytes, *level)) {
      c->level.read_default(object, base);
      continue;  // this version's level: nothing to upgrade
    }
    StoredReader r = levels.ReaderAt(bytes, level->offset);
    if (c->level.decode) {
      if (!c->level.decode(r, object, base, level->count)) return false;
    } else {
      for (const auto& m : c->members) {
        if (static_cast<uint64_t>(m.number) >= level->count) break;
        if (!m.decode(r, object, base)) return false;
      }
    }
    if (c->upgrade && level->version < c->version) c->upgrade(object, level->version);
  }
  return true;
}

}  // namespace

bool RecordFits(const pt::ClassDef& def, const Record& record) {
  for (const pt::ClassDef* c : def.Chain()) {
    const Level* level = LevelOf(record, c->number);
    if (!level) continue;
    for (const auto& m : c->members)
      if (m.number < static_cast<int>(level->members.size()) && m.fits && !m.fits(level->members[m.number]))
        return false;
  }
  return true;
}

void ApplyRecord(PtObject& object, const Record& record, PtBase* base) {
  for (const pt::ClassDef* c : object.GetClassDef().Chain()) {
    const Level* level = LevelOf(record, c->number);
    if (!level) continue;
    auto stored = level->stored_lists.begin();  // in member order
    for (const auto& m : c->members) {
      if (m.number >= static_cast<int>(level->members.size())) continue;
      if (stored != level->stored_lists.end() && stored->member == m.number && m.set_stored_list) {
        m.set_stored_list(object, stored->bytes, base);
        ++stored;
        continue;
      }
      m.set(object, level->members[m.number], base);
    }
    if (c->upgrade && level->version < c->version) c->upgrade(object, level->version);
  }
}

namespace {
// A level's members, after its head.
void EncodeMembers(StoredOut& out, const pt::ClassDef& c, const PtObject& object) {
  if (c.level.encode) {
    c.level.encode(out, object);
  } else {
    for (const auto& m : c.members) m.encode(out, object);
  }
}
}  // namespace

void EncodeObject(const PtObject& object, StoredOut& out) {
  const pt::ClassDef& def = object.GetClassDef();
  const std::vector<const pt::ClassDef*>& chain = def.Chain();
  auto c = chain.begin();
  // The class's own level, first in the chain, is seldom at its defaults: the record's head and
  // its level's head go in one piece then.
  if (c != chain.end() && !(def.level.at_default && def.level.at_default(object))) {
    out.Append(def.RecordHeadWithLevel());
    EncodeMembers(out, def, object);
    ++c;
  } else {
    out.Append(def.RecordHead());
  }
  for (; c != chain.end(); ++c) {
    const pt::LevelCodec& level = (*c)->level;
    if (level.at_default && level.at_default(object)) {
      out.Append((*c)->DefaultLevel());
      continue;
    }
    out.Append((*c)->LevelHead());
    EncodeMembers(out, **c, object);
  }
}

std::string EncodeObject(const PtObject& object) {
  // The record is written into a room kept between records, then copied at its size: the bytes
  // are kept as they are, and a reserve of their own would be taken, filled and cut every time.
  thread_local std::string room;
  StoredOut out(room);
  EncodeObject(object, out);
  return std::string(out.Written());
}

int ReadStoredObject(std::string_view bytes, const pt::ClassDef* def, PtBase* base, PtObject*& object) {
  object = nullptr;
  RecordLevels levels;
  if (!levels.Check(bytes)) return pt::kDamaged;
  return ReadCheckedObject(bytes, levels, def, base, object);
}

int ReadCheckedObject(std::string_view bytes, const RecordLevels& levels, const pt::ClassDef* def,
                      PtBase* base, PtObject*& object) {
  object = nullptr;
  if (!def || !def->factory) return pt::kNoFactory;
  if (!levels.Whole()) {
    Record record;
    if (!Decode(bytes, record, &ListReadOnFirstUse) || !RecordFits(*def, record)) return pt::kDamaged;
    object = def->factory();
    ApplyRecord(*object, record, base);
    return pt::kOk;
  }
  PtObject* made = def->factory();
  if (!ReadMembers(*made, bytes, levels, base)) {
    made->Forget();
    return pt::kDamaged;
  }
  object = made;
  return pt::kOk;
}

}  // namespace ptdb
