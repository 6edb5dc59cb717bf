// libFuzzer entry point for clipboard files: any bytes read as a clipboard raise an archive error or
// a model error (a station an axis cannot hold) or give records; the records pasted into a new project either
// go in or raise a model error and leave the project's stored bytes as they were.
#include <boost/archive/archive_exception.hpp>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "mdt/archivo_proyecto.h"
#include "mdt/eje.h"
#include "mdt/portapapeles.h"
#include "mdt/proyecto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  PortapapelesProyecto portapapeles;
  try {
    portapapeles = LeerPortapapelesDeBytes(std::string(reinterpret_cast<const char*>(datos), tamano));
  } catch (const boost::archive::archive_exception&) {
    return 0;
  } catch (const std::domain_error&) {
    return 0;
  }
  mdt::Proyecto proyecto;
  proyecto.AgregarArea(std::make_shared<mdt::Eje>("E2", "Ramal", 0.0, 80.0, false));
  const std::string antes = GuardarProyectoEnBytes(proyecto, true);
  try {
    PegarPortapapeles(proyecto, portapapeles);
  } catch (const std::domain_error&) {
    if (GuardarProyectoEnBytes(proyecto, true) != antes) std::abort();
  }
  return 0;
}
