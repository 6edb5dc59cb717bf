// Checking and applying the member values of a stored record.
#include "platform/objectdb/record_members.h"

#include "platform/objectdb/object.h"

namespace ptdb {
namespace {

const Level* LevelOf(const Record& record, int class_number) {
  const Level* found = nullptr;
  for (const auto& l : record.levels)
    if (l.class_number == class_number) found = &l;
  return found;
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

}  // namespace ptdb
