// Persistent object operations; the work is done by the engine of the object's database.
#include "platform/objectdb/object.h"

#include "platform/objectdb/base.h"
#include "platform/objectdb/engine.h"
#include "platform/objectdb/unstored_group.h"

namespace {
ptdb::Engine* EngineOf(PtBase* base) { return base ? base->engine() : nullptr; }
}  // namespace

PtObject::~PtObject() {
  if (pt_state_.oid != 0)
    if (ptdb::Engine* e = EngineOf(pt_state_.base)) e->Forgotten(this);
}

const pt::ClassDef& PtObject::PtClass() {
  static const pt::ClassDef def = [] {
    pt::ClassDef d;
    d.name = "PtObject";
    return d;
  }();
  return def;
}

int PtObject::Assign(PtBase* base, int) {
  if (!base || !base->IsOpen()) return pt::kNotOpened;
  if (pt_state_.stored && pt_state_.base != base) return pt::kReadOnly;
  if (pt_state_.base != base && pt_state_.oid != 0) {
    // A deleted object keeps its identifier and its place in its database's map, so that storing
    // it again there brings it back; given to another database it is a new object there, whose
    // identifier that database gives (the old one may name another object there).
    if (ptdb::Engine* e = EngineOf(pt_state_.base)) e->Forgotten(this);
    pt_state_.oid = 0;
    pt_state_.deleted = false;
    pt_state_.keys.clear();
    pt_state_.keys_known = true;
  }
  pt_state_.base = base;
  return pt::kOk;
}

int PtObject::Store(int depth, int, int) {
  ptdb::Engine* e = EngineOf(pt_state_.base);
  if (!e) return pt::kNotOpened;
  return e->Store(this, depth);
}

// An object detached by its base's closing answers kNotOpened; one that belongs to no base
// answers kNoSuchObject.
int PtObject::Delete(int depth, int, int) {
  ptdb::Engine* e = EngineOf(pt_state_.base);
  if (!e) return Detached() ? pt::kNotOpened : pt::kNoSuchObject;
  return e->Delete(this, depth);
}

int PtObject::Remember() {
  ++pt_state_.holds;
  return pt::kOk;
}

int PtObject::ForgetCycle(int) { return Forget(); }

// Out of line: with the deletion inline in every caller, the static analyzer takes a caller's
// object for freed (or leaked) on paths where other holds keep it.
int PtObject::Forget() {
  if (pt_state_.holds <= 0) return pt::kNotHeld;
  if (--pt_state_.holds == 0)
    delete this;
  else if (!pt_state_.stored && pt_state_.oid == 0)
    ptdb::FreeIfHeldOnlyByItsGroup(this);
  return pt::kOk;
}

bool PtObject::Detached() const { return pt_state_.oid != 0 || pt_state_.base.Lapsed(); }

int PtObject::Refresh(int, int) {
  ptdb::Engine* e = EngineOf(pt_state_.base);
  if (!e) return Detached() ? pt::kNotOpened : pt::kNoSuchObject;
  return e->Refresh(this);
}

PtString PtObject::GetInfo() const {
  ptdb::Engine* e = EngineOf(pt_state_.base);
  if (!e || pt_state_.oid == 0) return PtString();
  return PtString(e->Info(pt_state_.oid));
}
