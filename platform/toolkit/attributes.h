// The settings of one object as the resource file keeps them: named texts, in order. Numbers are
// written in decimal, independent of the process locale.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/toolkit/types.h"

class ZafAttributes {
 public:
  using Entry = std::pair<std::wstring, std::wstring>;

  // Sets a value; a key set twice keeps its first position and takes the new value.
  void Set(const std::wstring& key, const std::wstring& value);
  void SetInt(const std::wstring& key, long value);
  bool Has(const std::wstring& key) const;
  // The value of a key, or the fallback when absent.
  std::wstring Text(const std::wstring& key, const std::wstring& fallback = L"") const;
  // The value as a decimal integer; the fallback when absent or not a whole number in range.
  long Int(const std::wstring& key, long fallback = 0) const;
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  const Entry* Find(const std::wstring& key) const;

  std::vector<Entry> entries_;
  // The position of each key in entries_, so that setting and reading a key do not walk them all.
  std::unordered_map<std::wstring, std::size_t> positions_;
};
