// Wide-text functions.
#include "platform/toolkit/wide_text.h"

#include <cwchar>

ZafIChar* ZafStrcpy(ZafIChar* target, const ZafIChar* source) {
  // A null source copies the empty text, so target ends up holding only the terminator.
  return std::wcscpy(target, source ? source : L"");
}

ZafIChar* ZafStrcat(ZafIChar* target, const ZafIChar* source) {
  return std::wcscat(target, source ? source : L"");
}

int ZafStrcmp(const ZafIChar* a, const ZafIChar* b) { return std::wcscmp(a ? a : L"", b ? b : L""); }

std::size_t ZafStrlen(const ZafIChar* text) { return text ? std::wcslen(text) : 0; }

ZafIChar* ZafStrdup(const ZafIChar* text) {
  const std::size_t n = ZafStrlen(text);
  auto* copy = new ZafIChar[n + 1];
  // wmemcpy copies the n characters without the terminator, which the next line adds; a null text
  // gives a one-element array.
  std::wmemcpy(copy, text ? text : L"", n);
  copy[n] = L'\0';
  return copy;
}
