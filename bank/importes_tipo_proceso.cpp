// Proceso: the amounts of an alternative's lines by component kind (the cost categories of a unit
// price), whole and per unit of the process quantity; the unit answers them from its current
// alternative.
#include "bank/acceso_banco.h"
#include "bank/camino_unidades.h"
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "persistence/retenido.h"

namespace {

// Element kinds of the cost categories.
constexpr int kTipoManoDeObra = 1;
constexpr int kTipoMateriales = 2;
constexpr int kTipoMaquinaria = 3;
constexpr int kTipo4 = 4;
constexpr int kTipo15 = 15;

// The units a by-kind sum is inside of.
CaminoUnidades& CaminoImportesTipo() {
  static CaminoUnidades camino;
  return camino;
}

// The amount divided by the process quantity unless it is 0 or 1.
Dinero PorUnidad(Dinero importe, double cantidad) {
  if (cantidad != 0.0 && cantidad != 1.0) importe.Dividir(cantidad);
  return importe;
}

}  // namespace

template <class Seleccion>
Dinero Proceso::SumarLineas(Seleccion seleccion) {
  Dinero suma(0.0, DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2));
  const int columna = ObtenerPrecioActual(GetBase()) - 1;
  for (int k = 0; k < consumos_.GetNum(); ++k) {
    Consumo* linea = nullptr;
    const int estado = consumos_.Get(linea, k);
    if (estado == pt::kNoSuchObject || !linea) continue;
    Comprobar(estado);
    Retenido<Consumo> retenida(linea);
    seleccion(*linea, columna, suma);
  }
  return suma;
}

Dinero Proceso::ImportePorTipo(int tipo) {
  return SumarLineas([&](Consumo& linea, int columna, Dinero& suma) {
    if (linea.TieneElemento()) {
      if (linea.EsElementoDeTipo(tipo)) suma.Sumar(linea.ImporteLineaEn(*this, columna, 1.0));
      return;
    }
    if (linea.TienePorcentaje() || !linea.TieneUnidadDeObra()) return;
    Retenido<::UnidadDeObra> unidad(linea.UnidadDeObra());
    if (!unidad) return;
    const int tipoUnidad = unidad->TipoComun();
    if (tipoUnidad == tipo) {
      suma.Sumar(linea.ImporteLineaEn(*this, columna, 1.0));
    } else if (tipoUnidad == 0) {
      // A mixed unit gives the share of the kind in its own alternative.
      const CaminoUnidades::Paso paso(CaminoImportesTipo(), *unidad);
      Retenido<Proceso> actual(unidad->ProcesoActual());
      if (!actual) return;
      Dinero parte = actual->ImportePorTipo(tipo);
      parte.Multiplicar(linea.Rendimiento());
      suma.Sumar(PorUnidad(parte, actual->Cantidad()));
    }
  });
}

Dinero Proceso::ImporteManoDeObra() { return PorUnidad(ImportePorTipo(kTipoManoDeObra), cantidad_); }
Dinero Proceso::ImporteMateriales() { return PorUnidad(ImportePorTipo(kTipoMateriales), cantidad_); }
Dinero Proceso::ImporteMaquinaria() { return PorUnidad(ImportePorTipo(kTipoMaquinaria), cantidad_); }
Dinero Proceso::ImporteTipo4() { return PorUnidad(ImportePorTipo(kTipo4), cantidad_); }
Dinero Proceso::ImporteTipo15() { return PorUnidad(ImportePorTipo(kTipo15), cantidad_); }
Dinero Proceso::ImporteAuxiliaresPorUnidad() { return PorUnidad(ImporteAuxiliares(), cantidad_); }
Dinero Proceso::ImportePorcentajesPorUnidad() { return PorUnidad(ImportePorcentajes(), cantidad_); }

Dinero Proceso::ImportePorcentajes() {
  return SumarLineas([&](Consumo& linea, int columna, Dinero& suma) {
    if (!linea.TieneElemento() && linea.TienePorcentaje())
      suma.Sumar(linea.ImporteLineaEn(*this, columna, 1.0));
  });
}

Dinero Proceso::ImporteCostesIndirectos() {
  return SumarLineas([&](Consumo& linea, int columna, Dinero& suma) {
    if (linea.TienePorcentaje() && linea.EsPorcentajeCI())
      suma.Sumar(linea.ImporteLineaEn(*this, columna, 1.0));
  });
}

// --- the unit: its current alternative's figures; 0 with 2 decimals without one ---

Dinero UnidadDeObra::DelProcesoActual(Dinero (Proceso::*importe)()) {
  Retenido<Proceso> proceso(ProcesoActual());
  if (!proceso) return Dinero(0.0, 2);
  return (proceso.get()->*importe)();
}

Dinero UnidadDeObra::ImporteManoDeObra() { return DelProcesoActual(&Proceso::ImporteManoDeObra); }
Dinero UnidadDeObra::ImporteMateriales() { return DelProcesoActual(&Proceso::ImporteMateriales); }
Dinero UnidadDeObra::ImporteMaquinaria() { return DelProcesoActual(&Proceso::ImporteMaquinaria); }
Dinero UnidadDeObra::ImporteTipo4() { return DelProcesoActual(&Proceso::ImporteTipo4); }
Dinero UnidadDeObra::ImporteTipo15() { return DelProcesoActual(&Proceso::ImporteTipo15); }
Dinero UnidadDeObra::ImporteAuxiliares() { return DelProcesoActual(&Proceso::ImporteAuxiliaresPorUnidad); }
Dinero UnidadDeObra::ImportePorcentajes() { return DelProcesoActual(&Proceso::ImportePorcentajesPorUnidad); }
Dinero UnidadDeObra::CostesIndirectos() { return DelProcesoActual(&Proceso::ImporteCostesIndirectos); }

Dinero UnidadDeObra::CosteDirecto() {
  Retenido<Proceso> proceso(ProcesoActual());
  if (!proceso) return Dinero(0.0, 2);
  Dinero coste = proceso->PrecioColumna(ObtenerPrecioActual(GetBase()) - 1, true);
  coste.Restar(proceso->ImporteCostesIndirectos());
  return coste;
}
