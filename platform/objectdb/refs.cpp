// Lazy references.
#include "platform/objectdb/refs.h"

#include "platform/objectdb/base.h"
#include "platform/objectdb/engine.h"
#include "platform/objectdb/unstored_group.h"

// The copy names the same entry; a held object not stored yet gets one more hold, so each
// reference later releases only its own.
PtRef::PtRef(const PtRef& other) : pt::RefHolder(), entry_(other.entry_) {
  if (PtObject* held = entry_.pending()) ptdb::HoldFromEntry(held);
}

PtRef& PtRef::operator=(const PtRef& other) {
  if (this == &other) return *this;
  // The new hold is taken before the old one is released, so two references holding the same
  // object never drop it in between.
  if (PtObject* held = other.entry_.pending()) ptdb::HoldFromEntry(held);
  if (PtObject* held = entry_.pending()) ptdb::ReleaseFromEntry(held);
  entry_ = other.entry_;
  return *this;
}

void PtRef::ReleasePending() { ptdb::ReleaseFromEntry(entry_.pending()); }

int PtRef::SetReference(PtObject* object) {
  // The same unstored object is already held here: only the base link is refreshed, and no second
  // hold is taken.
  if (object && object == entry_.pending() && !object->IsStored()) {  // already held here
    if (const ptdb::BaseLink& own = object->GetBaseLink(); own.get()) entry_.SetBase(own);
    return pt::kOk;
  }
  PtObject* old = entry_.pending();
  // Clearing first also drops the hold mark, so the entry holds nothing until the branch below
  // sets it again.
  entry_.SetOid(0);
  if (object) {
    // The link of the object's base while it is open: that base's current opening, as it is.
    if (const ptdb::BaseLink& own = object->GetBaseLink(); own.get()) entry_.SetBase(own);
    if (object->IsStored()) {
      entry_.SetOid(object->GetObjId().Value());
    } else {
      entry_.SetPending(object);
      ptdb::HoldFromEntry(object);
    }
  }
  // The old object is released only after the entry names its new target.
  if (old) ptdb::ReleaseFromEntry(old);
  return pt::kOk;
}

int PtRef::Get(PtObject*& object, int, int) {
  object = nullptr;
  if (PtObject* p = entry_.pending()) {
    if (!p->IsStored()) {
      p->Remember();
      object = p;
      return pt::kOk;
    }
    // Once the held object is stored, the entry switches to its identifier and base. The caller's
    // hold is taken before the entry's own hold is released, so the object outlives the switch.
    entry_.SetOid(p->GetObjId().Value());
    entry_.SetBase(p->GetBase());
    p->Remember();
    object = p;
    ptdb::ReleaseFromEntry(p);
    return pt::kOk;
  }
  if (entry_.oid() == 0) return pt::kEmptyReference;
  const ptdb::BaseLink base = entry_.base();
  ptdb::Engine* e = base ? base->engine() : nullptr;
  // A base that is not open, or no base at all, gives kNotOpened.
  if (!e) return pt::kNotOpened;
  return e->Load(entry_.oid(), object);
}

int PtRef::Unget(PtObject* object) { return object ? object->Forget() : pt::kNotHeld; }

bool PtRef::Refers(const PtObject* object) const {
  // A null object is "referred to" exactly when the reference refers to nothing.
  if (!object) return IsInvalid();
  if (const PtObject* held = entry_.pending()) return held == object;
  return entry_.oid() != 0 && entry_.oid() == object->GetObjId().Value();
}

pt::Value PtRef::ToValue() const { return pt::Value::RefId(StoredId()); }

void PtRef::FromValue(const pt::Value& v, PtBase* base) {
  // Any value that is not a reference becomes identifier 0, which refers to nothing.
  FromStoredId(v.kind == pt::Value::Kind::Ref ? static_cast<uint64_t>(v.i) : 0, base);
}
