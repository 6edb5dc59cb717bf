// The big-number data: reading its number format and writing the number with it.
#include "platform/toolkit/bignum.h"

#include <algorithm>
#include <cstddef>

#include "platform/toolkit/i18n.h"

std::wstring ZafBignumData::FormattedText(const std::wstring& format, int capacity) const {
  bool grouped = true;
  int decimals = 0;
  const bool readable = format.size() >= 2 && format.back() == L'B';
  if (readable) {
    std::size_t i = 1;
    grouped = i < format.size() - 1 && format[i] == L',';
    if (grouped) ++i;
    if (i < format.size() - 1 && format[i] == L'.') {
      ++i;
      while (i < format.size() - 1 && format[i] >= L'0' && format[i] <= L'9')
        decimals = std::min(15, decimals * 10 + (format[i++] - L'0'));
    }
  }
  return ZafFormatNumberAs(value_, decimals, grouped, static_cast<std::size_t>(std::max(0, capacity)));
}

std::wstring ZafBignumFormat(ZafIChar mark, int decimals) {
  return std::wstring(1, mark) + L",." + std::to_wstring(decimals) + L"B";
}
