// The energy and CO2 figures of decomposition lines and alternatives: a line's figure is its
// component's (an element's own figure, an auxiliary unit's sum over its current alternative, 0 for
// a percentage) times the yield, rounded to 2 decimals; an alternative adds its lines' figures.
#include "bank/camino_unidades.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"

namespace {

// The units a figure sum is inside of.
CaminoUnidades& CaminoCifras() {
  static CaminoUnidades camino;
  return camino;
}

constexpr int kDecimalesCifra = 2;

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
  return RedondearDecimales(valor * Rendimiento(), kDecimalesCifra);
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

double UnidadDeObra::CifraAmbiental(double (Proceso::*cifra)()) {
  const CaminoUnidades::Paso paso(CaminoCifras(), *this);
  Retenido<Proceso> actual(ProcesoActual());
  return actual ? (actual.get()->*cifra)() : 0.0;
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

double UnidadDeObra::Indicador1() { return CifraAmbiental(&Proceso::EnergiaTotalMJ); }
double UnidadDeObra::Indicador2() { return CifraAmbiental(&Proceso::EnergiaTotalKwh); }
double UnidadDeObra::Indicador3() { return CifraAmbiental(&Proceso::EnergiaParteAMJ); }
double UnidadDeObra::Indicador4() { return CifraAmbiental(&Proceso::EnergiaParteAKwh); }
double UnidadDeObra::Indicador5() { return CifraAmbiental(&Proceso::EnergiaParteBMJ); }
double UnidadDeObra::Indicador6() { return CifraAmbiental(&Proceso::EnergiaParteBKwh); }
double UnidadDeObra::Indicador7() { return CifraAmbiental(&Proceso::EmisionesCO2); }
