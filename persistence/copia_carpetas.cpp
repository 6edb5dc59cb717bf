// Recursive folder copy and database file protection.
#include "persistence/copia_carpetas.h"

#include <iostream>
#include <vector>

#include "persistence/base_gbd.h"
#include "platform/os/folders.h"

namespace {

void Proteger(const std::string& carpeta, const std::string& nombre, bool soloLectura) {
  // A name the database rules refuse protects nothing and reports nothing.
  if (!NombreBaseDatosValido(nombre)) return;
  const std::string ruta = RutaBaseDatos(carpeta, nombre);
  for (const char* fichero : {"/objects.dat", "/objects.idx", "/titulo.txt"})
    os::SetReadOnly(ruta + fichero, soloLectura);
}

}  // namespace

void CopiarCarpeta(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
  // The pieces are joined as given, so "/datos" and "/obras" make "/datos/obras"; the bool result
  // is dropped.
  CopiarDirectorio(a + b, c + d);
}

bool CopiarDirectorio(const std::string& origen, const std::string& destino) {
  if (!os::IsFolder(origen)) {
    std::cerr << "Source directory " << origen << " does not exist or is not a directory.\n";
    return false;
  }
  // Any existing destination is refused, even an empty one, so a second run over the same target
  // fails.
  if (os::Exists(destino)) {
    std::cerr << "Destination directory " << destino << " already exists.\n";
    return false;
  }
  // A copy into itself would never end: refused before anything is made, however the destination
  // reaches the source (any depth, "..", symbolic links).
  if (os::IsWithinFolder(destino, origen)) {
    std::cerr << "Destination directory " << destino << " is inside source directory " << origen << ".\n";
    return false;
  }
  std::vector<os::FolderEntry> entradas;
  // The listing is taken before the destination is made, but its error is looked at only
  // afterwards. A source that cannot be listed therefore leaves an empty destination folder
  // behind.
  const std::string errorLista = os::ListFolder(origen, entradas);
  if (const std::string error = os::MakeFolder(destino); !error.empty()) {
    std::cerr << "Unable to create destination directory" << destino << "\n";
    return false;
  }
  if (!errorLista.empty()) {
    std::cerr << errorLista << "\n";
    return false;
  }
  for (const os::FolderEntry& entrada : entradas) {
    const std::string desde = origen + "/" + entrada.name;
    const std::string hacia = destino + "/" + entrada.name;
    if (entrada.folder) {
      // A failed sub-folder stops the whole copy at once, and the entries copied before it stay in
      // place.
      if (!CopiarDirectorio(desde, hacia)) return false;
    } else if (const std::string error = os::CopyFileNew(desde, hacia); !error.empty()) {
      // A failed file is only reported. The loop goes on, and the answer can still be true.
      std::cerr << error << "\n";
    }
  }
  return true;
}

void ProtegerBaseDatos(const std::string& carpeta, const std::string& nombre) {
  Proteger(carpeta, nombre, true);
}

void DesprotegerBaseDatos(const std::string& carpeta, const std::string& nombre) {
  Proteger(carpeta, nombre, false);
}
