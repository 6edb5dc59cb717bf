/*
 * Loads and saves projects through in-memory bytes: a file is read whole before the archive parses
 * it, and saved bytes are built completely before the file is replaced. Each archive registers the
 * same classes before the root object, because registration order fixes the class identifiers
 * stored in the file.
 */
#include "mdt/archivo_proyecto.h"

#include <boost/archive/text_oarchive.hpp>
#include <locale>
#include <sstream>
#include <utility>

#include "mdt/archivo_binario.h"
#include "mdt/archivo_memoria.h"
#include "mdt/archivo_serializacion.h"
#include "mdt/archivo_texto.h"

// Compilation fails if kFlagsArchivoMDT stops being exactly no_header together with no_tracking.
static_assert(kFlagsArchivoMDT == (boost::archive::no_header | boost::archive::no_tracking));

void CargarProyecto(mdt::Proyecto& proyecto, const std::string& ruta, bool binario) {
  CargarProyectoDeBytes(proyecto, mdt::LeerFicheroArchivo(ruta), binario, ruta);
}

void CargarProyectoDeBytes(mdt::Proyecto& proyecto, std::string bytes, bool binario,
                           const std::string& fichero) {
  mdt::BufferLectura buffer(std::move(bytes));
  if (binario) {
    mdt::ArchivoBinarioEntrada archivo(buffer, kFlagsArchivoMDT);
    archivo.NombrarFichero(fichero);
    mdt::RegistrarClasesProyecto(archivo);
    archivo >> proyecto;
  } else {
    std::istream entrada(&buffer);
    // The classic locale makes the reader parse numbers the same way the writer below formats
    // them.
    entrada.imbue(std::locale::classic());
    // The archive also receives the buffer, so it can measure the characters left and inspect what
    // follows the root object.
    mdt::ArchivoTextoEntrada archivo(entrada, buffer, kFlagsArchivoMDT);
    archivo.NombrarFichero(fichero);
    mdt::RegistrarClasesProyecto(archivo);
    archivo >> proyecto;
  }
}

void GuardarProyecto(const mdt::Proyecto& proyecto, const std::string& ruta, bool binario) {
  mdt::EscribirFicheroArchivo(ruta, GuardarProyectoEnBytes(proyecto, binario));
}

std::string GuardarProyectoEnBytes(const mdt::Proyecto& proyecto, bool binario) {
  std::ostringstream salida(std::ios::out | std::ios::binary);
  salida.imbue(std::locale::classic());
  {
    if (binario) {
      mdt::ArchivoBinarioSalida archivo(*salida.rdbuf(), kFlagsArchivoMDT);
      mdt::RegistrarClasesProyecto(archivo);
      archivo << proyecto;
    } else {
      boost::archive::text_oarchive archivo(salida, kFlagsArchivoMDT);
      mdt::RegistrarClasesProyecto(archivo);
      archivo << proyecto;
    }
  }
  return salida.str();
}

// Proyecto::Cargar always reads the binary format.
void mdt::Proyecto::Cargar(const std::string& ruta) { CargarProyecto(*this, ruta, true); }
