// The integer and real-number fields.
#include "platform/toolkit/number_fields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// The field's text up to the first character no number can hold, as narrow text, blanks skipped.
std::string NumberText(const std::wstring& text) {
  std::string narrow;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // Any character beyond ASCII ends the text; every other character is kept, and from_chars
    // itself stops at the first one no number can use, so "  +42abc" gives "42abc" and then 42.
    if (c > 0x7F) break;
    narrow.push_back(static_cast<char>(c));
  }
  // The sign '+' is dropped because from_chars accepts only '-' before a number.
  if (!narrow.empty() && narrow.front() == '+') narrow.erase(0, 1);
  return narrow;
}

std::wstring Wide(const char* first, const char* last) { return {first, last}; }

}  // namespace

ZafInteger::ZafInteger(int left, int top, int width, long value) : ZafString(left, top, width, L"") {
  SetValue(value);
}

ZafWindowObject* ZafInteger::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafInteger(name, persist);
}

long ZafInteger::Value() const {
  const std::string text = NumberText(Text());
  long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // A text with no leading digits, or a number outside the range of long (from_chars reports
  // result_out_of_range), reads as 0.
  return result.ec == std::errc() ? value : 0;
}

void ZafInteger::SetValue(long value) {
  // 24 characters hold a 64-bit long with its sign; to_chars writes no terminator, so the text
  // runs from the buffer's start to result.ptr.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  SetText(Wide(buffer.data(), result.ptr).c_str());
}

ZafReal::ZafReal(int left, int top, int width, double value) : ZafString(left, top, width, L"") {
  SetValue(value);
}

ZafWindowObject* ZafReal::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafReal(name, persist);
}

double ZafReal::Value() const {
  const std::string text = NumberText(Text());
  double value = 0.0;
  // The fixed format reads no exponent, so "1e3" gives 1.
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

void ZafReal::SetValue(double value) {
  // A value that is not finite becomes 0 before writing, so the field never shows an infinity or
  // NaN text.
  if (!std::isfinite(value)) value = 0.0;
  std::array<char, 400> buffer{};  // a fixed text of any finite double fits
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  SetText(Wide(buffer.data(), result.ptr).c_str());
}
