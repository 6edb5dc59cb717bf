// Wide-text functions of the toolkit. A null text counts as the empty text.
#pragma once

#include <cstddef>

#include "platform/toolkit/types.h"

// Copies source (terminator included) into target, which must have room; answers target.
ZafIChar* ZafStrcpy(ZafIChar* target, const ZafIChar* source);
// Appends source to target, which must have room; answers target.
ZafIChar* ZafStrcat(ZafIChar* target, const ZafIChar* source);
// Negative, 0 or positive as a sorts before, with or after b (by character value).
int ZafStrcmp(const ZafIChar* a, const ZafIChar* b);
std::size_t ZafStrlen(const ZafIChar* text);
// A new copy that the caller frees with delete[].
ZafIChar* ZafStrdup(const ZafIChar* text);
