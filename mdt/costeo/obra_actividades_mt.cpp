// The work adds to its plan a chapter of earthworks activities built from a text model file or from
// an earthworks project file.
#include <string>

#include "mdt/archivo_proyecto.h"
#include "mdt/costeo/actividades_generadas.h"
#include "mdt/costeo/actividades_movimiento.h"
#include "mdt/modelo_texto.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/tarea.h"
#include "works/obra.h"

namespace {

// The first plan of the database, held; none when the database has no plan.
Retenido<Plan> PrimerPlan(PtBase* base) {
  Retenido<Plan> plan;
  PlanAllSet planes(base);
  if (planes.GetNum() == 0 || planes.Get(plan.Recibir(), 0) < 0) plan.Soltar();
  return plan;
}

// A number of groups given as an int: none when it is not positive.
unsigned GruposDe(int grupos) { return grupos > 0 ? static_cast<unsigned>(grupos) : 0U; }

// Whether the routed movement goes into period `periodo` (from 0) of `periodos`: the movements the
// split marked with it, and in the last period those that no share took (beyond the total cut).
bool EnPeriodo(const mdt::Movimiento& movimiento, int periodo, int periodos) {
  const int suyo = movimiento.GetPeriodo();
  return suyo == periodo || (periodo == periodos - 1 && (suyo < 0 || suyo >= periodos));
}

}  // namespace

void Obra::GenerarActividadesModeloMT(const PtString& fichero, const PtString& titulo, const PtString& codigo,
                                      int modo) {
  const std::string nombre = PtStringATexto(fichero);
  if (nombre.empty()) return;
  PtBase* base = GetBase();
  const Retenido<Plan> plan = PrimerPlan(base);
  if (!plan) return;
  Comprobar(plan->Store(0));
  ModeloTextoMT modelo;
  modelo.LeerFichero(nombre);
  const Retenido<CapituloActividades> capitulo(NuevoCapituloActividades(base, titulo, codigo));
  plan->AnadirCapitulo(capitulo.get());
  Comprobar(plan->Store(0));
  capitulo->GenerarDesdeMdt(modelo, GruposDe(modo));
  plan->CalcularDuracion();
  plan->EnlazarCapitulos();
}

void Obra::GenerarActividadesModeloMTVariante(const PtString& fichero, const PtString& titulo,
                                              const PtString& codigo, int variante, double longitud) {
  const std::string nombre = PtStringATexto(fichero);
  if (nombre.empty()) return;
  ModeloTextoMT modelo;
  modelo.LeerFichero(nombre);
  modelo.CrearPeriodosPorEstacion(longitud);
  PtBase* base = GetBase();
  const Retenido<Plan> plan = PrimerPlan(base);
  if (!plan) return;
  Comprobar(plan->Store(0));
  const Retenido<CapituloActividades> capitulo(NuevoCapituloActividades(base, titulo, codigo));
  plan->AnadirCapitulo(capitulo.get());
  Comprobar(plan->Store(0));
  capitulo->GenerarDesdeMdtVariante(modelo, GruposDe(variante));
  plan->CalcularDuracion();
}

void Obra::GenerarActividadesProyecto(const PtString& fichero, const PtString& titulo, const PtString& codigo,
                                      int periodos) {
  const std::string nombre = PtStringATexto(fichero);
  if (nombre.empty()) return;
  PtBase* base = GetBase();
  const Retenido<Plan> plan = PrimerPlan(base);
  if (!plan) return;
  Comprobar(plan->Store(0));
  mdt::Proyecto proyecto;
  CargarProyecto(proyecto, nombre, true);
  const Retenido<CapituloActividades> principal(NuevoCapituloActividades(base, titulo, codigo));
  plan->AnadirCapitulo(principal.get());
  Comprobar(plan->Store(0));
  for (int k = 1; k <= periodos; ++k) {
    proyecto.AsignarPeriodoMovimientos(periodos, k - 1);
    mdt::Proyecto::Movimientos conRuta;
    proyecto.ListarMovimientosConRuta(conRuta);
    // With several periods each one's activities go into its own group chapter, made first.
    Retenido<CapituloActividades> grupo;
    if (periodos > 1) {
      const PtString numero = PtString(k) + PtString(".");
      grupo = Retenido<CapituloActividades>(NuevoCapituloActividades(
          base, ObtenerTitulo() + PtString(" grupo ") + numero, ObtenerCodigo() + numero));
      principal->AnadirSubcapitulo(grupo.get());
      Comprobar(principal->Store(3));
    }
    CapituloActividades& destino = grupo ? *grupo : *principal;
    for (const auto& movimiento : conRuta) {
      if (!movimiento || !EnPeriodo(*movimiento, k - 1, periodos)) continue;
      const Retenido<Tarea> excavacion(NuevaActividadSinDuracion(base));
      const Retenido<Tarea> colocacion(NuevaActividadSinDuracion(base));
      GenerarIntegracionMovimiento(*movimiento, excavacion.get(), colocacion.get(), true);
      ConservarActividad(*excavacion, destino, {1, false});
      ConservarActividad(*colocacion, destino, {1, true});
    }
    if (grupo) Comprobar(grupo->Store(1));
    Comprobar(principal->Store(1));
    Comprobar(Store(1));
    destino.NumerarTareas();
    destino.EncadenarTareas();
    destino.EnlazarTareasSinPredecesora();
  }
  plan->CalcularDuracion();
  plan->EnlazarCapitulos();
}
