// CapituloPresupuesto: what the chapter consumes - its items accumulated per unit of work, the
// decomposition lines of those units, the quantities of one element or unit, and the breakdown of
// its amount into categories.
#include <algorithm>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/categorias_desglose.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/excepciones.h"
#include "persistence/retenido.h"
#include "works/acumulacion_partidas.h"
#include "works/consumos_acumulados.h"
#include "works/obras.h"
#include "works/recorrido_importes.h"

namespace {

// A consumption set made for one question, whose lines go when it does.
struct ConsumosTemporales {
  // The destructor releases the set's lines through Proceso, so every question answered here
  // leaves no lines behind.
  ConsumoOnDemandLSet lineas;
  explicit ConsumosTemporales(PtBase* base) : lineas(base) {}
  // No copies, so the lines are released exactly once.
  ConsumosTemporales(const ConsumosTemporales&) = delete;
  ConsumosTemporales& operator=(const ConsumosTemporales&) = delete;
  ~ConsumosTemporales() { Proceso::LiberarConsumos(lineas); }
};

}  // namespace

// When the database's bank decimals are marked modified, the weights are first multiplied by this
// chapter's factor_. Sub-chapters receive the multiplied weights, so factors compound down the
// tree. Example: with the mark set, factor_ 2 here and 3 in a sub-chapter turn weight 1 into 6 for
// the sub-chapter's items.
void CapituloPresupuesto::AcumularPartidas(AcumulacionPartidas& acumulacion, double k1, double k2,
                                           double k3) {
  CaminoRecorrido::Paso paso(CaminoDeRecorridos(), *this, kCicloCapitulo);
  if (DecimalesBancoModificados(GetBase()) != 0) {
    k1 *= factor_;
    k2 *= factor_;
    k3 *= factor_;
  }
  // All three weights zero skips this whole subtree.
  if (k1 == 0.0 && k2 == 0.0 && k3 == 0.0) return;
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    // Entries that no longer load are skipped.
    Retenido<Partida> partida(CargarSiExiste<Partida>(*this, partidas_, i));
    if (partida) partida->AcumularEnLista(acumulacion, k1, k2, k3);
  }
  for (int i = 0; i < subcapitulos_.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarSiExiste<CapituloPresupuesto>(*this, subcapitulos_, i));
    if (capitulo) capitulo->AcumularPartidas(acumulacion, k1, k2, k3);
  }
}

namespace {

// The chapter's items accumulated per unit with weights 1 into a set of its own; for each unit,
// its current alternative's lines added to the consumption set for the item's quantity.
template <class Anadir>
void AcumularConsumos(CapituloPresupuesto& capitulo, PtObjectSet& consumos, bool primera, Anadir anadir) {
  {
    // The accumulation lives only inside this block, and it is discarded before the consumption
    // amounts are summed.
    AcumulacionPartidas acumulacion(capitulo.GetBase());
    capitulo.AcumularPartidas(acumulacion, 1.0, 1.0, 1.0);
    const int proceso = ObtenerProcesoActual(capitulo.GetBase());
    for (int i = 0; i < acumulacion.Numero(); ++i) {
      Retenido<PartidaPrecio> partida(acumulacion.Obtener(i));
      if (!partida) continue;
      // The item's price concept is taken to be a UnidadDeObra.
      Retenido<UnidadDeObra> unidad(static_cast<UnidadDeObra*>(partida->ConceptoPrecio()));
      if (!unidad) continue;
      Dinero precio;
      unidad->ObtenerPrecio(precio, 1);
      // `primera` picks the item's first or second quantity.
      anadir(*unidad, proceso, primera ? partida->Cantidad1() : partida->Cantidad2());
    }
    acumulacion.Descartar();
  }
  AcumularImportesConsumos(capitulo, consumos);
}

}  // namespace

// Each unit's lines for the current process are scaled by quantity × multiplicador. Example:
// quantity 4 and multiplier 0.5 extract the lines for 2.
void CapituloPresupuesto::AcumularConsumosUnidades(PtObjectSet& consumos, double multiplicador,
                                                   bool primera) {
  AcumularConsumos(*this, consumos, primera, [&](UnidadDeObra& unidad, int proceso, double cantidad) {
    unidad.ExtraerConsumosProceso(proceso, consumos, cantidad * multiplicador, nullptr);
  });
}

void CapituloPresupuesto::AcumularConsumosElementos(PtObjectSet& consumos, double /*multiplicador*/,
                                                    bool primera) {
  // The elements' consumption takes the quantity as it is: the multiplier is not applied.
  AcumularConsumos(*this, consumos, primera, [&](UnidadDeObra& unidad, int proceso, double cantidad) {
    unidad.AnadirConsumoProceso(proceso, consumos, cantidad, nullptr);
  });
}

namespace {

// The yield summed over the lines of the set whose reference designates the object.
template <class Referencia>
double RendimientoDe(PtObjectSet& consumos, const PtObject* objeto, Referencia referencia) {
  // Entries that fail to read, or that are not Consumo lines, are skipped. Example: two lines for
  // the object with yields 2.5 and 1.5 give 4.0.
  double total = 0.0;
  for (int k = 0; k < consumos.GetNum(); ++k) {
    PtObject* leido = nullptr;
    if (consumos.Get(leido, k) < 0 || !leido) continue;
    Retenido<PtObject> retenido(leido);
    auto* linea = dynamic_cast<Consumo*>(leido);
    if (linea && referencia(*linea).Refers(objeto)) total += linea->Rendimiento();
  }
  return total;
}

}  // namespace

// Null gives 0. Otherwise the chapter's unit consumption goes into a set made for this call, which
// is released when it returns.
double CapituloPresupuesto::CantidadDeUnidadAuxiliar(UnidadDeObra* unidad, double multiplicador,
                                                     bool primera) {
  if (!unidad) return 0.0;
  ConsumosTemporales consumos(GetBase());
  AcumularConsumosUnidades(consumos.lineas, multiplicador, primera);
  return RendimientoDe(
      consumos.lineas, unidad, [](const Consumo& l) -> const auto& { return l.ReferenciaUnidad(); });
}

// Same as the unit case, but over the elements' consumption, in which the multiplier plays no
// part.
double CapituloPresupuesto::CantidadDeElemento(Elemento* elemento, double multiplicador, bool primera) {
  if (!elemento) return 0.0;
  ConsumosTemporales consumos(GetBase());
  AcumularConsumosElementos(consumos.lineas, multiplicador, primera);
  return RendimientoDe(
      consumos.lineas, elemento, [](const Consumo& l) -> const auto& { return l.ReferenciaElemento(); });
}

// Only the first quantity of each accumulated item that refers to the unit is summed, with the
// weights k1 to k3 applied during accumulation.
double CapituloPresupuesto::CantidadDeUnidad(UnidadDeObra* unidad, double k1, double k2, double k3) {
  if (!unidad) return 0.0;
  AcumulacionPartidas acumulacion(GetBase());
  AcumularPartidas(acumulacion, k1, k2, k3);
  double total = 0.0;
  for (int i = 0; i < acumulacion.Numero(); ++i) {
    Retenido<PartidaPrecio> partida(acumulacion.Obtener(i));
    if (partida && partida->ReferenciaUnidad().Refers(unidad)) total += partida->Cantidad1();
  }
  acumulacion.Descartar();
  return total;
}

// Adds into the caller's six categories, so the caller must start them at zero. Categories 0 to 4
// take the unit's five associated concepts times the quantity. Category 5 takes the whole price
// times the quantity of a unit without decomposition.
void CapituloPresupuesto::DesglosarImporte(Dinero categorias[6]) {
  AcumulacionPartidas acumulacion(GetBase());
  AcumularPartidas(acumulacion, 1.0, 1.0, 1.0);
  for (int i = 0; i < acumulacion.Numero(); ++i) {
    Retenido<PartidaPrecio> partida(acumulacion.Obtener(i));
    if (!partida) continue;
    Retenido<UnidadDeObra> unidad(static_cast<UnidadDeObra*>(partida->ConceptoPrecio()));
    if (!unidad) continue;
    const double q = partida->Cantidad1();
    Dinero parciales[5];
    {
      ConceptoAsociadoIndirectLSet lista(GetBase());
      // Destroys the category list on leaving the block, even when the calculation throws
      // something other than error_datos.
      struct Destruir {
        ConceptoAsociadoIndirectLSet& l;
        ~Destruir() { DestruirCategorias(l); }
      } destruir{lista};
      try {
        unidad->CalcularConceptosAsociados(lista, 1.0, false, false, false);
      } catch (
          const error_datos&) {  // NOLINT(bugprone-empty-catch): a unit that does not break down adds nothing
      }
      // Only a list of exactly five concepts is used; otherwise the partial amounts stay as
      // constructed.
      if (lista.GetNum() == 5)
        for (int k = 0; k < 5; ++k) parciales[k] = ImporteCategoria(lista, k).Producto(q);
    }
    // A zero quantity always goes to the five categories.
    if (unidad->SinDescomposicion() && q != 0.0) {
      categorias[5].Sumar(unidad->ObtenerPrecio().Producto(q));
    } else {
      for (int k = 0; k < 5; ++k) categorias[k].Sumar(parciales[k]);
    }
  }
  acumulacion.Descartar();
}
