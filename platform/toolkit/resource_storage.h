// The resource file as a storage file: windows and catalogues are objects of the storage, in the
// directories "~WINDOW" and "~LANGUAGE~<catalogue>".
#pragma once

#include "platform/toolkit/resource_file.h"

class ZafStorage;

class ZafStorageResourceFile : public ZafResourceFile {
 public:
  // Over a storage that the caller keeps open; writing needs a writable storage, and nothing
  // reaches the disk until the caller saves the storage.
  explicit ZafStorageResourceFile(ZafStorage& storage) : storage_(storage) {}
  bool Read(const std::wstring& path, std::vector<unsigned char>& bytes) override;
  std::vector<std::wstring> List(const std::wstring& directory) override;
  bool Write(const std::wstring& path, const std::vector<unsigned char>& bytes) override;

 private:
  ZafStorage& storage_;
};
