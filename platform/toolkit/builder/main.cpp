// The resource builder: kalvio_resource_builder <source.xml> <output.znc>. Reads and checks the
// readable source and writes the storage file; on any fault it names it and writes nothing.
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/os/codepage.h"
#include "platform/toolkit/builder/resource_source.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"

int main(int argc, char** argv) {
  // Exit code 2 is for wrong usage; 1 is for any fault in the source or the output.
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
  // Bitmap files are read relative to the source's folder. With a bare source name the folder is
  // empty, so they are read from the current directory.
  std::string folder = argv[1];
  const std::size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
  if (!ZafLoadSourceBitmaps(*source, folder, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  const std::string output = argv[2];
  // The output name arrives as UTF-8. It goes to Windows-1252 and then to the toolkit's wide
  // string, so a name outside that code page is refused before any file is made.
  const std::optional<std::string> narrow = os::Utf8ToWindows1252(output);
  if (!narrow) {
    std::cerr << output << ": the name cannot be written in the program's code page\n";
    return 1;
  }
  const std::unique_ptr<wchar_t[]> name(zafCodeSet.ConvertToZafString(narrow->c_str()));
  ZafStorage storage(name.get(), ZAF_FILE_CREATE);
  ZafStorageResourceFile file(storage);
  // Short-circuit order: Guardar is reached only when the storage opened and every record was
  // stored and loaded back.
  if (storage.Estado() != ZAF_ERROR_NONE || !ZafStoreResourceSource(*source, file, error) ||
      storage.Guardar(0) != 0) {
    // error is still empty when only opening or saving the storage failed, so a general message
    // stands in.
    std::cerr << output << ": " << (error.empty() ? "cannot be written" : error) << "\n";
    return 1;
  }
  return 0;
}
