// The cache of built pictures.
#include "validator/controls/cache_imagenes.h"

#include <utility>

namespace {

// One cache row: the key a picture was built for, and the shared picture built for it.
struct Fila {
  ClaveImagen clave;
  BitmapImagen bitmap;
};

// The rows live in a function-local static, so the table exists from its first use and keeps rows
// in the order they were added.
std::vector<Fila>& Tabla() {
  static std::vector<Fila> filas;
  return filas;
}

}  // namespace

bool ClaveImagen::operator==(const ClaveImagen& o) const {
  return imagenId == o.imagenId && mascaraId == o.mascaraId && ancho == o.ancho && alto == o.alto &&
         parametros.efectos == o.parametros.efectos && parametros.color == o.parametros.color &&
         parametros.porcentajeGris == o.parametros.porcentajeGris &&
         parametros.porcentajeMezcla == o.parametros.porcentajeMezcla &&
         parametros.porcentajeRelieve == o.parametros.porcentajeRelieve;
}

// A linear search from the first row. A row whose picture is null never matches, so a null picture
// added by Anadir is never returned.
BitmapImagen CacheImagenes::Buscar(const ClaveImagen& clave) {
  for (const Fila& fila : Tabla())
    if (fila.bitmap && fila.clave == clave) return fila.bitmap;
  return nullptr;
}

void CacheImagenes::Anadir(const ClaveImagen& clave, BitmapImagen bitmap) {
  Tabla().push_back({clave, std::move(bitmap)});
}

// Compares picture pointers, not keys: it tells whether this very shared picture is held by some
// row.
bool CacheImagenes::Contiene(const BitmapImagen& bitmap) {
  for (const Fila& fila : Tabla())
    if (fila.bitmap == bitmap) return true;
  return false;
}

int CacheImagenes::Filas() { return static_cast<int>(Tabla().size()); }

void LiberarCacheImagenes() { Tabla().clear(); }
