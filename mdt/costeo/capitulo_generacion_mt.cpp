// A chapter of activities builds groups of earthworks activities from the movement records of a text
// model: one excavation and one placing activity per layer of material moved.
#include <cstddef>
#include <vector>

#include "core/conversion_entera.h"
#include "mdt/costeo/actividades_generadas.h"
#include "mdt/costeo/actividades_movimiento.h"
#include "mdt/modelo_texto.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/tarea.h"

namespace {

// What differs between the generation by volume and by count.
struct FormaGeneracion {
  // Marks the records of group g of G and answers the list they are in.
  std::vector<MovimientoMT>& (*marcar)(ModeloTextoMT& modelo, int grupos, int grupo);
  GuardadoActividad guardado;  // how a kept activity is stored
  int profundidadDestino;      // store of the target after each layer
  int profundidadCapitulo;     // store of the chapter after each layer
};

std::vector<MovimientoMT>& MarcarPorVolumen(ModeloTextoMT& modelo, int grupos, int grupo) {
  modelo.AsignarPeriodo(grupos, grupo);
  return modelo.GetMovimientos();
}

std::vector<MovimientoMT>& MarcarPorNumero(ModeloTextoMT& modelo, int grupos, int grupo) {
  modelo.MarcarPeriodo(grupos, grupo);
  return modelo.GetMovimientosPeriodo();
}

constexpr FormaGeneracion kPorVolumen{&MarcarPorVolumen, {1, true}, 1, 1};
constexpr FormaGeneracion kPorNumero{&MarcarPorNumero, {3, false}, 3, 2};

// The two activities of one layer, filled and kept in `destino` or thrown away.
void GenerarCapa(CapaMT& capa, CapituloActividades& capitulo, CapituloActividades& destino,
                 const FormaGeneracion& forma) {
  PtBase* base = capitulo.GetBase();
  const Retenido<Tarea> excavacion(NuevaActividadSinDuracion(base));
  const Retenido<Tarea> colocacion(NuevaActividadSinDuracion(base));
  GenerarActividadesMovimientoMT(capa, excavacion.get(), colocacion.get(), true);
  ConservarActividad(*excavacion, destino, forma.guardado);
  ConservarActividad(*colocacion, destino, forma.guardado);
  destino.Comprobar(destino.Store(forma.profundidadDestino));
  capitulo.Comprobar(capitulo.Store(forma.profundidadCapitulo));
}

void Generar(CapituloActividades& capitulo, ModeloTextoMT& modelo, unsigned grupos,
             const FormaGeneracion& forma) {
  if (grupos == 0) return;
  const int total = ConvertirEntero<int>(grupos);
  for (int g = 0; g < total; ++g) {
    const std::vector<MovimientoMT>& movimientos = forma.marcar(modelo, total, g);
    Retenido<CapituloActividades> grupo;
    if (total >= 2) {
      const PtString numero = PtString(g + 1) + PtString(".");
      grupo = Retenido<CapituloActividades>(NuevoCapituloActividades(
          capitulo.GetBase(), capitulo.ObtenerTitulo() + PtString(" grupo ") + numero,
          capitulo.ObtenerCodigo() + numero));
      capitulo.AnadirSubcapitulo(grupo.get());
      capitulo.Comprobar(capitulo.Store(3));
    }
    CapituloActividades& destino = grupo ? *grupo : capitulo;
    for (std::size_t i = 0; i < movimientos.size(); ++i) {
      if (movimientos[i].ObtenerPeriodo() != g) continue;
      // A copy of the record, whose layers designate the copy; each layer is copied again.
      MovimientoMT registro = movimientos[i];
      for (const CapaMT& original : registro.GetCapas()) {
        CapaMT capa = original;
        capa.SetMovimiento(&registro);
        if (!(capa.VolumenAjustado() > 0.0)) continue;
        GenerarCapa(capa, capitulo, destino, forma);
      }
    }
    destino.NumerarTareas();
    destino.EncadenarTareas();
    destino.EnlazarTareasSinPredecesora();
  }
}

}  // namespace

void CapituloActividades::GenerarDesdeMdt(ModeloTextoMT& modelo, unsigned grupos) {
  Generar(*this, modelo, grupos, kPorVolumen);
}

void CapituloActividades::GenerarDesdeMdtVariante(ModeloTextoMT& modelo, unsigned grupos) {
  Generar(*this, modelo, grupos, kPorNumero);
}
