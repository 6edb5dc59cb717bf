// The database manager's opening ladder, creation, closing, authorisation and deletion.
#include "persistence/base_gbd.h"

#include "core/fichero_configuracion.h"
#include "core/globales.h"
#include "persistence/base_gbd_usuario.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"

namespace {
constexpr std::uint16_t kLectura = 1;
constexpr std::uint16_t kEscritura = 2;
constexpr int kBaseDanada = -7008;  // another damaged-base status the object database may answer
constexpr int kMmntsDanada = -2075;
}  // namespace

bool BaseGBD::Abrir(std::uint16_t modo) {
  RegistrarFuncionUsuarioBaseDatos();
  if (!NombreBaseDatosValido(nombre_)) {
    estado_ = pt::kNoDatabase;
    return false;
  }
  if (servidor_ == "LOCAL") {
    if (!AbrirBase(modo)) return false;
    if (estado_ >= 0) AbrirMmnts(modo);
  } else if (!(EstaAbierta() && base_)) {
    if (base_) Liberar(base_);
    estado_ = PtBase::POET()->GetBase(servidor_.c_str(), Ruta().c_str(), base_, kLectura);
  }
  if (estado_ == pt::kNoDatabase) return false;
  MensajeEstado();
  return true;
}

// The data base's steps of the opening; false when there is no database.
bool BaseGBD::AbrirBase(std::uint16_t modo) {
  if (EstaAbierta() && base_) {
    estado_ = pt::kOk;
    return true;
  }
  if (base_) Liberar(base_);
  PtRoot* raiz = PtBase::POET();
  const std::string ruta = Ruta();
  estado_ = raiz->GetBase(servidor_.c_str(), ruta.c_str(), base_, modo);
  switch (estado_) {
    case pt::kCannotOpen:
      estado_ = raiz->GetBase(servidor_.c_str(), ruta.c_str(), base_, kLectura);
      break;
    case pt::kDamaged:
    case kBaseDanada:
      Reorganizar();
      estado_ = raiz->GetBase(servidor_.c_str(), ruta.c_str(), base_, modo);
      break;
    case pt::kDictionaryMismatch:
      MensajeEstado();
      break;
    case pt::kOldVersion: {
      PtDictionary* diccionario = nullptr;
      if (modo != kEscritura ||
          raiz->GetDictionary(servidor_.c_str(), NombreDiccionario().c_str(), diccionario) < 0 || !base_ ||
          !diccionario)
        break;
      Comprobar(base_->Connect(servidor_.c_str()));
      Comprobar(base_->Convert(ruta.c_str(), diccionario, 1));
      const int antes = estado_;
      BorrarBaseMmnts();
      estado_ = antes;
      break;
    }
    default:
      break;
  }
  return estado_ != pt::kNoDatabase;
}

// The second base's steps of the opening: it is reorganised, reopened for reading, or created
// again as needed.
void BaseGBD::AbrirMmnts(std::uint16_t modo) {
  if (EstaAbiertaMmnts() && baseMmnts_) return;
  if (baseMmnts_) Liberar(baseMmnts_);
  PtRoot* raiz = PtBase::POET();
  const std::string ruta = RutaMmnts();
  auto obtener = [&](std::uint16_t m) {
    estado_ = raiz->GetBase(servidor_.c_str(), ruta.c_str(), baseMmnts_, m);
  };
  obtener(modo);
  switch (estado_) {
    case pt::kDamaged:
      ReorganizarSoloMmnts();
      obtener(modo);
      break;
    case pt::kCannotOpen:
      obtener(kLectura);
      break;
    case pt::kNoDatabase:
      if (base_) {
        CrearBaseMmnts(carpeta_, nombre_, servidor_);
        obtener(modo);
      }
      break;
    case kMmntsDanada:
      BorrarBaseMmnts();
      CrearBaseMmnts(carpeta_, nombre_, servidor_);
      obtener(modo);
      break;
    default:
      break;
  }
}

void BaseGBD::Cerrar() {
  if (base_) {
    CerrarBases();
  } else if (Abrir(kEscritura) && base_) {
    // Opened only so that a derived manager's own closing runs; after it the handle is set, so
    // this ends. A database that does not exist ends here at once.
    Cerrar();
  }
  liberarAlDestruir_ = true;
}

// Releases every hold on the data base and then on the second base until each is closed.
void BaseGBD::CerrarBases() {
  while (base_) Comprobar(Liberar(base_));
  while (baseMmnts_) Comprobar(Liberar(baseMmnts_));
}

bool BaseGBD::Descartar() {
  if (!Descartable()) return false;
  const std::string ruta = Ruta();
  for (PtBase** base : {&base_, &baseMmnts_}) {
    Comprobar((*base)->Discard());
    Comprobar(Liberar(*base));  // the only hold: the root frees the closed base
  }
  os::RemoveFile(ruta + "/titulo.txt");
  os::RemoveEmptyFolder(ruta + "/mmnts");
  os::RemoveEmptyFolder(ruta);
  liberarAlDestruir_ = true;
  return true;
}

bool BaseGBD::Descartable() const {
  auto solaEnMemoria = [](const PtBase* base) {
    return base && base->GetNumClients() == 1 && base->UsesScratchStorage();
  };
  return solaEnMemoria(base_) && solaEnMemoria(baseMmnts_);
}

void BaseGBD::Crear(std::string carpeta, std::string nombre, std::string servidor) {
  carpeta = QuitarSeparadoresFinales(std::move(carpeta));
  const std::string ruta = RutaBaseDatos(carpeta, nombre);
  PtRoot* raiz = PtBase::POET();
  PtDictionary* diccionario = nullptr;
  Comprobar(raiz->GetDictionary(servidor.c_str(), NombreDiccionario().c_str(), diccionario));
  Comprobar(diccionario->CreateBase(ruta.c_str(), ModoCreacion()));
  CrearBaseMmnts(carpeta, nombre, servidor);
  Comprobar(raiz->UngetDictionary(diccionario));
  // A manager holds one database: its holds on a former one go.
  if (base_) Liberar(base_);
  if (baseMmnts_) Liberar(baseMmnts_);
  carpeta_ = carpeta;
  nombre_ = std::move(nombre);
  servidor_ = std::move(servidor);
  Comprobar(raiz->GetBase(servidor_.c_str(), ruta.c_str(), base_, kEscritura));
}

void BaseGBD::CrearBaseMmnts(std::string carpeta, const std::string& nombre, const std::string& servidor) {
  const std::string ruta = RutaBaseDatos(QuitarSeparadoresFinales(std::move(carpeta)), nombre) + "/mmnts";
  PtRoot* raiz = PtBase::POET();
  PtDictionary* diccionario = nullptr;
  Comprobar(raiz->GetDictionary(servidor.c_str(), NombreDiccionario().c_str(), diccionario));
  Comprobar(diccionario->CreateBase(ruta.c_str(), ModoCreacion()));
  Comprobar(raiz->UngetDictionary(diccionario));
}

int BaseGBD::ModoCreacion() const {
  return desechable_ ? PtDictionary::kScratchBase : PtDictionary::kDurableBase;
}

void BaseGBD::HabilitarAutorizacion() {
  const FicheroConfiguracion configuracion;
  Comprobar(base_ ? base_->EnableAuthorization(configuracion.ClaveAutorizacionBaseDatos().c_str(), 1, 1, 1)
                  : pt::kNotOpened);
  const std::string usuario = configuracion.UsuarioBaseDatos();
  const std::string contrasena = configuracion.ContrasenaBaseDatos();
  PtIndividual individuo(usuario.c_str(), 0, contrasena.c_str(), usuario.c_str());
  Comprobar(individuo.Assign(base_, 0));
  Comprobar(individuo.Store(3, -1, -1));
  CerrarBases();
  liberarAlDestruir_ = true;
  BaseGBD::Abrir(kEscritura);
}

void BaseGBD::BorrarBaseDatos() {
  const std::string ruta = Ruta();
  PtBase fresca;
  Comprobar(fresca.Connect("LOCAL"));
  // Closing below would take other managers' holds too: a database others hold stays whole.
  RechazarSiEnUso();
  if (EstaAbierta()) Cerrar();
  Comprobar(fresca.Delete(ruta.c_str(), 1));
  os::RemoveFile(ruta + "/titulo.txt");
  BorrarBaseMmnts();
  // Only folders left empty go: a file the database does not own keeps its folder.
  os::RemoveEmptyFolder(ruta + "/mmnts");
  os::RemoveEmptyFolder(ruta);
}

void BaseGBD::BorrarBaseMmnts() {
  const std::string ruta = RutaMmnts();
  PtBase fresca;
  Comprobar(fresca.Connect("LOCAL"));
  estado_ = fresca.Delete(ruta.c_str(), 1);
  if (estado_ == pt::kOldVersion || estado_ == pt::kCannotOpen || estado_ == pt::kNoDatabase) return;
  MensajeEstado();
}
