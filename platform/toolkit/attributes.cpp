// Named settings of a resource object.
#include "platform/toolkit/attributes.h"

#include <charconv>

void ZafAttributes::Set(const std::wstring& key, const std::wstring& value) {
  // try_emplace stores the next index only for a new key; an existing key keeps its index, so its
  // value is replaced in place and the order of entries is kept.
  const auto [at, added] = positions_.try_emplace(key, entries_.size());
  if (added)
    entries_.emplace_back(key, value);
  else
    entries_[at->second].second = value;
}

const ZafAttributes::Entry* ZafAttributes::Find(const std::wstring& key) const {
  const auto at = positions_.find(key);
  return at == positions_.end() ? nullptr : &entries_[at->second];
}

void ZafAttributes::SetInt(const std::wstring& key, long value) {
  // Any long fits: a 64-bit minimum such as -9223372036854775808 takes 20 characters.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  Set(key, std::wstring(buffer, end));
}

bool ZafAttributes::Has(const std::wstring& key) const { return Find(key) != nullptr; }

std::wstring ZafAttributes::Text(const std::wstring& key, const std::wstring& fallback) const {
  const Entry* entry = Find(key);
  return entry ? entry->second : fallback;
}

long ZafAttributes::Int(const std::wstring& key, long fallback) const {
  const Entry* entry = Find(key);
  if (!entry) return fallback;
  const std::wstring& text = entry->second;
  std::string narrow;
  for (wchar_t c : text) {
    // Any character above ASCII, such as a full-width digit, gives the fallback; the rest is
    // narrowed so that from_chars can read it.
    if (c > 0x7F) return fallback;
    narrow += static_cast<char>(c);
  }
  long value = 0;
  auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  // from_chars takes no leading blanks or "+", so " 5", "+5", "12px", an empty text and values out
  // of range (result_out_of_range) all give the fallback.
  if (ec != std::errc() || end != narrow.data() + narrow.size() || narrow.empty()) return fallback;
  return value;
}
