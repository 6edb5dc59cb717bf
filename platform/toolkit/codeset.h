// The toolkit's code-set converter: the program's 8-bit code page (Windows-1252) to wide text and
// back. Each call returns a new buffer that the caller frees with delete[].
#pragma once

#include <string>

class ZafCodeSetConverter {
 public:
  constexpr ZafCodeSetConverter() = default;

  // A null text gives an empty wide text.
  wchar_t* ConvertToZafString(const char* text) const;
  // A character the code page cannot hold becomes '?'. A null text gives an empty text.
  char* ConvertToOSString(const wchar_t* text) const;

  // The same conversions answering values, for callers that keep no buffer.
  std::wstring ToWide(const std::string& text) const;
  std::string ToNarrow(const wchar_t* text) const;
};

// The one process-wide converter; it holds no state and needs no start-up.
extern const ZafCodeSetConverter zafCodeSet;
