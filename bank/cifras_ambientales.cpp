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

double Consumo::CifraAmbiental(CifraElemento cifra) {
  double valor = 0.0;
  if (TieneElemento()) {
    Retenido<::Elemento> elemento(Elemento());
    if (!elemento) return 0.0;
    valor = (elemento.get()->*cifra)();
  } else if (!TienePorcentaje() && TieneUnidadDeObra()) {
    Retenido<::UnidadDeObra> unidad(UnidadDeObra());
    if (!unidad) return 0.0;
    const CaminoUnidades::Paso paso(CaminoCifras(), *unidad);
    Retenido<::Proceso> actual(unidad->ProcesoActual());
    if (!actual) return 0.0;
    valor = actual->CifraAmbiental(cifra);
  } else {
    return 0.0;
  }
  return RedondearDecimales(valor * Rendimiento(), kDecimalesCifra);
}

double Proceso::CifraAmbiental(Consumo::CifraElemento cifra) {
  double suma = 0.0;
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* linea = nullptr;
    const int estado = consumos_.Get(linea, k);
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    Retenido<Consumo> retenida(linea);
    suma += linea->CifraAmbiental(cifra);
  }
  return suma;
}

double Consumo::EnergiaTotalMJ() { return CifraAmbiental(&::Elemento::Energia); }
double Consumo::EnergiaTotalKwh() { return CifraAmbiental(&::Elemento::EnergiaConvertida); }
double Consumo::EnergiaParteAMJ() { return CifraAmbiental(&::Elemento::EnergiaParteA); }
double Consumo::EnergiaParteAKwh() { return CifraAmbiental(&::Elemento::EnergiaParteAConvertida); }
double Consumo::EnergiaParteBMJ() { return CifraAmbiental(&::Elemento::EnergiaParteB); }
double Consumo::EnergiaParteBKwh() { return CifraAmbiental(&::Elemento::EnergiaParteBConvertida); }
double Consumo::EmisionesCO2() { return CifraAmbiental(&::Elemento::EmisionCO2); }

double Proceso::EnergiaTotalMJ() { return CifraAmbiental(&::Elemento::Energia); }
double Proceso::EnergiaTotalKwh() { return CifraAmbiental(&::Elemento::EnergiaConvertida); }
double Proceso::EnergiaParteAMJ() { return CifraAmbiental(&::Elemento::EnergiaParteA); }
double Proceso::EnergiaParteAKwh() { return CifraAmbiental(&::Elemento::EnergiaParteAConvertida); }
double Proceso::EnergiaParteBMJ() { return CifraAmbiental(&::Elemento::EnergiaParteB); }
double Proceso::EnergiaParteBKwh() { return CifraAmbiental(&::Elemento::EnergiaParteBConvertida); }
double Proceso::EmisionesCO2() { return CifraAmbiental(&::Elemento::EmisionCO2); }
