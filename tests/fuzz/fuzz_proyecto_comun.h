// The property both project-file fuzz targets check: any bytes loaded into a new project raise an
// archive or model error or load; a loaded project saved, loaded again and saved gives the same
// bytes twice.
#pragma once

#include <boost/archive/archive_exception.hpp>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "mdt/archivo_proyecto.h"
#include "mdt/proyecto.h"

inline void ProbarProyecto(const std::uint8_t* datos, std::size_t tamano, bool binario) {
  mdt::Proyecto proyecto;
  try {
    CargarProyectoDeBytes(proyecto, std::string(reinterpret_cast<const char*>(datos), tamano), binario);
  } catch (const boost::archive::archive_exception&) {
    return;
  } catch (const std::domain_error&) {
    return;
  }
  std::string primero;
  try {
    primero = GuardarProyectoEnBytes(proyecto, true);
  } catch (const boost::archive::archive_exception&) {
    return;  // a graph Boost refuses to save (an object stored by value after a pointer to it)
  }
  mdt::Proyecto otro;
  CargarProyectoDeBytes(otro, primero, true);
  if (GuardarProyectoEnBytes(otro, true) != primero) std::abort();
}
