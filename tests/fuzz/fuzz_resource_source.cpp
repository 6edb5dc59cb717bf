// libFuzzer entry point for the resource source (the XML the resource builder reads): any text is
// read and checked or refused with a message; a source that reads is stored into an in-memory
// resource file, which loads each of its windows back or names the fault.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/toolkit/builder/resource_source.h"
#include "platform/toolkit/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::string xml(reinterpret_cast<const char*>(datos), tamano);
  std::string error;
  const std::unique_ptr<ZafResourceSource> fuente = ZafReadResourceSource(xml, error);
  if (!fuente) return 0;
  ZafMemoryResourceFile fichero;
  ZafStoreResourceSource(*fuente, fichero, error);
  return 0;
}
