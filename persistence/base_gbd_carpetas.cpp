// Creating and converting database folders other than the manager's own, and the bank data
// upgrade of the manager's own database (version, mode, unit lists).
#include "persistence/base_gbd.h"

#include "core/globales.h"
#include "core/literales.h"
#include "persistence/base_gbd_usuario.h"
#include "persistence/turno.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/process.h"

namespace {

// Where the converter lives under the working directory, the program's file name, and the
// parameter file it is given.
constexpr const char* kCarpetaConversor = "Borkan6";
constexpr const char* kProgramaConversor = "mirvexa";
constexpr const char* kParametrosConversor = "parametr.bc3";
// The connect status on which AbrirCarpeta opens and versions the base itself instead of
// converting it.
constexpr int kSinConexion = -2009;

// Databases converted by the external program are the ones named with two characters.
bool CondicionConversion(const std::string& nombre) { return nombre.size() == 2; }

// Runs the converter of old databases from its folder under the working directory, with the
// arguments: its own path, the folder (absolute), the name and the parameter file. Raises
// error_poet when the program is not there; its exit code is not examined.
std::string EjecutarConversor(const std::string& carpeta, const std::string& nombre) {
  // When the working directory cannot be read, "." stands in for it, so every path below becomes
  // relative.
  const std::string actual = os::CurrentDirectory().value_or(".");
  const std::string carpetaConversor = actual + "/" + kCarpetaConversor;
  const std::string programa = carpetaConversor + "/" + kProgramaConversor;
  const std::string parametros = carpetaConversor + "/" + kParametrosConversor;
  if (!os::IsExecutableFile(programa))
    throw error_poet(BuscarLiteral("L_BASEGBD_1") + programa, pt::kCannotOpen);
  // The folder is made absolute against the working directory: with "/work" as current directory,
  // "datos" becomes "/work/datos", "" becomes "/work", and "/srv/datos" stays as it is.
  const std::string absoluta = !carpeta.empty() && carpeta[0] == '/' ? carpeta
                               : carpeta.empty()                     ? actual
                                                                     : actual + "/" + carpeta;
  // The program runs with the converter's folder as its working directory, and its own path goes
  // first among the arguments.
  if (!os::RunProgram(programa, {programa, absoluta, nombre, parametros}, carpetaConversor))
    throw error_poet(BuscarLiteral("L_BASEGBD_1") + programa, pt::kCannotOpen);
  // The parameter file's path goes back to AbrirCarpeta, which removes it once the upgrade is
  // done.
  return parametros;
}

}  // namespace

// Unlike Crear, it makes only the data base, with the dictionary's default creation mode, and
// leaves the manager's own database and handles untouched.
void BaseGBD::CrearBase(std::string carpeta, const std::string& nombre, const std::string& servidor) {
  const std::string ruta = RutaBaseDatos(QuitarSeparadoresFinales(std::move(carpeta)), nombre);
  PtRoot* raiz = PtBase::POET();
  PtDictionary* diccionario = nullptr;
  Comprobar(raiz->GetDictionary(servidor.c_str(), NombreDiccionario().c_str(), diccionario));
  Comprobar(diccionario->CreateBase(ruta.c_str()));
  Comprobar(raiz->UngetDictionary(diccionario));
}

// Creates an empty base in the folder, then takes it through the same conversion and upgrade as an
// existing one.
void BaseGBD::CrearCarpeta(std::string carpeta, const std::string& nombre, const std::string& servidor) {
  carpeta = QuitarSeparadoresFinales(std::move(carpeta));
  const std::string ruta = RutaBaseDatos(carpeta, nombre);
  PtRoot* raiz = PtBase::POET();
  PtDictionary* diccionario = nullptr;
  Comprobar(raiz->GetDictionary(servidor.c_str(), NombreDiccionario().c_str(), diccionario));
  RegistrarFuncionUsuarioBaseDatos();
  Comprobar(diccionario->CreateBase(ruta.c_str()));
  Comprobar(raiz->UngetDictionary(diccionario));
  AbrirCarpeta(carpeta, nombre, servidor);
}

void BaseGBD::AbrirCarpeta(std::string carpeta, const std::string& nombre, const std::string& servidor) {
  carpeta = QuitarSeparadoresFinales(std::move(carpeta));
  const std::string ruta = RutaBaseDatos(carpeta, nombre);
  const auto soloLectura = os::IsReadOnly(ruta + "/objects.dat");
  if (!soloLectura || *soloLectura) {
    estado_ = pt::kCannotOpen;
    MensajeEstado();
  }

  std::string parametros;
  // The converter runs only for a two-character name, and only while the manager holds a data base
  // and a bank whose version is below "7.00": "6.50" compares 6 against 7 and runs it, "7.00" does
  // not.
  if (CondicionConversion(nombre) && base_ && banco_ &&
      CompararVersiones(VersionBanco().Narrow(), "7.00") < 0)
    parametros = EjecutarConversor(carpeta, nombre);

  // On a server other than "LOCAL", the manager's own name on its server is converted, not the
  // folder and name given.
  const std::string nueva = servidor == "LOCAL" ? ruta : NombreEnServidor();
  PtBase fresca;
  RegistrarFuncionUsuarioBaseDatos();
  estado_ = fresca.Connect(servidor.c_str());
  // On the no-connection status the base is opened and versioned; any other connect status is
  // checked first, so a failure raises before Convert runs.
  if (estado_ == kSinConexion) {
    RegistrarFuncionUsuarioBaseDatos();
    Comprobar(fresca.Open(nueva.c_str(), 1));
    RegistrarFuncionUsuarioBaseDatos();
    estado_ = fresca.VersAll(nueva.c_str(), 1);
  } else {
    MensajeEstado();
    Comprobar(fresca.Convert(nueva.c_str(), nullptr, 1));
    Comprobar(fresca.Open(nueva.c_str(), 1));
    estado_ = fresca.Disconnect();
  }
  MensajeEstado();

  // Reopens the manager's own database when it is not open: for writing on "LOCAL", for reading
  // elsewhere.
  if (NombreBaseDatosValido(nombre_) && !EstaAbierta()) {
    if (base_) Liberar(base_);
    PtRoot* raiz = PtBase::POET();
    if (servidor_ == "LOCAL")
      estado_ = raiz->GetBase(servidor_.c_str(), Ruta().c_str(), base_, 2);
    else
      estado_ = raiz->GetBase(servidor_.c_str(), NombreEnServidor().c_str(), base_, 1);
  }
  // Without a data base, the bank upgrade, the parameter file removal and the deletion of the
  // second base are all skipped.
  if (!base_) return;
  if (banco_) {
    const OperacionesBanco& banco = OperacionesDelBanco();
    // A bank below "6.00" gets calculation state 3 for the code pattern "*" and has its unit lists
    // reset before the mode and version are set.
    if (CompararVersiones(VersionBanco().Narrow(), "6.00") < 0) {
      if (banco.asignarEstadoCalculoPorCodigo) banco.asignarEstadoCalculoPorCodigo(*banco_, "*", 3);
      ReiniciarListasUnidades();
    }
    if (banco.asignarModo) banco.asignarModo(*banco_, 1);
    if (banco.asignarVersion) banco.asignarVersion(*banco_, kVersionDatosActual);
    Comprobar(banco_->Store(0, -1, -1));
    Comprobar(banco_->Store(0, -1, -1));
  }
  if (!parametros.empty()) os::RemoveFile(parametros);
  // The second base is deleted; the next opening finds it missing and creates it again, since the
  // data base is there.
  BorrarBaseMmnts();
}

// Does nothing until the bank layer installs the operation or while no data base is open.
void BaseGBD::ReiniciarListasUnidades() {
  const OperacionesBanco& banco = OperacionesDelBanco();
  if (base_ && banco.reiniciarListasUnidades) banco.reiniciarListasUnidades(base_);
}

// An empty string when there is no bank or no version operation.
PtString BaseGBD::VersionBanco() {
  const OperacionesBanco& banco = OperacionesDelBanco();
  if (!banco_ || !banco.version) return PtString();
  return banco.version(*banco_);
}

// The new version is stored at once; nothing is stored without a bank or the operation.
void BaseGBD::AsignarVersionBanco(const PtString& version) {
  const OperacionesBanco& banco = OperacionesDelBanco();
  if (!banco_ || !banco.asignarVersion) return;
  banco.asignarVersion(*banco_, version);
  Comprobar(banco_->Store(0, -1, -1));
}
