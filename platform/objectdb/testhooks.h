// Hooks for tests of this layer and of the layers above: fault injection and observation.
#pragma once

#include "platform/objectdb/ptvalues.h"

class PtBase;

namespace pt::testing {

// The next n commits of any database fail as if the disk refused them (the
// writes before the commit succeed and are rolled back).
void InjectWriteFailures(int n);
// Whether the object is in the base's identity map (loaded and not yet evicted).
bool IsInMemory(PtBase* base, PtObjId id);

}  // namespace pt::testing
