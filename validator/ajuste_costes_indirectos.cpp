// The indirect costs of the file's ~K record applied to the working budget's units: every unit's
// price computed again, the indirect costs of the compound units that price budget items
// separated, and the file's prices raised by the indirect-costs factor wherever the recalculated
// price carries it.
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "core/redondeo.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/objectdb/base.h"
#include "validator/ejecucion_validacion.h"
#include "works/obra_gbd.h"

namespace {

// The bank's calculation mode while the indirect costs are applied.
constexpr int kModoCalculoCostesIndirectos = 4;

}  // namespace

void EjecucionValidacion::AjustarCostesIndirectos(Banco& banco) {
  banco.AsignarVariante(kModoCalculoCostesIndirectos);
  ComprobarEstadoBase(banco.Store(0));
  Retenido<Porcentaje> costes(BuscarPorcentaje(PtString("%CI")));
  if (!costes) return;  // nothing to raise the prices by
  const double factor = RedondearDecimales(costes->ValorActual() / 100.0 + 1.0, costes->Decimales() + 2);
  const int decimalesUnidad = banco.ObtenerDecimales().DecimalesDUO();
  PtBase* base = baseLocal_->ObtenerBase();

  // The units that are not compound elements first, then those that are, each sweep in code order.
  for (const bool compuestas : {false, true}) {
    for (const std::string& codigo : CodigosUnidades()) {
      Retenido<UnidadDeObra> unidad(BuscarUnidad(PtString(codigo)));
      if (!unidad || (unidad->EsElementoCompuesto() != 0) != compuestas) continue;
      Dinero calculado;
      unidad->CalcularPrecio(calculado, 0, 0, 2);
      const Dinero nuevo = unidad->PrecioActualGuardado();

      int partidas = 0;
      bool envuelta = false;
      if (compuestas) {
        PtOnDemandSet usos(base);
        unidad->BuscarPartidas(usos);
        partidas = usos.GetNum();
        if (partidas > 0) {
          const PtString antes = unidad->ObtenerCodigo();
          unidad->SepararCostesIndirectos(costes.get());
          // The separation wraps the unit in a new one of its code: the index follows both.
          const PtString despues = unidad->ObtenerCodigo();
          if (!(despues == antes)) {
            RegistrarUnidad(despues.Narrow(), unidad.get());
            Retenido<UnidadDeObra> nueva(banco.BuscarUnidadDeObraPorCodigo(PtString(codigo)));
            if (nueva) {
              RegistrarUnidad(codigo, nueva.get());
              unidad = std::move(nueva);
              envuelta = true;
            }
          }
          // The wrapper's "%CI" line goes (it prices its items with the factor instead); a unit
          // that carries a "%CI" line of its own is not wrapped, and keeps it.
          if (envuelta) unidad->QuitarCostesIndirectos();
        }
      }
      // A unit that only other units use is stated as a direct cost, as its lines price it: the
      // indirect costs go on the units that price items, not on both.
      if (compuestas && partidas == 0) continue;
      const bool sinDescomposicion = unidad->SinDescomposicion();
      const bool lineaPropia = unidad->LineaCostesIndirectos();
      // Whether the recalculated price that the unit's rows show carries the factor: a unit with a
      // "%CI" line of its own carries that line alone; every other unit that prices items (a
      // compound one through the unit that now wraps it) carries the factor on its direct cost.
      const bool conCostes = sinDescomposicion || (!lineaPropia && (!compuestas || envuelta));
      const int posicion = conceptos_.Buscar(codigo);
      if (posicion == ListaConceptosFiebdc::kNoEncontrado) continue;
      ConceptoFiebdc& concepto = conceptos_[posicion];
      if (!sinDescomposicion && concepto.Lineas().Numero() == 0) continue;
      if (partidas > 0) {
        unidad->AsignarPrecioGuardado(0, Precio(nuevo));
        ComprobarEstadoBase(unidad->Store(0));
      }
      // Rounded to the unit's price decimals before the factor, as the budgets' own totals and the
      // recalculated side carry it. The file's side carries the factor exactly where the
      // recalculated side does, whether or not the unit's price moved: a stated price that its
      // lines miss by less than the factor's rounding is still told apart.
      const double directo = RedondearDecimales(concepto.PrecioFichero(), unidad->DecimalesPrecio());
      const double conFactor = RedondearDecimales(factor * directo, decimalesUnidad);
      if (conCostes) {
        concepto.PonerPrecioFichero(conFactor);
      } else if (lineaPropia) {
        // The unit's own price is its lines' alone, and so is its file's; the budget's chapters
        // add the indirect costs of ~K to every item, so its items read the stated price raised.
        concepto.PonerPrecioCalculado(conFactor);
      }
      if (sinDescomposicion) {
        const int decimales = unidad->DecimalesPrecio();
        unidad->AsignarPrecioGuardado(0,
                                      Precio(Dinero(RedondearDecimales(concepto.PrecioFichero(), decimales),
                                                    static_cast<uint8_t>(decimales))));
        ComprobarEstadoBase(unidad->Store(0));
      }
    }
  }
}
