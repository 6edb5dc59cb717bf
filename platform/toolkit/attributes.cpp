// Named settings of a resource object.
#include "platform/toolkit/attributes.h"

#include <charconv>

void ZafAttributes::Set(const std::wstring& key, const std::wstring& value) {
  for (auto& e : entries_)
    if (e.first == key) {
      e.second = value;
      return;
    }
  entries_.emplace_back(key, value);
}

void ZafAttributes::SetInt(const std::wstring& key, long value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  Set(key, std::wstring(buffer, end));
}

bool ZafAttributes::Has(const std::wstring& key) const {
  for (const auto& e : entries_)
    if (e.first == key) return true;
  return false;
}

std::wstring ZafAttributes::Text(const std::wstring& key, const std::wstring& fallback) const {
  for (const auto& e : entries_)
    if (e.first == key) return e.second;
  return fallback;
}

long ZafAttributes::Int(const std::wstring& key, long fallback) const {
  if (!Has(key)) return fallback;
  const std::wstring text = Text(key);
  std::string narrow;
  for (wchar_t c : text) {
    if (c > 0x7F) return fallback;
    narrow += static_cast<char>(c);
  }
  long value = 0;
  auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  if (ec != std::errc() || end != narrow.data() + narrow.size() || narrow.empty()) return fallback;
  return value;
}
