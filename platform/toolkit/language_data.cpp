// Message catalogues.
#include "platform/toolkit/language_data.h"

// The search is linear and compares keys by content in catalogue order, so with a duplicate key
// the first entry wins. The pointer lasts as long as the catalogue's entries.
const ZafIChar* ZafLanguageData::GetMessage(const ZafIChar* key) const {
  if (!key) return nullptr;
  for (const auto& [k, text] : messages_)
    if (k == key) return text.c_str();
  return nullptr;
}

const ZafIChar* ZafLanguageData::GetMessage(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return messages_[static_cast<std::size_t>(index)].second.c_str();
}

const ZafIChar* ZafLanguageData::Key(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return messages_[static_cast<std::size_t>(index)].first.c_str();
}
