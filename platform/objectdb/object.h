// Persistent object: identity in a database, holds, storing, deleting and loading. A new object
// starts with one hold (its creator's); Forget gives a hold up and the object is destroyed when
// the last hold goes. Objects live on the heap.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/objectdb/base_link.h"
#include "platform/objectdb/classdef.h"
#include "platform/objectdb/key_row.h"
#include "platform/objectdb/ptvalues.h"
#include "platform/objectdb/status.h"
#include "platform/objectdb/value.h"

class PtBase;

namespace ptdb {
class Engine;
void HoldFromEntry(PtObject* object);
void ReleaseFromEntries(PtObject* object, int count);
bool HeldFromOutsideEntries(const PtObject* object);
void FreeIfHeldOnlyByItsGroup(PtObject* object);

struct ObjectState {
  BaseLink base;  // null when the object belongs to no open base
  uint64_t oid = 0;
  int holds = 1;
  // Of the holds, those that list and reference entries keep (HoldFromEntry).
  int entry_holds = 0;
  bool stored = false;   // a row exists for it in the database
  bool deleted = false;  // deleted while still in memory
  // False after a load: the key rows are those of the stored record, read when first needed.
  bool keys_known = true;
  KeyList keys;  // key rows written for it
};
}  // namespace ptdb

class PtObject {
 public:
  PtObject() = default;
  // A copy has the values, not the identity: it belongs to no database.
  PtObject(const PtObject&) {}
  // Assignment keeps this object's own identity and holds.
  PtObject& operator=(const PtObject&) { return *this; }
  virtual ~PtObject();

  static const pt::ClassDef& PtClass();
  virtual const pt::ClassDef& GetClassDef() const { return PtClass(); }
  virtual PtClassIdentifier GetClassIdentifier() const { return GetClassDef().Identifier(); }
  // Runs after every load from the database (and after an abort reloads the object).
  virtual void Activate() {}
  // Deletes the stored object; depth 1 or more also deletes the objects of its object lists.
  // kNoSuchObject when it is not (or no longer) stored.
  virtual int Delete(int depth = 0, int lock = -1, int watch = -1);

  // Makes a new object belong to a database; the next Store writes it there.
  int Assign(PtBase* base, int transaction = 0);
  // Depth 0: this object and any new object it refers to; 1 and 2: also the loaded objects it
  // refers to, that many steps away; 3: everything loaded that it reaches.
  int Store(int depth = 0, int lock = -1, int watch = -1);
  int Remember();
  // Gives up one hold; the last one destroys the object (kNotHeld when nobody holds it). A new
  // object may stay held only by other new objects that it holds in turn: that group goes with the
  // last hold from outside it.
  int Forget();
  int ForgetCycle(int depth = 3);
  // Reloads the stored values (kNoSuchObject when it is not stored).
  int Refresh(int lock = -1, int watch = -1);
  // Stable identity text of a stored object inside its database; empty before the first store.
  PtString GetInfo() const;

  int GetHoldCount() const { return pt_state_.holds; }
  bool IsStored() const { return pt_state_.stored; }
  PtBase* GetBase() const { return pt_state_.base; }
  // The link to the opening of the base the object belongs to (see GetBase).
  const ptdb::BaseLink& GetBaseLink() const { return pt_state_.base; }
  PtObjId GetObjId() const { return PtObjId(pt_state_.oid); }

 private:
  friend class ptdb::Engine;
  friend void ptdb::HoldFromEntry(PtObject* object);
  friend void ptdb::ReleaseFromEntries(PtObject* object, int count);
  friend bool ptdb::HeldFromOutsideEntries(const PtObject* object);
  // Whether the object was in a base that closed (it then belongs to none).
  bool Detached() const;
  ptdb::ObjectState pt_state_;
};

namespace pt {
// The object as a T, null when it is none: the object's own class is compared first (most objects
// are read as exactly their class), the class tree walked only when it is another.
template <class T, class O>
T* As(O* object) {
  if (!object) return nullptr;
  if constexpr (std::is_base_of_v<O, T> && !std::is_const_v<O>) {
    if (typeid(*object) == typeid(T)) return static_cast<T*>(object);
  }
  return dynamic_cast<T*>(object);
}
}  // namespace pt
