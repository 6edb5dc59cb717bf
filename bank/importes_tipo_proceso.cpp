// Proceso: the amounts of an alternative's lines by component kind (the cost categories of a unit
// price), whole and per unit of the process quantity; the unit answers them from its current
// alternative. Mixed auxiliary units are walked with the walk's own stack.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "bank/acceso_banco.h"
#include "bank/camino_unidades.h"
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/identidad_objeto.h"
#include "bank/marco_lineas.h"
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

// The amount divided by the process quantity unless it is 0 or 1.
Dinero PorUnidad(Dinero importe, double cantidad) {
  if (cantidad != 0.0 && cantidad != 1.0) importe.Dividir(cantidad);
  return importe;
}

// A process of the kind-amount walk: its sum so far and, below the walk's own process, the yield
// of the line on the mixed unit it is the alternative of, and that unit.
struct MarcoImportesTipo : MarcoLineas {
  Dinero suma;
  double rendimiento = 1.0;
  uint64_t unidad = 0;
};

// The common kind of a line's unit, walked once per memo; 0 without a current alternative.
int TipoComunConocido(::UnidadDeObra& unidad, uint64_t clave, std::unordered_map<uint64_t, int>& tipos) {
  if (const auto conocido = tipos.find(clave); conocido != tipos.end()) return conocido->second;
  const Retenido<Proceso> actual(unidad.ProcesoActual());
  return actual ? actual->TipoComun(tipos) : 0;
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
  const Dinero cero(0.0, DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2));
  const int columna = ObtenerPrecioActual(GetBase()) - 1;
  std::unordered_map<uint64_t, int> tipos;
  std::unordered_set<uint64_t> camino;
  PilaMarcos<MarcoImportesTipo> pila;
  pila.marcos.push_back({{this, true}, cero});
  while (true) {
    MarcoImportesTipo& marco = pila.marcos.back();
    Proceso& proceso = *marco.proceso;
    if (marco.siguiente >= proceso.consumos_.GetNum()) {
      if (pila.marcos.size() == 1) return marco.suma;
      // A mixed unit gives the share of the kind in its own alternative.
      Dinero parte = marco.suma;
      parte.Multiplicar(marco.rendimiento);
      parte = PorUnidad(parte, proceso.Cantidad());
      camino.erase(marco.unidad);
      pila.Sacar();
      pila.marcos.back().suma.Sumar(parte);
      continue;
    }
    Consumo* linea = nullptr;
    const int estado = proceso.consumos_.Get(linea, marco.siguiente++);
    if (estado == pt::kNoSuchObject || !linea) continue;
    proceso.Comprobar(estado);
    const Retenido<Consumo> retenida(linea);
    if (linea->TieneElemento()) {
      if (linea->EsElementoDeTipo(tipo)) marco.suma.Sumar(linea->ImporteLineaEn(proceso, columna, 1.0));
      continue;
    }
    if (linea->TienePorcentaje() || !linea->TieneUnidadDeObra()) continue;
    const Retenido<::UnidadDeObra> unidad(linea->UnidadDeObra());
    if (!unidad) continue;
    const uint64_t clave = IdentidadObjeto(unidad.get());
    const int tipoUnidad = TipoComunConocido(*unidad, clave, tipos);
    if (tipoUnidad == tipo) {
      marco.suma.Sumar(linea->ImporteLineaEn(proceso, columna, 1.0));
    } else if (tipoUnidad == 0) {
      if (camino.count(clave)) throw ErrorCicloUnidad(*unidad);
      Proceso* actual = unidad->ProcesoActual();
      if (!actual) continue;
      const double rendimiento = linea->Rendimiento();
      pila.marcos.push_back({{actual, false}, cero, rendimiento, clave});
      camino.insert(clave);
    }
  }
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
