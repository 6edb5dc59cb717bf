// The indirect costs of the file's ~K record applied to the working budget's units: every unit's
// price computed again, the indirect costs of the compound units that price budget items
// separated, and the file's prices raised by the indirect-costs factor where the unit's own
// price did not already carry them.
#include <string>
#include <unordered_map>
#include <vector>

#include "bank/acceso_banco.h"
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
// Price columns per process in a unit's list of stored prices.
constexpr int kColumnasPrecio = 3;

}  // namespace

std::unordered_map<std::string, Dinero> EjecucionValidacion::PreciosGuardadosUnidades() {
  // Read as stored: every process of the working database is marked, so the unit's own reading
  // would compute the price first (and, under the adjustment's mode, with the indirect costs).
  PtBase* base = baseLocal_->ObtenerBase();
  const int k = (ObtenerProcesoActual(base) - 1) * kColumnasPrecio + ObtenerPrecioActual(base) - 1;
  std::unordered_map<std::string, Dinero> precios;
  precios.reserve(unidades_.Numero());
  unidades_.ParaCada([&](const std::string& codigo, PtObject* objeto) {
    if (auto* unidad = dynamic_cast<UnidadDeObra*>(objeto))
      precios.emplace(codigo, unidad->PrecioGuardado(k).Importe());
  });
  return precios;
}

void EjecucionValidacion::AjustarCostesIndirectos(Banco& banco) {
  // A unit's old price is the one it had before the adjustment, whatever the units priced before
  // it in the sweeps (and their users) stored since.
  const std::unordered_map<std::string, Dinero> anteriores = PreciosGuardadosUnidades();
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
      const auto guardado = anteriores.find(codigo);
      const Dinero anterior =
          guardado != anteriores.end() ? guardado->second : unidad->PrecioActualGuardado();
      Dinero calculado;
      unidad->CalcularPrecio(calculado, 0, 0, 2);
      const Dinero nuevo = unidad->PrecioActualGuardado();

      int partidas = 0;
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
            }
          }
          unidad->QuitarCostesIndirectos();
        }
      }
      // A unit that only other units use is stated as a direct cost, as its lines price it: the
      // indirect costs go on the units that price items, not on both.
      if (compuestas && partidas == 0) continue;
      const bool sinDescomposicion = unidad->SinDescomposicion();
      if (!((anterior.Distinto(nuevo) && !unidad->LineaCostesIndirectos()) || sinDescomposicion)) continue;
      const int posicion = conceptos_.Buscar(codigo);
      if (posicion == ListaConceptosFiebdc::kNoEncontrado) continue;
      ConceptoFiebdc& concepto = conceptos_[posicion];
      if (!sinDescomposicion && concepto.Lineas().Numero() == 0) continue;
      if (partidas > 0) {
        concepto.PonerPrecioCalculado(concepto.PrecioFichero());
        unidad->AsignarPrecioGuardado(0, Precio(nuevo));
        ComprobarEstadoBase(unidad->Store(0));
      }
      // Rounded to the unit's price decimals before the factor, as the budgets' own totals and the
      // recalculated side carry it.
      const double directo = RedondearDecimales(concepto.PrecioFichero(), unidad->DecimalesPrecio());
      concepto.PonerPrecioFichero(RedondearDecimales(factor * directo, decimalesUnidad));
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
