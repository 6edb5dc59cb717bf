// The energy and CO2 figures of decomposition lines and alternatives: a line's figure is its
// component's (an element's own figure, an auxiliary unit's sum over its current alternative, 0 for
// a percentage) times the yield, rounded to 2 decimals; an alternative adds its lines' figures. A
// unit's figure walks its chain of auxiliary units with its own stack.
#include <cstdint>
#include <unordered_set>

#include "bank/camino_unidades.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/identidad_objeto.h"
#include "bank/marco_lineas.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"

namespace {

constexpr int kDecimalesCifra = 2;

// A line's figure: its component's figure times the yield, rounded.
double CifraDeLinea(double valor, double rendimiento) {
  return RedondearDecimales(valor * rendimiento, kDecimalesCifra);
}

// A process of the figure walk: the sum of its lines' figures so far, the yield of the line on the
// unit it is the alternative of, and that unit.
struct MarcoCifras : MarcoLineas {
  double suma = 0.0;
  double rendimiento = 1.0;
  uint64_t unidad = 0;
};

// The figure of a unit: the sum over its current alternative's lines (0 without one), the units
// of auxiliary lines summed over theirs in turn with the walk's own stack. A unit met again on its
// own path raises error_datos naming it.
double CifraDeUnidad(UnidadDeObra& inicio, Consumo::CifraElemento cifra) {
  std::unordered_set<uint64_t> camino{IdentidadObjeto(&inicio)};
  PilaMarcos<MarcoCifras> pila;
  Proceso* propio = inicio.ProcesoActual();
  if (!propio) return 0.0;
  pila.marcos.push_back({{propio, false}, 0.0, 1.0, IdentidadObjeto(&inicio)});
  while (true) {
    MarcoCifras& marco = pila.marcos.back();
    Proceso& proceso = *marco.proceso;
    ConsumoOnDemandLSet& lineas = proceso.Consumos();
    if (marco.siguiente >= lineas.GetNum()) {
      const double suma = marco.suma;
      const double rendimiento = marco.rendimiento;
      camino.erase(marco.unidad);
      pila.Sacar();
      if (pila.marcos.empty()) return suma;
      pila.marcos.back().suma += CifraDeLinea(suma, rendimiento);
      continue;
    }
    Consumo* linea = nullptr;
    const int estado = lineas.Get(linea, marco.siguiente++);
    if (estado == pt::kNoSuchObject || !linea) continue;
    proceso.Comprobar(estado);
    const Retenido<Consumo> retenida(linea);
    if (linea->TieneElemento()) {
      const Retenido<Elemento> elemento(linea->Elemento());
      if (elemento) marco.suma += CifraDeLinea((elemento.get()->*cifra)(), linea->Rendimiento());
      continue;
    }
    // A percentage, a line without component or a unit without alternative adds nothing.
    if (linea->TienePorcentaje() || !linea->TieneUnidadDeObra()) continue;
    const Retenido<UnidadDeObra> unidad(linea->UnidadDeObra());
    if (!unidad) continue;
    const uint64_t clave = IdentidadObjeto(unidad.get());
    if (camino.count(clave)) throw ErrorCicloUnidad(*unidad);
    Proceso* actual = unidad->ProcesoActual();
    if (!actual) continue;
    const double rendimiento = linea->Rendimiento();
    pila.marcos.push_back({{actual, false}, 0.0, rendimiento, clave});
    camino.insert(clave);
  }
}

}  // namespace

double Consumo::CifraAmbiental(CifraElemento cifraElemento, CifraUnidad cifraUnidad) {
  double valor = 0.0;
  if (TieneElemento()) {
    Retenido<::Elemento> elemento(Elemento());
    if (!elemento) return 0.0;
    valor = (elemento.get()->*cifraElemento)();
  } else if (!TienePorcentaje() && TieneUnidadDeObra()) {
    Retenido<::UnidadDeObra> unidad(UnidadDeObra());
    if (!unidad) return 0.0;
    valor = (unidad.get()->*cifraUnidad)();
  } else {
    return 0.0;
  }
  return CifraDeLinea(valor, Rendimiento());
}

double Proceso::CifraAmbiental(double (Consumo::*cifra)()) {
  double suma = 0.0;
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* linea = nullptr;
    const int estado = consumos_.Get(linea, k);
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    Retenido<Consumo> retenida(linea);
    suma += (linea->*cifra)();
  }
  return suma;
}

double Consumo::Indicador1() { return CifraAmbiental(&::Elemento::Energia, &::UnidadDeObra::Indicador1); }
double Consumo::Indicador2() {
  return CifraAmbiental(&::Elemento::EnergiaConvertida, &::UnidadDeObra::Indicador2);
}
double Consumo::Indicador3() {
  return CifraAmbiental(&::Elemento::EnergiaParteA, &::UnidadDeObra::Indicador3);
}
double Consumo::Indicador4() {
  return CifraAmbiental(&::Elemento::EnergiaParteAConvertida, &::UnidadDeObra::Indicador4);
}
double Consumo::Indicador5() {
  return CifraAmbiental(&::Elemento::EnergiaParteB, &::UnidadDeObra::Indicador5);
}
double Consumo::Indicador6() {
  return CifraAmbiental(&::Elemento::EnergiaParteBConvertida, &::UnidadDeObra::Indicador6);
}
double Consumo::Indicador7() { return CifraAmbiental(&::Elemento::EmisionCO2, &::UnidadDeObra::Indicador7); }

double Proceso::EnergiaTotalMJ() { return CifraAmbiental(&Consumo::Indicador1); }
double Proceso::EnergiaTotalKwh() { return CifraAmbiental(&Consumo::Indicador2); }
double Proceso::EnergiaParteAMJ() { return CifraAmbiental(&Consumo::Indicador3); }
double Proceso::EnergiaParteAKwh() { return CifraAmbiental(&Consumo::Indicador4); }
double Proceso::EnergiaParteBMJ() { return CifraAmbiental(&Consumo::Indicador5); }
double Proceso::EnergiaParteBKwh() { return CifraAmbiental(&Consumo::Indicador6); }
double Proceso::EmisionesCO2() { return CifraAmbiental(&Consumo::Indicador7); }

double UnidadDeObra::Indicador1() { return CifraDeUnidad(*this, &::Elemento::Energia); }
double UnidadDeObra::Indicador2() { return CifraDeUnidad(*this, &::Elemento::EnergiaConvertida); }
double UnidadDeObra::Indicador3() { return CifraDeUnidad(*this, &::Elemento::EnergiaParteA); }
double UnidadDeObra::Indicador4() { return CifraDeUnidad(*this, &::Elemento::EnergiaParteAConvertida); }
double UnidadDeObra::Indicador5() { return CifraDeUnidad(*this, &::Elemento::EnergiaParteB); }
double UnidadDeObra::Indicador6() { return CifraDeUnidad(*this, &::Elemento::EnergiaParteBConvertida); }
double UnidadDeObra::Indicador7() { return CifraDeUnidad(*this, &::Elemento::EmisionCO2); }
