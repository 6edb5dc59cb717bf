// The indirect costs of the file's ~K record applied to the working budget's units: every unit's
// price computed again, the indirect costs of the compound units that price budget items
// separated, and the file's prices raised by the indirect-costs factor where the unit's own
// price did not already carry them.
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
#include "validator/validar_fiebdc.h"
#include "works/obra_gbd.h"

namespace {

// The bank's calculation mode while the indirect costs are applied.
constexpr int kModoCalculoCostesIndirectos = 4;

}  // namespace

void ValidarFiebdc::AjustarCostesIndirectos(Banco& banco) {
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
      const Dinero anterior = unidad->PrecioActualGuardado();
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
      concepto.PonerPrecioFichero(RedondearDecimales(factor * concepto.PrecioFichero(), decimalesUnidad));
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
