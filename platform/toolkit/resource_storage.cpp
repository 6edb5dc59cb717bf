// Resource objects read from and written to a storage file.
#include "platform/toolkit/resource_storage.h"

#include <algorithm>
#include <cstdint>

#include "platform/toolkit/storage/zaf_storage.h"

namespace {

// The parts of a path from the root ("~A~B" gives A, B).
std::vector<std::wstring> Parts(const std::wstring& path) {
  std::vector<std::wstring> parts;
  // A leading "~" is skipped, so "~A~B" and "A~B" give the same parts. The empty path gives one
  // empty part.
  std::size_t at = path.empty() || path[0] != L'~' ? 0 : 1;
  // The test is "<=" so that a part after a final "~" is kept: "~A~" gives A and an empty part.
  while (at <= path.size()) {
    // When no "~" is left, find gives npos, and min caps it to the length so the last part runs to
    // the end.
    const std::size_t end = std::min(path.find(L'~', at), path.size());
    parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// The child entry of that name, walking the tree without touching the storage's status.
const ZafDirectoryElement* Child(const ZafDirectoryElement& directory, const std::wstring& name) {
  // Names are compared exactly. When two children share a name, the first in the tree's order is
  // returned.
  for (const auto& child : directory.hijos)
    if (child->nombre == name) return child.get();
  return nullptr;
}

}  // namespace

bool ZafStorageResourceFile::Read(const std::wstring& path, std::vector<unsigned char>& bytes) {
  const ZafDirectoryElement* entry = &storage_.Raiz();
  for (const auto& part : Parts(path))
    if (!entry || !(entry = Child(*entry, part))) return false;
  // A directory has no bytes to read, so it answers false like a missing entry.
  if (!entry || entry->EsDirectorio()) return false;
  // The walk above only proved that the entry exists; the object itself is opened through the
  // storage with the path as the caller gave it.
  ZafStorageFile* object = storage_.AbrirObjeto(path, ZAF_FILE_READ);
  if (!object) return false;
  const auto length = static_cast<std::size_t>(object->Longitud());
  // The object's whole data is copied into bytes, so closing the object on the next line leaves
  // the result intact.
  bytes.assign(object->Datos(), object->Datos() + length);
  storage_.CerrarObjeto(object);
  return true;
}

std::vector<std::wstring> ZafStorageResourceFile::List(const std::wstring& directory) {
  std::vector<std::wstring> names;
  const ZafDirectoryElement* entry = &storage_.Raiz();
  for (const auto& part : Parts(directory))
    if (!entry || !(entry = Child(*entry, part))) return names;
  if (!entry) return names;
  for (const auto& child : entry->hijos) names.push_back(child->nombre);
  return names;
}

bool ZafStorageResourceFile::Write(const std::wstring& path, const std::vector<unsigned char>& bytes) {
  const std::vector<std::wstring> parts = Parts(path);
  std::wstring prefix;
  const ZafDirectoryElement* entry = &storage_.Raiz();
  // Every part but the last must be a directory, and the last names the object. For "~A~B~C", "~A"
  // and then "~A~B" are found or created.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    // The prefix starts with "~" whether or not the caller's path did.
    prefix += L"~" + parts[i];
    const ZafDirectoryElement* next = Child(*entry, parts[i]);
    if (!next) {
      // A nonzero answer from CrearDirectorio ends the write with false.
      if (storage_.CrearDirectorio(prefix) != 0) return false;
      // The new entry is looked up again in the tree. If it still cannot be found, the check below
      // ends the write.
      next = Child(*entry, parts[i]);
    }
    // An existing object that is not a directory, but has a directory's name, stops the write.
    if (!next || !next->EsDirectorio()) return false;
    entry = next;
  }
  // With ZAF_FILE_CREATE, an existing object is replaced by an empty one before the bytes are
  // written.
  ZafStorageFile* object = storage_.AbrirObjeto(path, ZAF_FILE_CREATE | ZAF_FILE_READWRITE);
  if (!object) return false;
  const int written =
      bytes.empty() ? 0 : object->EscribirBloque(bytes.data(), static_cast<int>(bytes.size()));
  storage_.CerrarObjeto(object);
  // Success needs every byte written and the storage's sticky status still clear. After any
  // earlier storage error, each later write answers false.
  return written == static_cast<int>(bytes.size()) && storage_.Estado() == ZAF_ERROR_NONE;
}
