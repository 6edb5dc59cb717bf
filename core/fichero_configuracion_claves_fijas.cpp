// The configuration's fixed keys: the accessors of the catalogue in claves_configuracion.def and
// the few fixed keys with a rule of their own.
#include <algorithm>
#include <string_view>

#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"

// The table spells the setter's full name so that a search finds it; it must be "Poner" + getter.
#define NOMBRE_SETTER(Nombre, PonerNombre) \
  static_assert(std::string_view(#PonerNombre) == std::string_view("Poner" #Nombre), #PonerNombre);
// Each macro defines the getter and the setter for one row of claves_configuracion.def. Writing
// L"" next to seccion and clave concatenates them into wide literals, so both must be plain string
// literals.
#define CLAVE_LOGICA(Nombre, PonerNombre, seccion, clave, defecto)                                  \
  NOMBRE_SETTER(Nombre, PonerNombre)                                                                \
  bool FicheroConfiguracion::Nombre() const { return LeerLogico(L"" seccion, L"" clave, defecto); } \
  void FicheroConfiguracion::PonerNombre(bool valor) const { EscribirLogico(L"" seccion, L"" clave, valor); }
#define CLAVE_ENTERA(Nombre, PonerNombre, seccion, clave, defecto)                                 \
  NOMBRE_SETTER(Nombre, PonerNombre)                                                               \
  int FicheroConfiguracion::Nombre() const { return LeerEntero(L"" seccion, L"" clave, defecto); } \
  void FicheroConfiguracion::PonerNombre(int valor) const { EscribirEntero(L"" seccion, L"" clave, valor); }
#define CLAVE_REAL(Nombre, PonerNombre, seccion, clave, defecto)                                    \
  NOMBRE_SETTER(Nombre, PonerNombre)                                                                \
  double FicheroConfiguracion::Nombre() const { return LeerReal(L"" seccion, L"" clave, defecto); } \
  void FicheroConfiguracion::PonerNombre(double valor) const { EscribirReal(L"" seccion, L"" clave, valor); }
// Unlike the other setters, the text setter returns the int result of EscribirTexto.
#define CLAVE_TEXTO(Nombre, PonerNombre, seccion, clave, defecto)                                         \
  NOMBRE_SETTER(Nombre, PonerNombre)                                                                      \
  std::string FicheroConfiguracion::Nombre() const { return LeerTexto(L"" seccion, L"" clave, defecto); } \
  int FicheroConfiguracion::PonerNombre(const std::string& valor) const {                                 \
    return EscribirTexto(L"" seccion, L"" clave, valor);                                                  \
  }
// Read-only keys get no setter, and so no NOMBRE_SETTER check.
#define CLAVE_ENTERA_LECTURA(Nombre, seccion, clave, defecto) \
  int FicheroConfiguracion::Nombre() const { return LeerEntero(L"" seccion, L"" clave, defecto); }
// The default is computed on every read from the current working directory. It is the directory
// itself when subcarpeta is empty, else directory + "/" + subcarpeta: with "/w" and "sub" it is
// "/w/sub".
#define CLAVE_DIRECTORIO(Nombre, PonerNombre, seccion, clave, subcarpeta)                        \
  NOMBRE_SETTER(Nombre, PonerNombre)                                                             \
  std::string FicheroConfiguracion::Nombre() const {                                             \
    const std::string sub = subcarpeta;                                                          \
    const std::string directorio = configuracion::DirectorioDeTrabajo();                         \
    return LeerTexto(L"" seccion, L"" clave, sub.empty() ? directorio : directorio + "/" + sub); \
  }                                                                                              \
  int FicheroConfiguracion::PonerNombre(const std::string& valor) const {                        \
    return EscribirTexto(L"" seccion, L"" clave, valor);                                         \
  }
#include "core/claves_configuracion.def"
#undef CLAVE_LOGICA
#undef CLAVE_ENTERA
#undef CLAVE_REAL
#undef CLAVE_TEXTO
#undef CLAVE_ENTERA_LECTURA
#undef CLAVE_DIRECTORIO
#undef NOMBRE_SETTER

namespace {

// Both measurement positions are capped at 100 on read and on write. Smaller values, negatives
// included, pass unchanged.
constexpr int kPosicionMaxima = 100;

// In-memory copy of BLANCOS_CODIGOS; it is true until CargarBlancosCodigos loads the stored value.
bool& BlancosEnMemoria() {
  static bool blancos = true;
  return blancos;
}

}  // namespace

// min(stored or 75, 100): a stored 140 reads as 100.
int FicheroConfiguracion::PosicionMediciones() const {
  return std::min(LeerEntero(L"OPCIONES", L"POSICION_MEDICIONES", 75), kPosicionMaxima);
}

// A value above 100 is stored as 100, so the file never holds more than the getter can return.
void FicheroConfiguracion::PonerPosicionMediciones(int valor) const {
  EscribirEntero(L"OPCIONES", L"POSICION_MEDICIONES", std::min(valor, kPosicionMaxima));
}

int FicheroConfiguracion::PosicionMedicionesPresupuesto() const {
  return std::min(LeerEntero(L"OPCIONES", L"POSICION_MEDICIONES_PRESUPUESTO", 75), kPosicionMaxima);
}

void FicheroConfiguracion::PonerPosicionMedicionesPresupuesto(int valor) const {
  EscribirEntero(L"OPCIONES", L"POSICION_MEDICIONES_PRESUPUESTO", std::min(valor, kPosicionMaxima));
}

void FicheroConfiguracion::PonerUtilizarExcel(bool valor) const {
  EscribirLogico(L"OPCIONES", L"UTILIZAR_EXCEL", valor);
}

// Reads only the memory copy, never the file, so a stored value is seen only after
// CargarBlancosCodigos.
bool FicheroConfiguracion::BlancosCodigos() { return BlancosEnMemoria(); }

// Reads through ObtenerConfiguracion(), defaulting to true when the key is absent.
void FicheroConfiguracion::CargarBlancosCodigos() {
  BlancosEnMemoria() = ObtenerConfiguracion()->LeerLogico(L"OPCIONES", L"BLANCOS_CODIGOS", true);
}

// Memory is updated first, so BlancosCodigos returns the new value whatever the file write does.
void FicheroConfiguracion::PonerBlancosCodigos(bool valor) {
  BlancosEnMemoria() = valor;
  ObtenerConfiguracion()->EscribirLogico(L"OPCIONES", L"BLANCOS_CODIGOS", valor);
}
