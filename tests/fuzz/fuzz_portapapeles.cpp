// libFuzzer entry point for clipboard files: any bytes read as a clipboard raise an archive error
// or give records that a new project's copy-and-paste path can hold.
#include <boost/archive/archive_exception.hpp>
#include <cstdint>
#include <string>

#include "mdt/portapapeles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  try {
    const PortapapelesProyecto portapapeles =
        LeerPortapapelesDeBytes(std::string(reinterpret_cast<const char*>(datos), tamano));
    std::size_t total = 0;
    for (const PortapapelesArea& area : portapapeles.GetAreas()) total += area.GetCodigo().size();
    for (const PortapapelesConexion& conexion : portapapeles.GetConexiones())
      total += conexion.GetCodigo().size();
    return total > tamano ? 1 : 0;
  } catch (const boost::archive::archive_exception&) {
    return 0;
  }
}
