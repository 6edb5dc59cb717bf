// Reading and writing the header and the directory tree of a storage file.
#include "platform/toolkit/storage/zaf_storage_format.h"

#include <cstring>
#include <vector>

namespace zafstorage {
namespace {

constexpr char kTextoCabecera[] = "Zinc Data File Version 5.1U";
constexpr std::uint16_t kMarca = 1455;
constexpr std::size_t kEntradasMaximas = 1 << 20;

// Reads the fields that follow a record's name, in disk order. An empty text still takes 2 bytes,
// so fewer means a short read; the status check catches a text that read badly.
bool LeerCampos(ZafFile& f, ZafDirectoryElement& e) {
  return f.LeerTexto(e.stringID) >= 2 && f.Estado() == ZAF_ERROR_NONE && f.LeerCorto(e.numberID) == 2 &&
         f.LeerEntero(e.desplazamiento) == 4 && f.LeerEntero(e.longitud) == 4 && f.LeerCorto(e.banderas) == 2;
}

// A zero length is accepted with any offset, including −1 for never written. Otherwise the whole
// range must lie inside the file.
bool RangoValido(const ZafDirectoryElement& e, std::int64_t tamano) {
  if (e.longitud < 0) return false;
  if (e.longitud == 0) return true;
  return e.desplazamiento >= 0 && static_cast<std::int64_t>(e.desplazamiento) + e.longitud <= tamano;
}

}  // namespace

std::unique_ptr<ZafDirectoryElement> RaizVacia() {
  auto raiz = std::make_unique<ZafDirectoryElement>();
  raiz->nombre = L"~";
  raiz->banderas = 1;
  return raiz;
}

int LeerCabecera(ZafFile& f, int& version) {
  std::uint8_t texto[64];
  std::uint8_t mayor = 0;
  std::uint8_t menor = 0;
  std::uint16_t marca = 0;
  // Any short read counts as not a storage file (18), not as a read error.
  if (f.LeerBloque(texto, 64) != 64 || f.LeerByte(mayor) != 1 || f.LeerByte(menor) != 1 ||
      f.LeerCorto(marca) != 2) {
    return ZAF_ERROR_FORMAT;
  }
  // The version is set before the checks, so it holds the file's numbers even when the mark or
  // major version is refused; major 5 and minor 6 give 1286.
  version = mayor * 256 + menor;
  // Any minor version is accepted with major 5.
  return marca == kMarca && mayor == 5 ? ZAF_ERROR_NONE : ZAF_ERROR_FORMAT;
}

bool EscribirCabecera(ZafFile& f) {
  std::uint8_t texto[64] = {};
  // Only the text's characters are copied, without its terminating zero. The 0x1A goes right after
  // them, and the remaining bytes stay 0 from the initializer.
  std::memcpy(texto, kTextoCabecera, sizeof kTextoCabecera - 1);
  texto[sizeof kTextoCabecera - 1] = 0x1A;
  // The directory offset written here is the placeholder 68; the saver later seeks back to offset
  // 68 and overwrites it.
  return f.EscribirBloque(texto, 64) == 64 && f.EscribirByte(5) == 1 && f.EscribirByte(6) == 1 &&
         f.EscribirCorto(kMarca) == 2 &&
         f.EscribirEntero(static_cast<std::int32_t>(kPosicionDirectorio)) == 4;
}

int LeerArbol(ZafFile& f, std::int64_t tamano, std::unique_ptr<ZafDirectoryElement>& salida) {
  std::int32_t posicion = 0;
  if (f.LeerEntero(posicion) != 4) return ZAF_ERROR_READ;
  // The tree must start after the header and inside the file.
  if (posicion < kInicioDatos || posicion >= tamano) return ZAF_ERROR_SEEK;
  if (f.Posicionar(posicion, ZAF_SEEK_START) != 0) return ZAF_ERROR_SEEK;

  auto raiz = std::make_unique<ZafDirectoryElement>();
  // The root's name must not be empty, since an empty name ends a list of children.
  if (f.LeerTexto(raiz->nombre) < 2 || raiz->nombre.empty() || !LeerCampos(f, *raiz) ||
      !RangoValido(*raiz, tamano)) {
    return ZAF_ERROR_READ;
  }
  // Records are read without recursion: the stack holds the entries whose children are being read.
  std::vector<ZafDirectoryElement*> pila{raiz.get()};
  std::size_t entradas = 1;
  // Each empty name closes the record on top of the stack. The root's closing text empties the
  // stack and ends the loop; a file that ends sooner fails on a short read.
  while (!pila.empty()) {
    std::wstring nombre;
    if (f.LeerTexto(nombre) < 2 || f.Estado() != ZAF_ERROR_NONE) return ZAF_ERROR_READ;
    if (nombre.empty()) {
      pila.pop_back();
      continue;
    }
    // A new child sits at depth pila.size(), with the root at 0, so children up to depth 256 are
    // accepted. The count also stops files with more than 1 << 20 entries.
    if (++entradas > kEntradasMaximas || pila.size() > ZafStorage::kProfundidadMaxima) return ZAF_ERROR_READ;
    auto hijo = std::make_unique<ZafDirectoryElement>();
    hijo->nombre = std::move(nombre);
    if (!LeerCampos(f, *hijo) || !RangoValido(*hijo, tamano)) return ZAF_ERROR_READ;
    hijo->padre = pila.back();
    ZafDirectoryElement* puntero = hijo.get();
    pila.back()->hijos.push_back(std::move(hijo));
    // Every record is pushed, directory or not, because every record on disk ends with its own
    // empty text.
    pila.push_back(puntero);
  }
  // Every entry with bytes is held by the storage file.
  std::vector<ZafDirectoryElement*> pendientes{raiz.get()};
  // The sources are set only after the whole tree has been read, so a failure part-way leaves
  // nothing half marked.
  while (!pendientes.empty()) {
    ZafDirectoryElement* e = pendientes.back();
    pendientes.pop_back();
    e->soporte =
        e->longitud > 0 ? ZafDirectoryElement::Soporte::Almacen : ZafDirectoryElement::Soporte::Ninguno;
    for (auto& h : e->hijos) pendientes.push_back(h.get());
  }
  // The output is assigned only on success. On any failure the caller's tree stays as it was.
  salida = std::move(raiz);
  return ZAF_ERROR_NONE;
}

// Writes in pre-order, one recursion level per nesting level: the same order LeerArbol reads.
bool EscribirRegistro(ZafFile& f, const ZafDirectoryElement& e) {
  if (f.EscribirTexto(e.nombre) < 2 || f.EscribirTexto(e.stringID) < 2 || f.EscribirCorto(e.numberID) != 2 ||
      f.EscribirEntero(e.desplazamiento) != 4 || f.EscribirEntero(e.longitud) != 4 ||
      f.EscribirCorto(e.banderas) != 2) {
    return false;
  }
  for (const auto& hijo : e.hijos) {
    if (!EscribirRegistro(f, *hijo)) return false;
  }
  // The empty text closes this record's list of children. The status check also catches failures
  // of earlier writes.
  return f.EscribirTexto(L"") == 2 && f.Estado() == ZAF_ERROR_NONE;
}

}  // namespace zafstorage
