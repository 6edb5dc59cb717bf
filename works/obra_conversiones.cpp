// Obra: the whole-database reshaping passes: nested chapters converted into sub-budgets or units,
// chapter items sorted, measurement dimensions swapped, indirect costs separated and measurement
// references resolved into numbers.
#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// Runs the action on every object of the class in the database, in its order, each released after.
template <class T, class Accion>
void ParaCada(PtBase* base, Accion accion) {
  PtAllSetOf<T> extension(base);
  for (int i = 0; i < extension.GetNum(); ++i) {
    Retenido<T> objeto;
    if (extension.Get(objeto.Recibir(), i, 0) < 0) continue;
    accion(*objeto);
  }
}

}  // namespace

void Obra::ConvertirCapitulos(bool enUnidades) {
  PtBase* base = GetBase();
  if (!base) return;
  PtTransaction grupo(base);
  PtAllSetOf<CapituloPresupuesto> capitulos(base);
  // After each conversion the scan starts again from the first chapter; it ends with a pass that
  // converts nothing.
  for (bool convertido = true; convertido;) {
    convertido = false;
    for (int i = 0; i < capitulos.GetNum() && !convertido; ++i) {
      Retenido<CapituloPresupuesto> capitulo;
      if (capitulos.Get(capitulo.Recibir(), i, 0) < 0) continue;
      Retenido<CapituloPresupuesto> padre(capitulo->BuscarCapituloPadre());
      if (!padre || !padre->TieneSubcapitulosYPartidas()) continue;
      padre.Soltar();
      if (enUnidades)
        capitulo->ConvertirEnUnidad();
      else
        capitulo->ConvertirEnPresupuesto();
      convertido = true;
    }
  }
  Comprobar(grupo.Commit());
}

void Obra::ConvertirCapitulosEnSubpresupuestos() { ConvertirCapitulos(false); }

void Obra::ConvertirCapitulosEnUnidades() { ConvertirCapitulos(true); }

void Obra::OrdenarPartidasCapitulos() {
  ParaCada<CapituloPresupuesto>(GetBase(), [](CapituloPresupuesto& capitulo) {
    capitulo.OrdenarPartidas();
    capitulo.Comprobar(capitulo.Store(0));
  });
}

void Obra::IntercambiarDimensionesMediciones() {
  ParaCada<Medicion>(GetBase(), [](Medicion& medicion) {
    if (medicion.Tipo() != 1) return;
    LineaMedicionOnDemandLSet& lineas = medicion.Lineas();
    for (int i = 0; i < lineas.GetNum(); ++i) {
      Retenido<LineaMedicion> linea;
      const int estado = lineas.Get(linea.Recibir(), i, 0);
      if (estado == pt::kNoSuchObject) continue;
      medicion.Comprobar(estado);
      const double latitud = linea->Valor(2);
      const double altura = linea->Valor(3);
      linea->PonerValor(altura, 2, 3);
      linea->PonerValor(latitud, 3, 3);
      linea->Comprobar(linea->Store(0));
    }
  });
}

void Obra::SepararCostesIndirectosUnidades() {
  PtBase* base = GetBase();
  Retenido<Banco> banco(ObtenerBanco(base));
  if (!banco) return;
  Retenido<Porcentaje> costesIndirectos(banco->BuscarPorcentajePorCodigo(PtString("%CI")));
  // Without "%CI" there is nothing to separate (a line of no percentage would be left otherwise).
  if (!costesIndirectos) return;
  ParaCada<UnidadDeObra>(
      base, [&](UnidadDeObra& unidad) { unidad.SepararCostesIndirectos(costesIndirectos.get()); });
}

void Obra::ResolverReferenciasMediciones() {
  ParaCada<Medicion>(GetBase(), [](Medicion& medicion) {
    Retenido<Medicion> origen(medicion.Origen());
    if (!origen) return;
    origen.Soltar();
    medicion.ResolverOrigen();
  });
}
