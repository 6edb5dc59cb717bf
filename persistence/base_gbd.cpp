// The database manager's construction, destruction, paths, status check and bank hooks.
#include "persistence/base_gbd.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/literales.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/turno.h"
#include "platform/os/paths.h"

namespace {

// Every live manager, so that a base closed by one of them is forgotten by all (single GUI thread).
std::vector<BaseGBD*>& Gestores() {
  // Each constructor appends its manager and the destructor erases it; Liberar walks this list to
  // clear every manager's pointer to a base whose last hold goes.
  static std::vector<BaseGBD*> gestores;
  return gestores;
}

OperacionesBanco& Operaciones() {
  // Default-constructed until PonerOperacionesBanco replaces it.
  static OperacionesBanco operaciones;
  return operaciones;
}

// The message of a failing status (texts in Windows-1252).
const char* MensajeDeEstado(int estado) {
  switch (estado) {
    case pt::kNoServer:
      return "No se puede conectar con el servidor";
    case pt::kDictionaryMismatch:
      return "El diccionario no corresponde a la base de datos";
    case -2073:
      return "La factoria de clase no corresponde al diccionario";
    case pt::kNoIndex:
      return "Versi\xF3n de un indice erronea";  // ó
    case pt::kOldVersion:
      return "Versi\xF3n del diccionario erronea";  // ó
    case pt::kCannotOpen:
      return "No se puede abrir la base de datos";
    case pt::kNoDatabase:
      return "No hay base de datos";
    case pt::kNoFactory:
      return "No se encuentra la f\xE1"
             "brica de una clase";  // á
    case -32:
      return "No se puede abrir la base de datos";
    // Any status without its own case gets this generic text.
    default:
      return "Error en la base de datos";
  }
}

// A base another base's copy needs: the open base at the same physical path, with a hold.
PtBase* OtraRetencion(PtBase* base, const std::string& servidor) {
  // Null when the source has no open base, when the lookup fails, or when the lookup answers
  // another object; that other object's hold is returned at once, so only the same base keeps the
  // extra hold.
  if (!base || !base->IsOpen()) return nullptr;
  PtBase* otra = nullptr;
  const std::string ruta = base->GetPhysicalName().c_str();
  if (PtBase::POET()->GetBase(servidor.c_str(), ruta.c_str(), otra, base->GetOpenMode()) < 0) return nullptr;
  if (otra != base) {
    if (otra) PtBase::POET()->UngetBase(otra);
    return nullptr;
  }
  return otra;
}

}  // namespace

int CompararVersiones(const std::string& a, const std::string& b) {
  // Reads one dot-separated part from `desde` as a number and moves past the dot; a part past the
  // end, or one without leading digits, reads as 0, so "1.2" equals "1.2.0".
  auto parte = [](const std::string& texto, std::size_t& desde) {
    long valor = 0;
    if (desde >= texto.size()) return valor;
    const std::size_t punto = std::min(texto.find('.', desde), texto.size());
    std::from_chars(texto.data() + desde, texto.data() + punto, valor);
    desde = punto + 1;
    return valor;
  };
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    const long x = parte(a, i), y = parte(b, j);
    // "1.10" against "1.9": the first parts are both 1, then 10 > 9, so the answer is 1.
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Keeps at least one character: "a//" becomes "a", "/" stays, and a lone backslash becomes "/".
std::string QuitarSeparadoresFinales(std::string carpeta) {
  while (carpeta.size() > 1 && (carpeta.back() == '/' || carpeta.back() == '\\')) carpeta.pop_back();
  if (carpeta == "\\") carpeta = "/";
  return carpeta;
}

// Refuses an empty name, "." and "..", any separator and an embedded NUL, so the name is a single
// path component under its folder.
bool NombreBaseDatosValido(const std::string& nombre) {
  return !nombre.empty() && nombre != "." && nombre != ".." &&
         nombre.find_first_of("/\\") == std::string::npos && nombre.find('\0') == std::string::npos;
}

std::string RutaBaseDatos(const std::string& carpeta, const std::string& nombre) {
  if (!NombreBaseDatosValido(nombre))
    throw error_poet(BuscarLiteral("L_BASEGBD_2") + "\"" + nombre + "\"", pt::kNoDatabase);
  // One spelling per folder: "" and "." are both the working directory.
  std::string ruta = os::FoldPath(carpeta);
  // An empty folded folder gives the bare name, relative to the working directory.
  if (ruta.empty()) return nombre;
  if (ruta.back() != '/') ruta += '/';
  return ruta + nombre;
}

BaseGBD::BaseGBD(std::string servidor) : servidor_(std::move(servidor)) { Gestores().push_back(this); }

BaseGBD::BaseGBD(std::string carpeta, std::string nombre, std::string servidor)
    : carpeta_(QuitarSeparadoresFinales(std::move(carpeta))),
      nombre_(std::move(nombre)),
      servidor_(std::move(servidor)) {
  Gestores().push_back(this);
}

// The copy takes its own hold on each open base, so each manager releases its own; a base that
// cannot be held again leaves the copy's pointer null.
BaseGBD::BaseGBD(const BaseGBD& otra)
    : carpeta_(otra.carpeta_),
      nombre_(otra.nombre_),
      titulo_(otra.titulo_),
      base_(OtraRetencion(otra.base_, otra.servidor_)),
      baseMmnts_(OtraRetencion(otra.baseMmnts_, otra.servidor_)),
      servidor_(otra.servidor_),
      desechable_(otra.desechable_) {
  // The source's title as its LeerTitulo answers it, without changing the source.
  if (!otra.base_ && NombreBaseDatosValido(nombre_)) LeerFicheroTitulo(Ruta(), titulo_);
  Gestores().push_back(this);
}

BaseGBD::~BaseGBD() {
  // Only a manager marked to release on destruction lets go of its holds; every manager leaves the
  // list.
  if (liberarAlDestruir_) {
    // The manager's hold on the bank root goes even when its base closed meanwhile (the object
    // then stays in memory, detached, until its last hold).
    if (banco_) banco_->Forget();
    banco_ = nullptr;
    if (base_) Liberar(base_);
    if (baseMmnts_) Liberar(baseMmnts_);
  }
  auto& gestores = Gestores();
  gestores.erase(std::find(gestores.begin(), gestores.end(), this));
}

int BaseGBD::Liberar(PtBase*& base) {
  if (!base) return pt::kNotOpened;
  PtBase* liberada = base;
  // At one client or fewer this is the last hold, so every manager's pointer to the base and the
  // caller's pointer are cleared before it is returned; with more clients only the hold goes.
  if (liberada->GetNumClients() <= 1) {
    for (BaseGBD* g : Gestores()) {
      if (g->base_ == liberada) g->base_ = nullptr;
      if (g->baseMmnts_ == liberada) g->baseMmnts_ = nullptr;
    }
    base = nullptr;
  }
  return PtBase::POET()->UngetBase(liberada);
}

void BaseGBD::PonerOperacionesBanco(const OperacionesBanco& operaciones) { Operaciones() = operaciones; }
const OperacionesBanco& BaseGBD::OperacionesDelBanco() { return Operaciones(); }

std::string BaseGBD::Ruta() const { return RutaBaseDatos(carpeta_, nombre_); }
std::string BaseGBD::RutaMmnts() const { return Ruta() + "/mmnts"; }

std::string BaseGBD::NombreEnServidor() const {
  return PtBase::POET()->MapName(servidor_.c_str(), nombre_.c_str()).c_str();
}

void BaseGBD::MensajeEstado() {
  if (estado_ >= 0) {
    // Any non-negative status becomes 99 and nothing is thrown.
    estado_ = 99;
    return;
  }
  // These two failures return without throwing and without releasing the base.
  if (estado_ == -2260 || estado_ == pt::kNoObjectThere) return;
  if (estado_ == pt::kNoSuchObject)
    throw error_poet("No se puede sobreescribir una base de datos existente", estado_);
  // Other failures release the base before throwing the status's message.
  if (base_) Liberar(base_);
  throw error_poet(MensajeDeEstado(estado_), estado_);
}

void BaseGBD::RechazarSiEnUso() {
  // With a held base, other users mean more than one client (this manager's own hold counts);
  // without one, any open instance at the path counts.
  const bool otrosEnBase = base_ ? base_->GetNumClients() > 1 : EstaAbierta();
  const bool otrosEnMmnts = baseMmnts_ ? baseMmnts_->GetNumClients() > 1 : EstaAbiertaMmnts();
  if (!otrosEnBase && !otrosEnMmnts) return;
  estado_ = pt::kCannotOpen;
  throw error_poet(MensajeDeEstado(estado_), estado_);
}

bool BaseGBD::EstaAbierta() const {
  // A local server checks the path, and only for a valid name; any other server checks its mapped
  // name.
  if (servidor_ == "LOCAL")
    return NombreBaseDatosValido(nombre_) && PtBase::POET()->IsOpen(Ruta().c_str(), 1);
  return PtBase::POET()->IsOpen(NombreEnServidor().c_str(), 1);
}

bool BaseGBD::EstaAbiertaMmnts() const {
  return servidor_ == "LOCAL" && NombreBaseDatosValido(nombre_) &&
         PtBase::POET()->IsOpen(RutaMmnts().c_str(), 1);
}

// The name up to its first space, or the whole name when it has none.
std::string BaseGBD::NombreCorto() const { return nombre_.substr(0, nombre_.find(' ')); }
