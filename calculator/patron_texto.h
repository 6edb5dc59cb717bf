// Equality of two texts where the right one may be a pattern: "^" prefix, "$" suffix, classes in
// brackets with ranges and "^" negation, or otherwise a containment test.
#pragma once

#include <string>

// Both texts without their enclosing quotes. True when equal, or when the left text matches the
// pattern; false when either is empty (and they differ) or the left text is shorter than the
// positions the pattern compares.
bool CoincidePatron(const std::wstring& texto, const std::wstring& patron);
