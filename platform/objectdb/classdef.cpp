// Registry of the declared persistent classes.
#include "platform/objectdb/classdef.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/objectdb/testhooks.h"

namespace pt {
namespace {

// Classes by number, in ascending order; ClassAndSubclasses and FindIndex walk them in that order,
// and FindClass asks them only for numbers outside the table.
std::map<int, const ClassDef*>& Registry() {
  static std::map<int, const ClassDef*> registry;
  return registry;
}

// The registry again as a table by number for the numbers below kByNumber, the ones classes take
// (a load finds its class by number for every object it reads): null where none is registered.
constexpr int kByNumber = 1 << 16;
std::vector<const ClassDef*>& ByNumber() {
  static std::vector<const ClassDef*> by_number;
  return by_number;
}

// Numbers outside 0..kByNumber-1 are kept only in the map. The table grows only to store a class:
// registering 101 in an empty table makes it 102 entries long, and clearing a number beyond its
// end does nothing.
void SetByNumber(int class_number, const ClassDef* def) {
  if (class_number < 0 || class_number >= kByNumber) return;
  std::vector<const ClassDef*>& table = ByNumber();
  const auto at = static_cast<size_t>(class_number);
  if (at >= table.size()) {
    if (!def) return;
    table.resize(at + 1, nullptr);
  }
  table[at] = def;
}

}  // namespace

bool ClassDef::IsA(int class_number) const {
  // Number 0 answers true for every class; the chain itself never holds it, since MakeChain stops
  // there.
  if (class_number == 0) return true;  // every persistent class is a PtObject
  for (const ClassDef* c = this; c; c = c->base)
    if (c->number == class_number) return true;
  return false;
}

void ClassDef::MakeChain() const {
  // Stops at a null base or at class number 0, so the chain lists only persistent classes.
  for (const ClassDef* c = this; c && c->number != 0; c = c->base) chain_.push_back(c);
}

const std::vector<const ClassDef*>& ClassDef::ChainByNumber() const {
  if (chain_by_number_.empty()) {
    chain_by_number_ = Chain();
    // The sort is stable, so classes with equal numbers keep their chain order. A chain of Turno
    // (101) over a base numbered 50 becomes [50, 101].
    std::stable_sort(chain_by_number_.begin(), chain_by_number_.end(),
                     [](const ClassDef* a, const ClassDef* b) { return a->number < b->number; });
  }
  return chain_by_number_;
}

const std::vector<KeyedMember>& ClassDef::KeyedMembers() const {
  if (!keyed_members_known_) {
    for (const ClassDef* c : ChainByNumber())
      for (const auto& m : c->members)
        if (m.refs || m.key) keyed_members_.push_back({&m, MemberKeyId(c->number, m.number)});
    keyed_members_known_ = true;
  }
  return keyed_members_;
}

void ClassDef::MakeRefHolders() const {
  for (const ClassDef* c : Chain())
    for (const auto& m : c->members)
      if (m.refs) ref_holders_.push_back(m.refs);
  ref_holders_known_ = true;
}

void Codec<PtString>::EncodeWide(ptdb::StoredOut& out, const PtString& v) {
  ptdb::PutWideText(out, v.Wide16());
}

bool Codec<PtString>::DecodeWide(ptdb::StoredReader& in, PtString& m) {
  std::string_view narrow;
  std::u16string wide;
  bool is_wide = false;
  if (!in.Text(narrow, wide, is_wide)) return false;
  m = PtString(std::move(wide));
  return true;
}

void ClassDef::MakeRecordHead() const {
  record_head_ = ptdb::kRecordMagic;
  // The level count is the chain's length, one level per persistent class.
  ptdb::PutVarint(record_head_, Chain().size());
  record_level_head_ = record_head_;
  record_level_head_.append(LevelHead());
}

void ClassDef::MakeLevelHead() const {
  ptdb::PutVarint(level_head_, static_cast<uint64_t>(number));
  ptdb::PutVarint(level_head_, static_cast<uint64_t>(version));
  ptdb::PutVarint(level_head_, members.size());
}

void ClassDef::MakeDefaultLevel() const {
  // This is set before the early return, so a class without default functions keeps an empty
  // DefaultLevel and is not built again.
  default_level_known_ = true;
  if (!level.at_default) return;
  std::string room;
  ptdb::StoredOut out(room);
  out.Append(LevelHead());
  // DefaultMembers cuts the level here, leaving only the defaults' bytes.
  default_head_size_ = out.Size();
  level.encode_default(out);
  default_level_ = out.Written();
}

void RegisterClass(const ClassDef* def) {
  Registry()[def->number] = def;
  SetByNumber(def->number, def);
}

const ClassDef* FindClass(int class_number) {
  // Numbers in the table's range are answered by the table alone.
  if (class_number >= 0 && class_number < kByNumber) {
    const std::vector<const ClassDef*>& table = ByNumber();
    const auto at = static_cast<size_t>(class_number);
    return at < table.size() ? table[at] : nullptr;
  }
  auto it = Registry().find(class_number);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<const ClassDef*> ClassAndSubclasses(int class_number) {
  std::vector<const ClassDef*> out;
  for (const auto& [number, def] : Registry())
    if (def->IsA(class_number)) out.push_back(def);
  return out;
}

const ClassDef* FindIndex(const std::string& name, const MemberDef** member) {
  for (const auto& [number, def] : Registry())
    for (const auto& m : def->members)
      if (m.index_name == name) {
        *member = &m;
        // `*member` is written only on a match; the first match in class-number order wins.
        return def;
      }
  return nullptr;
}

namespace testing {

// Hides the class from both the map and the table until destruction. The destructor registers the
// definition again only if one was found here.
HiddenClass::HiddenClass(int class_number) : def_(FindClass(class_number)) {
  Registry().erase(class_number);
  SetByNumber(class_number, nullptr);
}

HiddenClass::~HiddenClass() {
  if (def_) RegisterClass(def_);
}

}  // namespace testing
}  // namespace pt
