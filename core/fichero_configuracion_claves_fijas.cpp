// The configuration's fixed keys: the accessors of the catalogue in claves_configuracion.def and
// the few fixed keys with a rule of their own.
#include <algorithm>

#include "core/fichero_configuracion.h"
#include "core/fichero_configuracion_interno.h"

#define CLAVE_LOGICA(Nombre, seccion, clave, defecto)                                               \
  bool FicheroConfiguracion::Nombre() const { return LeerLogico(L"" seccion, L"" clave, defecto); } \
  void FicheroConfiguracion::Poner##Nombre(bool valor) const {                                      \
    EscribirLogico(L"" seccion, L"" clave, valor);                                                  \
  }
#define CLAVE_ENTERA(Nombre, seccion, clave, defecto)                                              \
  int FicheroConfiguracion::Nombre() const { return LeerEntero(L"" seccion, L"" clave, defecto); } \
  void FicheroConfiguracion::Poner##Nombre(int valor) const { EscribirEntero(L"" seccion, L"" clave, valor); }
#define CLAVE_REAL(Nombre, seccion, clave, defecto)                                                 \
  double FicheroConfiguracion::Nombre() const { return LeerReal(L"" seccion, L"" clave, defecto); } \
  void FicheroConfiguracion::Poner##Nombre(double valor) const {                                    \
    EscribirReal(L"" seccion, L"" clave, valor);                                                    \
  }
#define CLAVE_TEXTO(Nombre, seccion, clave, defecto)                                                      \
  std::string FicheroConfiguracion::Nombre() const { return LeerTexto(L"" seccion, L"" clave, defecto); } \
  void FicheroConfiguracion::Poner##Nombre(const std::string& valor) const {                              \
    EscribirTexto(L"" seccion, L"" clave, valor);                                                         \
  }
#define CLAVE_ENTERA_LECTURA(Nombre, seccion, clave, defecto) \
  int FicheroConfiguracion::Nombre() const { return LeerEntero(L"" seccion, L"" clave, defecto); }
#define CLAVE_DIRECTORIO(Nombre, seccion, clave, subcarpeta)                                     \
  std::string FicheroConfiguracion::Nombre() const {                                             \
    const std::string sub = subcarpeta;                                                          \
    const std::string directorio = configuracion::DirectorioDeTrabajo();                         \
    return LeerTexto(L"" seccion, L"" clave, sub.empty() ? directorio : directorio + "/" + sub); \
  }                                                                                              \
  void FicheroConfiguracion::Poner##Nombre(const std::string& valor) const {                     \
    EscribirTexto(L"" seccion, L"" clave, valor);                                                \
  }
#include "core/claves_configuracion.def"

namespace {

constexpr int kPosicionMaxima = 100;

bool& BlancosEnMemoria() {
  static bool blancos = true;
  return blancos;
}

}  // namespace

int FicheroConfiguracion::PosicionMediciones() const {
  return std::min(LeerEntero(L"OPCIONES", L"POSICION_MEDICIONES", 75), kPosicionMaxima);
}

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

bool FicheroConfiguracion::BlancosCodigos() { return BlancosEnMemoria(); }

void FicheroConfiguracion::CargarBlancosCodigos() {
  BlancosEnMemoria() = ObtenerConfiguracion()->LeerLogico(L"OPCIONES", L"BLANCOS_CODIGOS", true);
}

void FicheroConfiguracion::PonerBlancosCodigos(bool valor) {
  BlancosEnMemoria() = valor;
  ObtenerConfiguracion()->EscribirLogico(L"OPCIONES", L"BLANCOS_CODIGOS", valor);
}
