// Opening, saving and closing a storage; its scratch file and backups.
#include "platform/toolkit/storage/zaf_storage.h"

#include <limits>
#include <optional>
#include <string>

#include "platform/toolkit/storage/zaf_storage_format.h"

namespace {

constexpr int kTemporalesMaximos = 100000;
constexpr int kBloque = 64 * 1024;

bool EsSeparador(wchar_t c) { return c == L'/' || c == L'\\'; }

// The name with ".znc" appended unless it has an extension after its last separator.
std::wstring ConExtension(std::wstring_view nombre) {
  for (std::size_t i = nombre.size(); i-- > 0;) {
    if (nombre[i] == L'.') return std::wstring(nombre);
    if (EsSeparador(nombre[i])) break;
  }
  return std::wstring(nombre) + L".znc";
}

// The folder part of a name, ending in "/" ("./" for the current directory, so that the name
// never goes through the search path).
std::wstring Carpeta(std::wstring_view nombre) {
  const std::size_t barra = nombre.find_last_of(L'/');
  return barra == std::wstring_view::npos ? std::wstring(L"./") : std::wstring(nombre.substr(0, barra + 1));
}

// A new file "ZTMP<n>.$$$" in the folder, created exclusively with the first free number.
std::unique_ptr<ZafDiskFile> CrearFicheroTemporal(std::wstring_view nombreAlmacen) {
  const std::wstring carpeta = Carpeta(nombreAlmacen);
  for (int n = 0; n < kTemporalesMaximos; ++n) {
    auto f = std::make_unique<ZafDiskFile>(
        carpeta + L"ZTMP" + std::to_wstring(n) + L".$$$",
        ZAF_FILE_BINARY | ZAF_FILE_CREATE | ZAF_FILE_READWRITE | ZAF_FILE_EXCLUSIVE);
    if (f->Abierto()) return f;
    if (!f->NombreOcupado()) return nullptr;
  }
  return nullptr;
}

// Backup number k: the name with its extension replaced by ".bk<k>".
std::wstring NombreCopia(std::wstring_view nombre, int k) {
  std::size_t punto = std::wstring_view::npos;
  for (std::size_t i = nombre.size(); i-- > 0;) {
    if (nombre[i] == L'.') {
      punto = i;
      break;
    }
    if (EsSeparador(nombre[i])) break;
  }
  return std::wstring(nombre.substr(0, punto)) + L".bk" + std::to_wstring(k);
}

bool Copiar(ZafFile& origen, std::int64_t desde, std::int64_t longitud, ZafFile& destino) {
  if (origen.Posicionar(desde, ZAF_SEEK_START) != 0) return false;
  std::vector<std::uint8_t> bloque(static_cast<std::size_t>(std::min<std::int64_t>(longitud, kBloque)));
  while (longitud > 0) {
    const int n = static_cast<int>(std::min<std::int64_t>(longitud, kBloque));
    if (origen.LeerBloque(bloque.data(), n) != n || destino.EscribirBloque(bloque.data(), n) != n)
      return false;
    longitud -= n;
  }
  return true;
}

}  // namespace

ZafStorage::ZafStorage(std::wstring_view nombre, int banderas) : raiz_(zafstorage::RaizVacia()) {
  if (banderas & (ZAF_FILE_CREATE | ZAF_FILE_OPENCREATE)) banderas |= ZAF_FILE_READWRITE;
  banderas_ = banderas;
  nombre_ = ConExtension(nombre);
  version_ = zafstorage::kVersion;
  actual_ = raiz_.get();
  Abrir(banderas);
}

void ZafStorage::Abrir(int banderas) {
  const bool escritura = (banderas & ZAF_FILE_READWRITE) != 0;
  if (nombre_.size() > 255) {
    PonerEstado(ZAF_ERROR_OPEN);
    return;
  }
  int estado = ZAF_ERROR_NONE;
  if (!(banderas & ZAF_FILE_CREATE)) {
    auto fichero = std::make_unique<ZafDiskFile>(
        nombre_, ZAF_FILE_BINARY | (escritura ? ZAF_FILE_READWRITE : ZAF_FILE_READ));
    if (fichero->Abierto()) {
      estado = zafstorage::LeerCabecera(*fichero, version_);
      std::unique_ptr<ZafDirectoryElement> raiz;
      if (estado == ZAF_ERROR_NONE) estado = zafstorage::LeerArbol(*fichero, fichero->Longitud(), raiz);
      if (estado == ZAF_ERROR_NONE) {
        raiz_ = std::move(raiz);
        actual_ = raiz_.get();
        fichero_ = std::move(fichero);
      } else {
        version_ = zafstorage::kVersion;
      }
    } else if (banderas & ZAF_FILE_OPENCREATE) {
      estado = ExisteFichero(nombre_, true) ? ZAF_ERROR_NONE : ZAF_ERROR_OPEN;
    } else {
      estado = ZAF_ERROR_OPEN;
    }
  }
  if (estado != ZAF_ERROR_NONE) {
    // A file that did not open as a storage is never overwritten through this object.
    PonerEstado(estado);
    return;
  }
  if (escritura) {
    temporal_ = CrearFicheroTemporal(nombre_);
    if (!temporal_) {
      PonerEstado(ZAF_ERROR_OPEN);
      return;
    }
    escribible_ = true;
  }
}

ZafStorage::~ZafStorage() {
  abiertos_.clear();
  fichero_.reset();
  BorrarTemporal();
}

void ZafStorage::BorrarTemporal() {
  if (!temporal_) return;
  const std::wstring nombre = temporal_->Nombre();
  temporal_.reset();
  ZafDiskFileSystem().Borrar(nombre);
}

ZafDiskFile* ZafStorage::FicheroDe(ZafDirectoryElement::Soporte soporte) const {
  switch (soporte) {
    case ZafDirectoryElement::Soporte::Almacen:
      return fichero_.get();
    case ZafDirectoryElement::Soporte::Temporal:
      return temporal_.get();
    case ZafDirectoryElement::Soporte::Ninguno:
      break;
  }
  return nullptr;
}

bool ZafStorage::LeerBytes(const ZafDirectoryElement& e, std::vector<std::uint8_t>& bytes) const {
  ZafDiskFile* origen = FicheroDe(e.soporte);
  if (!origen || origen->Posicionar(e.desplazamiento, ZAF_SEEK_START) != 0) return false;
  bytes.resize(static_cast<std::size_t>(e.longitud));
  return origen->LeerBloque(bytes.data(), e.longitud) == e.longitud;
}

int ZafStorage::Guardar(int copias) {
  // Backups are held to 0..9: the save itself is never refused for their number.
  if (copias < 0) copias = 0;
  if (copias > 9) copias = 9;
  if (!escribible_) return 10;
  // A symbolic link stays a link: the save, its new file and its backups go to the link's target.
  ZafDiskFileSystem disco;
  const std::optional<std::wstring> destino = disco.DestinoGuardado(nombre_);
  auto nuevo = destino ? CrearFicheroTemporal(*destino) : nullptr;
  if (!nuevo) {
    PonerEstado(ZAF_ERROR_OPEN);
    return ZAF_ERROR_OPEN;
  }
  // The data area in pre-order; entries take their new offsets, the old ones are kept until the
  // new file is in place.
  struct Anterior {
    ZafDirectoryElement* entrada;
    std::int32_t desplazamiento;
  };
  std::vector<Anterior> anteriores;
  int fallo = zafstorage::EscribirCabecera(*nuevo) ? ZAF_ERROR_NONE : ZAF_ERROR_WRITE;
  std::vector<ZafDirectoryElement*> pendientes{raiz_.get()};
  while (fallo == ZAF_ERROR_NONE && !pendientes.empty()) {
    ZafDirectoryElement* e = pendientes.back();
    pendientes.pop_back();
    for (auto h = e->hijos.rbegin(); h != e->hijos.rend(); ++h) pendientes.push_back(h->get());
    if (e->longitud <= 0) continue;
    const std::int64_t posicion = nuevo->Posicion();
    ZafDiskFile* origen = FicheroDe(e->soporte);
    if (posicion + e->longitud > std::numeric_limits<std::int32_t>::max()) {
      fallo = ZAF_ERROR_WRITE;
    } else if (!origen || !Copiar(*origen, e->desplazamiento, e->longitud, *nuevo)) {
      fallo = nuevo->Estado() != ZAF_ERROR_NONE ? ZAF_ERROR_WRITE : ZAF_ERROR_READ;
    } else {
      anteriores.push_back({e, e->desplazamiento});
      e->desplazamiento = static_cast<std::int32_t>(posicion);
    }
  }
  if (fallo == ZAF_ERROR_NONE) {
    const std::int64_t directorio = nuevo->Posicion();
    if (directorio > std::numeric_limits<std::int32_t>::max() ||
        !zafstorage::EscribirRegistro(*nuevo, *raiz_) ||
        nuevo->Posicionar(zafstorage::kPosicionDirectorio, ZAF_SEEK_START) != 0 ||
        nuevo->EscribirEntero(static_cast<std::int32_t>(directorio)) != 4 || !nuevo->Sincronizar() ||
        nuevo->Cerrar() != 0) {
      fallo = ZAF_ERROR_WRITE;
    }
  }
  const std::wstring nombreNuevo = nuevo->Nombre();
  if (fallo != ZAF_ERROR_NONE) {
    for (const Anterior& a : anteriores) a.entrada->desplazamiento = a.desplazamiento;
    nuevo.reset();
    ZafDiskFileSystem().Borrar(nombreNuevo);
    PonerEstado(fallo);
    return -1;
  }
  nuevo.reset();
  fichero_.reset();

  std::wstring guardado = nombre_;  // the file that now holds the saved bytes
  int banderasGuardado = ZAF_FILE_BINARY | ZAF_FILE_READWRITE;
  if (copias > 0) {
    disco.Borrar(NombreCopia(*destino, copias));
    for (int k = copias - 1; k >= 1; --k)
      disco.Renombrar(NombreCopia(*destino, k), NombreCopia(*destino, k + 1));
  }
  if (disco.Reemplazar(nombreNuevo, *destino, copias > 0 ? NombreCopia(*destino, 1) : std::wstring()) != 0) {
    // The new file cannot take the name: its bytes are copied over the storage file instead.
    bool tocado = false;
    bool copiado = false;
    {
      ZafDiskFile desde(nombreNuevo, ZAF_FILE_BINARY | ZAF_FILE_READ);
      if (desde.Abierto()) {
        ZafDiskFile hacia(nombre_, ZAF_FILE_BINARY | ZAF_FILE_CREATE | ZAF_FILE_READWRITE);
        tocado = hacia.Abierto();
        copiado =
            tocado && Copiar(desde, 0, desde.Longitud(), hacia) && hacia.Sincronizar() && hacia.Cerrar() == 0;
      }
    }
    if (!tocado) {
      // Nothing changed on disk: the old file and the entries' old offsets stay in use.
      for (const Anterior& a : anteriores) a.entrada->desplazamiento = a.desplazamiento;
      disco.Borrar(nombreNuevo);
      fichero_ = std::make_unique<ZafDiskFile>(nombre_, ZAF_FILE_BINARY | ZAF_FILE_READWRITE);
      PonerEstado(ZAF_ERROR_OPEN);
      return ZAF_ERROR_OPEN;
    }
    if (copiado) {
      disco.Borrar(nombreNuevo);
    } else {
      // The storage file was cut short: the new file keeps the only whole copy and serves the entries.
      guardado = nombreNuevo;
      banderasGuardado = ZAF_FILE_BINARY | ZAF_FILE_READ;
      PonerEstado(ZAF_ERROR_WRITE);
    }
  }

  fichero_ = std::make_unique<ZafDiskFile>(guardado, banderasGuardado);
  if (!fichero_->Abierto()) PonerEstado(ZAF_ERROR_OPEN);
  pendientes.assign(1, raiz_.get());
  while (!pendientes.empty()) {
    ZafDirectoryElement* e = pendientes.back();
    pendientes.pop_back();
    for (auto& h : e->hijos) pendientes.push_back(h.get());
    e->soporte =
        e->longitud > 0 ? ZafDirectoryElement::Soporte::Almacen : ZafDirectoryElement::Soporte::Ninguno;
  }
  BorrarTemporal();
  temporal_ = CrearFicheroTemporal(nombre_);
  if (!temporal_) PonerEstado(ZAF_ERROR_OPEN);
  return Estado() == ZAF_ERROR_NONE ? 0 : -1;
}

int ZafStorage::GuardarComo(std::wstring_view nombre, int copias) {
  nombre_ = ConExtension(nombre);
  if (nombre_.size() > 255) {
    PonerEstado(ZAF_ERROR_OPEN);
    return ZAF_ERROR_OPEN;
  }
  escribible_ = true;
  return Guardar(copias);
}
