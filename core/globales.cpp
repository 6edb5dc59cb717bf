// Storage of the process-wide settings: integers and the flag are constant-initialised, texts and
// the list are built on first use.
#include "core/globales.h"

#include <algorithm>

namespace {

constinit int modoAplicacion = 0;
constinit bool indicadorProceso = true;
constinit int opcionProcesoA = 0;
constinit int opcionProcesoB = 0;
constinit int opcionProcesoC = 0;

// Built on first use and never destroyed, so a destructor that runs at exit may still read them.
std::string& Pais() {
  static std::string& pais = *new std::string("ES");
  return pais;
}

std::string& Diccionario() {
  static std::string& nombre = *new std::string("dict");
  return nombre;
}

std::vector<std::uint32_t>& Identificadores() {
  static std::vector<std::uint32_t>& lista = *new std::vector<std::uint32_t>();
  return lista;
}

}  // namespace

int ModoAplicacion() { return modoAplicacion; }
void PonerModoAplicacion(int modo) { modoAplicacion = modo; }

std::string CodigoPais() { return Pais(); }
void PonerCodigoPais(const std::string& codigo) { Pais() = codigo; }

void AnadirIdentificador(std::uint32_t identificador) { Identificadores().push_back(identificador); }

void QuitarIdentificador(std::uint32_t identificador) {
  auto& lista = Identificadores();
  const auto it = std::find(lista.begin(), lista.end(), identificador);
  if (it != lista.end()) lista.erase(it);
}

std::vector<std::uint32_t> CopiaIdentificadores() { return Identificadores(); }

bool IndicadorProceso() { return indicadorProceso; }
void PonerIndicadorProceso(bool indicador) { indicadorProceso = indicador; }

int OpcionProcesoA() { return opcionProcesoA; }
void PonerOpcionProcesoA(int opcion) { opcionProcesoA = opcion; }
int OpcionProcesoB() { return opcionProcesoB; }
void PonerOpcionProcesoB(int opcion) { opcionProcesoB = opcion; }
int OpcionProcesoC() { return opcionProcesoC; }
void PonerOpcionProcesoC(int opcion) { opcionProcesoC = opcion; }
bool EsOpcionProcesoC1() { return opcionProcesoC == 1; }
bool EsOpcionProcesoC2() { return opcionProcesoC == 2; }

std::string NombreDiccionario() { return Diccionario(); }
void PonerNombreDiccionario(const std::string& nombre) { Diccionario() = nombre; }
