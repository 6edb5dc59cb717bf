// Hooks for tests of this layer and of the layers above: fault injection and observation.
#pragma once

#include <cstddef>

#include "platform/objectdb/ptvalues.h"

class PtBase;

namespace pt {
class ClassDef;
}

namespace pt::testing {

// The next n commits of any database fail as if the disk refused them (the
// writes before the commit succeed and are rolled back).
void InjectWriteFailures(int n);
// The same after `passes` commits have succeeded (a failure half-way through a long operation).
void InjectWriteFailuresAfter(int passes, int n);
// How many times a scratch base's rows have been written into its file (by a close, a copy...).
int ScratchWrites();
// The live row bytes beyond which scratch bases switched from now on write their rows into a
// spill file as an outermost transaction begins; answers the former figure.
size_t SetScratchSpillThreshold(size_t bytes);
// How many times scratch bases have written rows into their spill files so far.
size_t ScratchSpills();
// How many times the databases' files, journals and logs have been synced so far.
int Syncs();
// The bytes the databases' savepoint journals hold in memory, all together.
size_t SavepointJournalBytes();
// The bytes of the records that stores have written so far, all bases together (an object whose
// bytes were stored already writes none).
size_t RecordBytesWritten();
// Whether the object is in the base's identity map (loaded and not yet evicted).
bool IsInMemory(PtBase* base, PtObjId id);

// While it lives, a registered class is unknown to this program, as in a program that never
// registered it; it is registered again when the guard goes.
class HiddenClass {
 public:
  explicit HiddenClass(int class_number);
  HiddenClass(const HiddenClass&) = delete;
  HiddenClass& operator=(const HiddenClass&) = delete;
  ~HiddenClass();

 private:
  const ClassDef* def_;
};

}  // namespace pt::testing
