// Lazy references.
#include "platform/objectdb/refs.h"

#include "platform/objectdb/base.h"
#include "platform/objectdb/engine.h"
#include "platform/objectdb/unstored_group.h"

PtRef::PtRef(const PtRef& other) : pt::RefHolder(), entry_(other.entry_) {
  if (entry_.pending) ptdb::HoldFromEntry(entry_.pending);
}

PtRef& PtRef::operator=(const PtRef& other) {
  if (this == &other) return *this;
  if (other.entry_.pending) ptdb::HoldFromEntry(other.entry_.pending);
  if (entry_.pending) ptdb::ReleaseFromEntry(entry_.pending);
  entry_ = other.entry_;
  return *this;
}

void PtRef::ReleasePending() { ptdb::ReleaseFromEntry(entry_.pending); }

int PtRef::SetReference(PtObject* object) {
  if (object && object == entry_.pending && !object->IsStored()) {  // already held here
    if (object->GetBase()) entry_.base = object->GetBase();
    return pt::kOk;
  }
  PtObject* old = entry_.pending;
  entry_.pending = nullptr;
  entry_.oid = 0;
  if (object) {
    if (object->GetBase()) entry_.base = object->GetBase();
    if (object->IsStored()) {
      entry_.oid = object->GetObjId().Value();
    } else {
      entry_.pending = object;
      ptdb::HoldFromEntry(object);
    }
  }
  if (old) ptdb::ReleaseFromEntry(old);
  return pt::kOk;
}

int PtRef::Get(PtObject*& object, int, int) {
  object = nullptr;
  if (entry_.pending) {
    if (!entry_.pending->IsStored()) {
      entry_.pending->Remember();
      object = entry_.pending;
      return pt::kOk;
    }
    PtObject* p = entry_.pending;
    entry_.oid = p->GetObjId().Value();
    entry_.base = p->GetBase();
    entry_.pending = nullptr;
    p->Remember();
    object = p;
    ptdb::ReleaseFromEntry(p);
    return pt::kOk;
  }
  if (entry_.oid == 0) return pt::kEmptyReference;
  ptdb::Engine* e = entry_.base ? entry_.base->engine() : nullptr;
  if (!e) return pt::kNotOpened;
  return e->Load(entry_.oid, object);
}

int PtRef::Unget(PtObject* object) { return object ? object->Forget() : pt::kNotHeld; }

bool PtRef::Refers(const PtObject* object) const {
  if (!object) return IsInvalid();
  if (entry_.pending) return entry_.pending == object;
  return entry_.oid != 0 && entry_.oid == object->GetObjId().Value();
}

pt::Value PtRef::ToValue() const { return pt::Value::RefId(StoredId()); }

void PtRef::FromValue(const pt::Value& v, PtBase* base) {
  FromStoredId(v.kind == pt::Value::Kind::Ref ? static_cast<uint64_t>(v.i) : 0, base);
}
