// A message catalogue of the resource file in one language: messages by key, in order.
#pragma once

#include <string>

#include "platform/toolkit/resource_record.h"
#include "platform/toolkit/types.h"

class ZafLanguageData {
 public:
  ZafLanguageData(std::wstring name, std::string language, ZafMessageList messages)
      : name_(std::move(name)), language_(std::move(language)), messages_(std::move(messages)) {}

  const std::wstring& Name() const { return name_; }
  const std::string& Language() const { return language_; }
  int Count() const { return static_cast<int>(messages_.size()); }
  // The message of a key; null when the catalogue has no such key.
  const ZafIChar* GetMessage(const ZafIChar* key) const;
  // The message of an entry by position (0 first); null out of range.
  const ZafIChar* GetMessage(int index) const;
  const ZafIChar* Key(int index) const;

 private:
  std::wstring name_;
  std::string language_;
  ZafMessageList messages_;
};
