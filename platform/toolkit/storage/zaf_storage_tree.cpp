// Paths, directories, objects and searches of a storage's directory tree.
#include "platform/toolkit/storage/zaf_storage.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {

// Limit for the paths given to Resolver and Dividir; a longer path resolves to nothing.
constexpr std::size_t kRutaMaxima = 255;
// Limit for a string ID given when creating or renaming; lookups do not check it.
constexpr std::size_t kIdMaximo = 255;

// "*" matches any run of characters, "?" any one character; everything else compares exactly.
bool Coincide(std::wstring_view patron, std::wstring_view nombre) {
  // Matches greedily and backtracks: on a mismatch after a "*", the star takes one more character.
  // For "a*c" against "abc", "a" matches, the star is recorded at n = 1, "c" fails against "b",
  // and the retry from n = 2 matches "c". Trailing stars are skipped, so "ab*" matches "ab". An
  // empty pattern matches only an empty name.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t estrella = std::wstring_view::npos;
  std::size_t marca = 0;
  while (n < nombre.size()) {
    if (p < patron.size() && (patron[p] == L'?' || patron[p] == nombre[n])) {
      ++p;
      ++n;
    } else if (p < patron.size() && patron[p] == L'*') {
      estrella = p++;
      marca = n;
    } else if (estrella != std::wstring_view::npos) {
      p = estrella + 1;
      n = ++marca;
    } else {
      return false;
    }
  }
  while (p < patron.size() && patron[p] == L'*') ++p;
  return p == patron.size();
}

// A name a new entry may take: not empty (an empty name ends a list of children on disk), not
// "." or "..", without wildcards.
bool NombreCreable(std::wstring_view nombre) {
  return !nombre.empty() && nombre != L"." && nombre != L".." &&
         nombre.find_first_of(L"*?") == std::wstring_view::npos;
}

// An absent ID is always valid.
bool IdValido(const ZafStorage::Id& id) { return !id || id->size() <= kIdMaximo; }

// Counts parent links, so the root is at depth 0.
int Profundidad(const ZafDirectoryElement* e) {
  int p = 0;
  for (; e->padre; e = e->padre) ++p;
  return p;
}

// Height of the subtree, measured without recursion; an entry without children has height 0.
int Altura(const ZafDirectoryElement* e) {
  int altura = 0;
  std::vector<std::pair<const ZafDirectoryElement*, int>> pendientes{{e, 0}};
  while (!pendientes.empty()) {
    auto [x, nivel] = pendientes.back();
    pendientes.pop_back();
    altura = std::max(altura, nivel);
    for (const auto& h : x->hijos) pendientes.emplace_back(h.get(), nivel + 1);
  }
  return altura;
}

// True when e is arbol itself or lies below it; a null e gives false.
bool Contiene(const ZafDirectoryElement* arbol, const ZafDirectoryElement* e) {
  for (; e; e = e->padre) {
    if (e == arbol) return true;
  }
  return false;
}

ZafDirectoryElement* HijoLlamado(const ZafDirectoryElement& directorio, std::wstring_view nombre) {
  for (const auto& h : directorio.hijos) {
    if (h->nombre == nombre) return h.get();
  }
  return nullptr;
}

// The path is built from the root down by collecting the levels upward and then reversing them.
std::wstring RutaDe(const ZafDirectoryElement* e) {
  if (!e->padre) return L"~";
  std::vector<const ZafDirectoryElement*> niveles;
  for (; e->padre; e = e->padre) niveles.push_back(e);
  std::wstring ruta;
  for (auto n = niveles.rbegin(); n != niveles.rend(); ++n) ruta += L"~" + (*n)->nombre;
  return ruta;
}

}  // namespace

// Returns the first match at or after index desde, in insertion order. No stringID matches any
// string ID, and numberID 0 matches any numeric ID.
ZafDirectoryElement* ZafStorage::Buscar(const ZafDirectoryElement& directorio, std::wstring_view patron,
                                        const Id& stringID, std::uint16_t numberID, std::size_t desde) const {
  for (std::size_t i = desde; i < directorio.hijos.size(); ++i) {
    ZafDirectoryElement* h = directorio.hijos[i].get();
    if (Coincide(patron, h->nombre) && (!stringID || *stringID == h->stringID) &&
        (numberID == 0 || numberID == h->numberID)) {
      return h;
    }
  }
  return nullptr;
}

// Empty parts and "." are skipped, so a leading "~" only selects the root, and "A~~B" is the same
// as "A~B". An empty path gives the current directory. ".." at the root gives null, and so does a
// part under an object, whose children list is empty. A wildcard part takes the first matching
// child. From the root, "~A~..~B" goes to A, back to the root, then to B.
ZafDirectoryElement* ZafStorage::Resolver(std::wstring_view ruta) const {
  if (ruta.size() > kRutaMaxima) return nullptr;
  ZafDirectoryElement* e = !ruta.empty() && ruta.front() == L'~' ? raiz_.get() : actual_;
  std::size_t inicio = 0;
  while (e && inicio <= ruta.size()) {
    std::size_t fin = ruta.find(L'~', inicio);
    if (fin == std::wstring_view::npos) fin = ruta.size();
    const std::wstring_view parte = ruta.substr(inicio, fin - inicio);
    inicio = fin + 1;
    if (parte.empty() || parte == L".") continue;
    e = parte == L".." ? e->padre : Buscar(*e, parte, std::nullopt, 0);
  }
  return e;
}

// Splits at the last "~": "~X" has the root as its directory, and "X" alone has the current
// directory. The name part may be empty, ".." or a pattern; each caller checks it.
std::optional<ZafStorage::Division> ZafStorage::Dividir(std::wstring_view ruta) const {
  if (ruta.size() > kRutaMaxima) return std::nullopt;
  const std::size_t tilde = ruta.rfind(L'~');
  Division d;
  if (tilde == std::wstring_view::npos) {
    d.directorio = actual_;
  } else if (tilde == 0) {
    d.directorio = raiz_.get();
  } else {
    d.directorio = Resolver(ruta.substr(0, tilde));
  }
  // The part before the name must resolve to a directory.
  if (!d.directorio || !d.directorio->EsDirectorio()) return std::nullopt;
  d.nombre = std::wstring(tilde == std::wstring_view::npos ? ruta : ruta.substr(tilde + 1));
  return d;
}

// Precondition: e is not the root and is in its parent's list. Open objects under e lose their
// entry, so CerrarObjeto writes nothing into the destroyed subtree. The current directory moves up
// if it was inside e. The counter change makes searches in progress find their directory again.
void ZafStorage::Quitar(ZafDirectoryElement* e) {
  assert(e->padre);
  for (auto& objeto : abiertos_) {
    if (Contiene(e, objeto->entrada_)) objeto->entrada_ = nullptr;
  }
  if (Contiene(e, actual_)) actual_ = e->padre;
  auto& hermanos = e->padre->hijos;
  hermanos.erase(std::find_if(hermanos.begin(), hermanos.end(), [e](const auto& h) { return h.get() == e; }));
  ++cambios_;
}

// The IDs are compared only once the path resolves to a directory.
int ZafStorage::CambiarDirectorio(std::wstring_view ruta, Id stringID, std::uint16_t numberID) {
  ZafDirectoryElement* e = Resolver(ruta);
  if (!e || !e->EsDirectorio()) {
    PonerEstado(ZAF_ERROR_NOT_FOUND);
    return -1;
  }
  if ((stringID && *stringID != e->stringID) || (numberID != 0 && numberID != e->numberID)) {
    PonerEstado(ZAF_ERROR_ID_MISMATCH);
    return -1;
  }
  actual_ = e;
  return 0;
}

int ZafStorage::CrearDirectorio(std::wstring_view ruta, Id stringID, std::uint16_t numberID) {
  const auto d = Dividir(ruta);
  if (!d) {
    PonerEstado(ZAF_ERROR_NOT_FOUND);
    return -1;
  }
  // These refusals return −1 without setting the status. A name already taken by any child,
  // directory or object, is refused.
  if (!NombreCreable(d->nombre) || !IdValido(stringID) || HijoLlamado(*d->directorio, d->nombre) ||
      Profundidad(d->directorio) + 1 > kProfundidadMaxima) {
    return -1;
  }
  auto nuevo = std::make_unique<ZafDirectoryElement>();
  nuevo->nombre = d->nombre;
  nuevo->stringID = std::wstring(stringID.value_or(L""));
  nuevo->numberID = numberID;
  nuevo->banderas = 1;
  nuevo->padre = d->directorio;
  d->directorio->hijos.push_back(std::move(nuevo));
  return 0;
}

// The root is refused. A non-recursive removal needs an empty directory that is not the current
// one. A recursive removal is refused while the current directory lies anywhere inside it.
int ZafStorage::BorrarDirectorio(std::wstring_view ruta, bool recursivo) {
  ZafDirectoryElement* e = Resolver(ruta);
  if (!e || !e->EsDirectorio()) {
    PonerEstado(ZAF_ERROR_NOT_FOUND);
    return -1;
  }
  if (!e->padre || (!recursivo && !e->hijos.empty()) || (recursivo ? Contiene(e, actual_) : actual_ == e)) {
    return -1;
  }
  Quitar(e);
  return 0;
}

ZafStorageFile* ZafStorage::AbrirObjeto(std::wstring_view ruta, int banderas, Id stringID,
                                        std::uint16_t numberID) {
  const auto d = Dividir(ruta);
  if (!d) {
    PonerEstado(ZAF_ERROR_NOT_FOUND);
    return nullptr;
  }
  // The name may be a pattern, which opens the first matching object. The IDs narrow the match.
  ZafDirectoryElement* e = Buscar(*d->directorio, d->nombre, stringID, numberID);
  if (e && e->EsDirectorio()) {
    PonerEstado(ZAF_ERROR_NOT_FOUND);
    return nullptr;
  }
  const bool crear = (banderas & (ZAF_FILE_CREATE | ZAF_FILE_OPENCREATE)) != 0;
  // ZAF_FILE_CREATE always makes a new entry, replacing a found object; ZAF_FILE_OPENCREATE
  // creates one only when nothing matched. A pattern name cannot be created.
  const bool nuevo = !e || (banderas & ZAF_FILE_CREATE);
  if (nuevo && (!crear || !NombreCreable(d->nombre) || !IdValido(stringID) ||
                Profundidad(d->directorio) + 1 > kProfundidadMaxima)) {
    PonerEstado(ZAF_ERROR_NOT_FOUND);
    return nullptr;
  }
  if (nuevo) {
    // The replaced entry is removed first, which detaches any object open on it. The new entry
    // goes at the end of the directory's list.
    if (e) Quitar(e);
    auto entrada = std::make_unique<ZafDirectoryElement>();
    entrada->nombre = d->nombre;
    entrada->stringID = std::wstring(stringID.value_or(L""));
    entrada->numberID = numberID;
    entrada->padre = d->directorio;
    e = entrada.get();
    d->directorio->hijos.push_back(std::move(entrada));
  }
  // An object is writable only when both the storage and the flags allow writing.
  const bool escribe =
      escribible_ && (banderas & (ZAF_FILE_READWRITE | ZAF_FILE_CREATE | ZAF_FILE_OPENCREATE));
  std::unique_ptr<ZafStorageFile> objeto(new ZafStorageFile(e, banderas, escribe));
  // A new entry has length 0, so nothing is read for it.
  if (e->longitud > 0) {
    if (LeerBytes(*e, objeto->datos_)) {
      objeto->longitud_ = e->longitud;
    } else {
      // When reading fails, the object is still returned, empty and with the read status.
      objeto->datos_.clear();
      objeto->Error(ZAF_ERROR_READ);
    }
  }
  // On a read-only storage a created entry stays in the tree, but its object carries status 2.
  if (nuevo && !escribible_) objeto->Error(ZAF_ERROR_NOT_FOUND);
  // The storage's status is set from the object's.
  PonerEstado(objeto->Estado());
  abiertos_.push_back(std::move(objeto));
  return abiertos_.back().get();
}

// Modified bytes are appended at the end of the scratch file, and the entry is pointed at the new
// copy; earlier copies stay in the file. With a 100-byte scratch file, a 30-byte object goes to
// offset 100 and the file grows to 130.
void ZafStorage::CerrarObjeto(ZafStorageFile* objeto) {
  auto it =
      std::find_if(abiertos_.begin(), abiertos_.end(), [objeto](const auto& o) { return o.get() == objeto; });
  if (it == abiertos_.end()) return;  // not open in this storage (or null): nothing to do
  ZafDirectoryElement* e = objeto->entrada_;
  // An unmodified object, or one whose entry was removed, writes nothing.
  if (objeto->modificado_ && e) {
    // Without a scratch file, −1 forces the write error.
    const std::int64_t posicion = temporal_ ? temporal_->Longitud() : -1;
    if (posicion < 0 || posicion + objeto->longitud_ > std::numeric_limits<std::int32_t>::max() ||
        temporal_->Posicionar(0, ZAF_SEEK_END) != 0 ||
        temporal_->EscribirBloque(objeto->datos_.data(), objeto->longitud_) != objeto->longitud_) {
      PonerEstado(ZAF_ERROR_WRITE);
    } else {
      e->soporte = ZafDirectoryElement::Soporte::Temporal;
      e->desplazamiento = static_cast<std::int32_t>(posicion);
      e->longitud = objeto->longitud_;
    }
  }
  // The object is destroyed here; the caller's pointer must not be used afterwards.
  abiertos_.erase(it);
}

// Only objects can be removed this way, and no IDs are checked.
int ZafStorage::BorrarObjeto(std::wstring_view ruta) {
  const auto d = Dividir(ruta);
  ZafDirectoryElement* e = d ? Buscar(*d->directorio, d->nombre, std::nullopt, 0) : nullptr;
  if (!e || e->EsDirectorio()) {
    PonerEstado(ZAF_ERROR_NOT_FOUND);
    return ZAF_ERROR_NOT_FOUND;
  }
  Quitar(e);
  return 0;
}

int ZafStorage::RenombrarObjeto(std::wstring_view anterior, std::wstring_view nuevo, Id stringID,
                                std::uint16_t numberID) {
  const auto a = Dividir(anterior);
  ZafDirectoryElement* e = a ? Buscar(*a->directorio, a->nombre, std::nullopt, 0) : nullptr;
  const auto n = Dividir(nuevo);
  const auto rechazar = [this] {
    PonerEstado(ZAF_ERROR_NOT_FOUND);
    return ZAF_ERROR_NOT_FOUND;
  };
  // The old name must match an object or a directory; it may be a pattern.
  if (!e || !n || !NombreCreable(n->nombre) || !IdValido(stringID)) return rechazar();
  const ZafDirectoryElement* otro = HijoLlamado(*n->directorio, n->nombre);
  // An entry never moves below itself, and the tree stays within the nesting limit.
  if ((otro && otro != e) || Contiene(e, n->directorio) ||
      Profundidad(n->directorio) + 1 + Altura(e) > kProfundidadMaxima) {
    return rechazar();
  }
  // A move appends the entry at the end of the new directory's list. A rename in place keeps the
  // entry's position and leaves the counter unchanged.
  if (n->directorio != e->padre) {
    auto& hermanos = e->padre->hijos;
    auto it = std::find_if(hermanos.begin(), hermanos.end(), [e](const auto& h) { return h.get() == e; });
    std::unique_ptr<ZafDirectoryElement> movido = std::move(*it);
    hermanos.erase(it);
    movido->padre = n->directorio;
    n->directorio->hijos.push_back(std::move(movido));
    ++cambios_;
  }
  e->nombre = n->nombre;
  // IDs not given stay as they were.
  if (stringID) e->stringID = std::wstring(*stringID);
  if (numberID != 0) e->numberID = numberID;
  return 0;
}

int ZafStorage::BuscarPrimero(ZafStorageSearch& busqueda, std::wstring_view patron, Id stringID,
                              std::uint16_t numberID) {
  // The last part of the pattern is matched against names; everything before it must resolve to a
  // directory.
  const auto d = Dividir(patron);
  if (!d) {
    PonerEstado(ZAF_ERROR_READ);
    return -1;
  }
  busqueda.storage_ = this;
  busqueda.directorio_ = d->directorio;
  // The path is kept so the directory can be found again after removals or moves. The index into
  // its children stays as it was.
  busqueda.rutaDirectorio_ = RutaDe(d->directorio);
  busqueda.siguiente_ = 0;
  busqueda.patron_ = d->nombre;
  busqueda.stringID_ = stringID ? std::optional<std::wstring>(*stringID) : std::nullopt;
  busqueda.numberID_ = numberID;
  busqueda.version_ = cambios_;
  return BuscarSiguiente(busqueda);
}

int ZafStorage::BuscarSiguiente(ZafStorageSearch& busqueda) {
  // A search from another storage, or one never started, returns −1.
  if (busqueda.storage_ != this || !busqueda.directorio_) return -1;
  if (busqueda.version_ != cambios_) {
    // Entries were removed or moved since: find the directory again by its path.
    busqueda.directorio_ = Resolver(busqueda.rutaDirectorio_);
    busqueda.version_ = cambios_;
    // When the directory is gone, directorio_ stays null, so every later call returns −1.
    if (!busqueda.directorio_) return -1;
  }
  const Id id = busqueda.stringID_ ? Id(*busqueda.stringID_) : std::nullopt;
  const ZafDirectoryElement& directorio = *busqueda.directorio_;
  for (std::size_t i = busqueda.siguiente_; i < directorio.hijos.size(); ++i) {
    const ZafDirectoryElement* h = directorio.hijos[i].get();
    if (Coincide(busqueda.patron_, h->nombre) && (!id || *id == h->stringID) &&
        (busqueda.numberID_ == 0 || busqueda.numberID_ == h->numberID)) {
      busqueda.nombre = h->nombre;
      busqueda.stringID = h->stringID;
      busqueda.numberID = h->numberID;
      busqueda.longitud = h->longitud;
      busqueda.banderas = h->banderas;
      busqueda.siguiente_ = i + 1;
      return 0;
    }
  }
  // A finished search keeps its index at the end, so a later call resumes from there.
  busqueda.siguiente_ = directorio.hijos.size();
  return -1;
}

std::wstring ZafStorage::DirectorioActual() const { return RutaDe(actual_); }

// The capacity counts the terminating null, so "~A~B" needs 5. When it is too small, an empty
// string is written, since capacidad is at least 1 here.
int ZafStorage::DirectorioActual(wchar_t* buffer, int capacidad) const {
  if (capacidad <= 0) return -1;
  const std::wstring ruta = DirectorioActual();
  if (ruta.size() + 1 > static_cast<std::size_t>(capacidad)) {
    buffer[0] = L'\0';
    return -1;
  }
  ruta.copy(buffer, ruta.size());
  buffer[ruta.size()] = L'\0';
  return 0;
}
