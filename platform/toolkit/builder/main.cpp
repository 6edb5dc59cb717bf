// The resource builder: kalvio_resource_builder <source.xml> <output.znc>. Reads and checks the
// readable source and writes the storage file; on any fault it names it and writes nothing.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/os/codepage.h"
#include "platform/toolkit/builder/resource_source.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kalvio_resource_builder <source.xml> <output.znc>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto source = ZafReadResourceSource(text.str(), error);
  if (!source) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  const std::string output = argv[2];
  std::wstring name;
  for (char c : output) name += static_cast<wchar_t>(static_cast<unsigned char>(c));
  ZafStorage storage(name, 4);
  ZafStorageResourceFile file(storage);
  if (storage.Estado() != 0 || !ZafStoreResourceSource(*source, file, error) || storage.Guardar(0) != 0) {
    std::cerr << output << ": " << (error.empty() ? "cannot be written" : error) << "\n";
    return 1;
  }
  return 0;
}
