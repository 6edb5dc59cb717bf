// What the object persistence needs of the file that holds windows and message catalogues: read
// an object's bytes, list a directory, store an object. Paths name entries from the root, their
// parts joined by "~" ("~WINDOW~ESTADO_INTERACION").
#pragma once

#include <map>
#include <string>
#include <vector>

class ZafResourceFile {
 public:
  virtual ~ZafResourceFile() = default;
  // The bytes of the object at the path; false when there is none.
  virtual bool Read(const std::wstring& path, std::vector<unsigned char>& bytes) = 0;
  // The names of the entries of a directory, in order; empty when there is no such directory.
  virtual std::vector<std::wstring> List(const std::wstring& directory) = 0;
  // Stores an object, creating the directories on its path; false when it cannot.
  virtual bool Write(const std::wstring& path, const std::vector<unsigned char>& bytes) = 0;
};

// A resource file held in memory, for tests and for building a file before it is saved.
class ZafMemoryResourceFile : public ZafResourceFile {
 public:
  bool Read(const std::wstring& path, std::vector<unsigned char>& bytes) override;
  std::vector<std::wstring> List(const std::wstring& directory) override;
  bool Write(const std::wstring& path, const std::vector<unsigned char>& bytes) override;

 private:
  std::vector<std::pair<std::wstring, std::vector<unsigned char>>> objects_;
};
