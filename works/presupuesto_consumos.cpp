// Presupuesto: the accumulation of its items per unit of work (for the work plan and the
// associated-concept breakdown), the consumption lines of the budget and the percentage item of
// the whole budget.
#include <string>

#include "bank/acceso_banco.h"
#include "bank/categorias_desglose.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "core/literales.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/acumulacion_partidas.h"
#include "works/consumos_acumulados.h"
#include "works/puntero_ocupado.h"
#include "works/recorrido_importes.h"

// Chapters are walked first with a progress window. Items are gathered only when some weight is
// nonzero: the first-level chapters', then the budget's own items, then each included budget's,
// recursively. With all weights zero, only the window advances.
void Presupuesto::AcumularConsumos(AcumulacionPartidas& acumulacion, double k1, double k2, double k3) {
  // This step stays held for the whole call, including the recursion into included budgets.
  CaminoRecorrido::Paso paso(CaminoDeImportes(), *this, kCicloPresupuesto);
  const bool pesa = k1 != 0.0 || k2 != 0.0 || k3 != 0.0;
  CapituloPresupuestoOnDemandLSet& capitulos = CapitulosPrimerNivel();
  if (capitulos.GetNum() > 0) {
    PunteroOcupado ocupado;
    VentanaProgreso ventana(BuscarLiteral("M_PRESUP_2"), capitulos.GetNum(), false);
    for (int i = 0; i < capitulos.GetNum(); ++i) {
      Retenido<CapituloPresupuesto> capitulo(CargarSiExiste<CapituloPresupuesto>(*this, capitulos, i));
      if (!capitulo) continue;
      ventana.Avanzar(BuscarLiteral("M_PRESUP_3") + PtStringATexto(capitulo->ObtenerCodigo()), std::string(),
                      i);
      if (pesa) capitulo->AcumularPartidas(acumulacion, k1, k2, k3);
    }
  }
  if (!pesa) return;
  for (int i = 0; i < Partidas().GetNum(); ++i) {
    Retenido<Partida> partida(CargarSiExiste<Partida>(*this, Partidas(), i));
    if (partida) partida->AcumularEnLista(acumulacion, k1, k2, k3);
  }
  for (int i = 0; i < Subpresupuestos().GetNum(); ++i) {
    Retenido<Presupuesto> incluido(CargarSiExiste<Presupuesto>(*this, Subpresupuestos(), i));
    if (incluido) incluido->AcumularConsumos(acumulacion, k1, k2, k3);
  }
}

namespace {

// The unit of an accumulated item, held by the caller; null without one.
UnidadDeObra* UnidadDe(PartidaPrecio& partida) {
  // An empty reference or a missing unit gives null. Any other status goes through Comprobar.
  UnidadDeObra* unidad = nullptr;
  const int estado = partida.ReferenciaUnidad().Get(unidad);
  if (estado == pt::kEmptyReference || estado == pt::kNoSuchObject) return nullptr;
  partida.Comprobar(estado);
  return unidad;
}

}  // namespace

// Items are gathered at full weight. Each one with a unit adds its consumption to the current
// process. The quantity is Cantidad1 or Cantidad2 times factor; for example, Cantidad2 4 with
// factor 0.5 gives 2.
void Presupuesto::CalcularConsumos(PtObjectSet& consumos, double factor, bool cantidad1) {
  {
    AcumulacionPartidas acumulacion(GetBase());
    AcumularConsumos(acumulacion, 1.0, 1.0, 1.0);
    const int proceso = ObtenerProcesoActual(GetBase());
    for (int i = 0; i < acumulacion.Numero(); ++i) {
      Retenido<PartidaPrecio> partida(acumulacion.Obtener(i));
      if (!partida) continue;
      Retenido<UnidadDeObra> unidad(UnidadDe(*partida));
      if (!unidad) continue;
      Dinero precio;
      unidad->ObtenerPrecio(precio, 2);
      const double cantidad = (cantidad1 ? partida->Cantidad1() : partida->Cantidad2()) * factor;
      unidad->AnadirConsumoProceso(proceso, consumos, cantidad, nullptr);
    }
    acumulacion.Descartar();
  }
  AcumularImportesConsumos(*this, consumos);
}

// Amounts are added to the six categories, which the caller supplies; nothing here clears them.
void Presupuesto::DesglosarConceptosAsociados(Dinero (&categorias)[6]) {
  AcumulacionPartidas acumulacion(GetBase());
  AcumularConsumos(acumulacion, 1.0, 1.0, 1.0);
  for (int i = 0; i < acumulacion.Numero(); ++i) {
    Retenido<PartidaPrecio> partida(acumulacion.Obtener(i));
    if (!partida) continue;
    Retenido<UnidadDeObra> unidad(UnidadDe(*partida));
    if (!unidad) continue;
    const double q = partida->Cantidad1();
    ConceptoAsociadoIndirectLSet lista(GetBase());
    try {
      unidad->CalcularConceptosAsociados(lista, 1.0, true, false, false);
    } catch (const error_datos&) {
      // The breakdown obtained so far stands.
    }
    Dinero partes[5];
    bool hayPartes = false;
    // Only a list of exactly five concepts is split by category, each amount times Cantidad1.
    if (lista.GetNum() == 5) {
      for (int k = 0; k < 5; ++k) {
        partes[k] = ImporteCategoria(lista, k).Producto(q);
        hayPartes = hayPartes || partes[k].Valor() != 0.0;
      }
    }
    // A unit with no nonzero part but a nonzero quantity goes whole into category 5. For example,
    // price 10 and quantity 3 add 30 there. A zero quantity adds only zero parts.
    if (!hayPartes && q != 0.0) {
      categorias[5].Sumar(unidad->ObtenerPrecio().Producto(q));
    } else {
      for (int k = 0; k < 5; ++k) categorias[k].Sumar(partes[k]);
    }
  }
  acumulacion.Descartar();
}

// Chapters' percentage items are merged into one new item. The first found sets the percentage and
// the base. A later one with a different code switches the percentage to the sum of percentages,
// and each later base is added. Without any, null is returned.
PartidaPorcentaje* Presupuesto::PorcentajeDelPresupuesto() {
  Retenido<PartidaPorcentaje> nueva;
  CapituloPresupuestoOnDemandLSet& capitulos = Capitulos();
  for (int i = 0; i < capitulos.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarSiExiste<CapituloPresupuesto>(*this, capitulos, i));
    if (!capitulo) continue;
    Retenido<PartidaPorcentaje> suya(capitulo->PorcentajeDelCapitulo());
    if (!suya) continue;
    if (!nueva) {
      nueva.Recibir() = new PartidaPorcentaje(this);
      Retenido<Porcentaje> porcentaje(suya->Porcentaje());
      nueva->PonerPorcentaje(porcentaje.get());
      nueva->PonerImporteBase(suya->ImporteBase());
      continue;
    }
    if (suya->ObtenerCodigo() != nueva->ObtenerCodigo()) {
      Retenido<Porcentaje> suma(PorcentajeSumaPorcentajes(GetBase()));
      nueva->PonerPorcentaje(suma.get());
    }
    Dinero base = nueva->ImporteBase();
    // Later chapters add their base as BaseDePorcentaje computes it, rather than the item's own
    // ImporteBase.
    base.Sumar(capitulo->BaseDePorcentaje(suya.get()));
    nueva->PonerImporteBase(base);
  }
  return nueva.Liberar();
}
