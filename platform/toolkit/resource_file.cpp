// The in-memory resource file.
#include "platform/toolkit/resource_file.h"

// Linear search for an exact path match; when the path is missing, bytes is left untouched.
bool ZafMemoryResourceFile::Read(const std::wstring& path, std::vector<unsigned char>& bytes) {
  for (const auto& [p, b] : objects_)
    if (p == path) {
      bytes = b;
      return true;
    }
  return false;
}

// Only paths starting with directory plus "~" count. Each yields the part up to its next "~" once,
// in first-seen order, so "~WINDOW~A~B" listed under "~WINDOW" gives "A".
std::vector<std::wstring> ZafMemoryResourceFile::List(const std::wstring& directory) {
  const std::wstring prefix = directory + L"~";
  std::vector<std::wstring> names;
  for (const auto& [p, b] : objects_) {
    if (p.compare(0, prefix.size(), prefix) != 0) continue;
    std::wstring rest = p.substr(prefix.size());
    rest = rest.substr(0, rest.find(L'~'));
    bool seen = false;
    for (const auto& n : names) seen = seen || n == rest;
    if (!seen) names.push_back(rest);
  }
  return names;
}

// An existing path is overwritten in place and keeps its position; a new one is appended. Memory
// writes never fail.
bool ZafMemoryResourceFile::Write(const std::wstring& path, const std::vector<unsigned char>& bytes) {
  for (auto& [p, b] : objects_)
    if (p == path) {
      b = bytes;
      return true;
    }
  objects_.emplace_back(path, bytes);
  return true;
}
