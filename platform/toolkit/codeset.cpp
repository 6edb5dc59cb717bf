// Code-set conversion through the code-page tables of the platform layer.
#include "platform/toolkit/codeset.h"

#include <cstring>
#include <cwchar>
#include <memory>

#include "platform/os/codepage.h"

// Constant-initialized through the constexpr default constructor, so other objects' static
// initializers can already use it.
constinit const ZafCodeSetConverter zafCodeSet;

wchar_t* ZafCodeSetConverter::ConvertToZafString(const char* text) const {
  const std::size_t n = text ? std::strlen(text) : 0;
  auto* out = new wchar_t[n + 1];
  // One output character per input byte, so the result holds exactly strlen(text) characters
  // before its terminator.
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<wchar_t>(os::Windows1252ToUnicode(text[i]));
  out[n] = L'\0';
  return out;
}

char* ZafCodeSetConverter::ConvertToOSString(const wchar_t* text) const {
  const std::size_t n = text ? std::wcslen(text) : 0;
  auto* out = new char[n + 1];
  for (std::size_t i = 0; i < n; ++i) {
    char c;
    // The mapping answers whether it set c; a character it cannot map becomes '?'.
    out[i] = os::UnicodeToWindows1252(static_cast<char32_t>(text[i]), c) ? c : '?';
  }
  out[n] = '\0';
  return out;
}

std::wstring ZafCodeSetConverter::ToWide(const std::string& text) const {
  // The unique_ptr frees the buffer with delete[], matching new[], after the returned value has
  // copied it.
  const std::unique_ptr<wchar_t[]> wide(ConvertToZafString(text.c_str()));
  return wide.get();
}

std::string ZafCodeSetConverter::ToNarrow(const wchar_t* text) const {
  const std::unique_ptr<char[]> narrow(ConvertToOSString(text));
  return narrow.get();
}
