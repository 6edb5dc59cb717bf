// Porcentaje: declaration, code and texts, values and decimals, the where-used list.
#include "bank/porcentaje.h"

#include <cmath>

#include "bank/acceso_banco.h"
#include "bank/clases_banco.h"
#include "bank/consumo.h"
#include "bank/lista_usuarios.h"
#include "bank/proceso.h"
#include "core/redondeo.h"
#include "persistence/cadenas_persistentes.h"

KALVIO_CLASE(Porcentaje, Turno);

namespace {

// These codes start with '%', so the '_' to '!' swap in the stored code leaves them comparable.
constexpr const char* kCodigosTipo[] = {"%BI", "%CC", "%CI", "%GG", "%IVA", "%SPA", "%HN", "%VAR"};
constexpr int kValoresConDecimales = 5;

}  // namespace

// The stored form swaps leading '_' for '!', and ObtenerCodigo swaps back. Comparisons on codigo_
// see the stored form.
void Porcentaje::AsignarCodigo(const PtString& codigo) {
  codigo_ = codigo;
  ReemplazarCaracteresIniciales('_', '!', codigo_);
}

PtString Porcentaje::ObtenerCodigo() const {
  PtString codigo = codigo_;
  ReemplazarCaracteresIniciales('!', '_', codigo);
  return codigo;
}

bool Porcentaje::TipoPorCodigo() const {
  for (const char* codigo : kCodigosTipo)
    if (codigo_ == codigo) return true;
  return false;
}

// Any column outside the list, negative included, reads 0. So with no values ValorActual is 0.
double Porcentaje::Valor(int columna) const {
  const auto& valores = valores_.Items();
  if (columna < 0 || columna >= static_cast<int>(valores.size())) return 0.0;
  return valores[static_cast<size_t>(columna)];
}

double Porcentaje::ValorActual() const { return Valor(ObtenerPrecioActual(GetBase()) - 1); }

// Only the first kColumnas positions make the user processes recalculate.
void Porcentaje::ReglaRecalculo(int posicion) {
  if (posicion < kColumnas) RecalcularProcesos();
}

// The appended value's position is the new count less 1.
void Porcentaje::AnadirValor(double valor) {
  Comprobar(valores_.Append(valor));
  ReglaRecalculo(valores_.GetNum() - 1);
}

// An out-of-range column is ignored. An unchanged value triggers no recalculation.
void Porcentaje::AsignarValor(int columna, double valor) {
  if (columna < 0 || columna >= valores_.GetNum()) return;
  auto& entrada = valores_.Items()[static_cast<size_t>(columna)];
  if (entrada == valor) return;
  entrada = valor;
  ReglaRecalculo(columna);
}

// The decimals are kept as a double among the values and truncated when read. A list too short for
// that slot gives kDecimalesPorDefecto.
uint8_t Porcentaje::Decimales() const {
  const auto& valores = valores_.Items();
  if (valores.size() <= kPosicionDecimales) return kDecimalesPorDefecto;
  return static_cast<uint8_t>(static_cast<int>(valores[kPosicionDecimales]));
}

// Changing the decimals calls no ReglaRecalculo.
void Porcentaje::AsignarDecimales(uint8_t decimales) {
  if (valores_.GetNum() <= kPosicionDecimales)
    // A missing column already reads 0: padding changes no value.
    while (valores_.GetNum() < kValoresConDecimales) Comprobar(valores_.Append(0.0));
  auto& entrada = valores_.Items()[kPosicionDecimales];
  if (entrada != decimales) entrada = decimales;
}

int Porcentaje::QuitarUltimoValor() {
  // Seek's status is answered as it is when negative. Otherwise the entry it points at is deleted.
  const int estado = valores_.Seek(0, 2);
  if (estado < 0) return estado;
  return Comprobar(valores_.Delete());
}

// The current value is rounded to the percentage's own decimals. For example, 12.3456 with 2
// decimals gives 12.35.
Dinero Porcentaje::ObtenerPrecio() const {
  const uint8_t decimales = Decimales();
  return Dinero(RedondearDecimales(ValorActual(), decimales), decimales);
}

// --- where-used list ---

void Porcentaje::AnadirProceso(Proceso* proceso) {
  // Once desbordado_ is set, registering does nothing and the lines are queried instead.
  Comprobar(RegistrarUsuario(procesos_, desbordado_, proceso));
}

void Porcentaje::QuitarProceso(PtObject* proceso) {
  Comprobar(QuitarUsuario(procesos_, desbordado_, proceso));
}

void Porcentaje::BuscarProcesos(PtObjectSet& conjunto) {
  // After overflow the list was cleared, so the users can only be found by querying the lines.
  if (desbordado_) {
    ConsultarProcesos(conjunto);
    return;
  }
  const int estado = CopiarUsuarios(procesos_, conjunto);
  // An empty result (nothing found) is not an error.
  if (estado != pt::kNothingFound) Comprobar(estado);
}

void Porcentaje::ConsultarProcesos(PtObjectSet& conjunto) {
  // Temporary processes are included here (false for sinTemporales).
  const int estado = ConsultarProcesosConComponente(GetBase(), Consumo::kPorcentaje, this, conjunto, false);
  if (estado != pt::kNothingFound) Comprobar(estado);
}
