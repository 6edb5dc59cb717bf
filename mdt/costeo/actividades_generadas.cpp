// Making, keeping and throwing away the activities the earthworks costing fills.
#include "mdt/costeo/actividades_generadas.h"

#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/simbolo.h"
#include "plan/tarea.h"

Tarea* NuevaActividadSinDuracion(PtBase* base) {
  // Retenido holds the new activity while it is set up, and Liberar at the end passes that hold to
  // the caller.
  Retenido<Tarea> tarea(new Tarea());
  // A duration of -1 marks the activity as unfilled; ConservarActividad later keeps only an
  // activity whose duration is above -1.
  tarea->AsignarDuracion(-1.0F);
  tarea->Comprobar(tarea->Assign(base));
  return tarea.Liberar();
}

bool ConservarActividad(Tarea& tarea, CapituloActividades& destino, GuardadoActividad guardado) {
  // The negated comparison also sends a NaN duration down the delete branch.
  if (!(tarea.ObtenerDuracion() > -1.0F)) {
    // Never stored: the delete gives no activity back to any list.
    tarea.Delete(1);
    return false;
  }
  // The activity is appended to the chapter before it is stored.
  destino.AnadirTarea(&tarea);
  tarea.Comprobar(tarea.Store(guardado.profundidad));
  if (guardado.guardarSimbolo) {
    // The symbol is stored only when it is requested and the activity has one; without a symbol,
    // nothing more is stored.
    if (Simbolo* simbolo = tarea.ObtenerSimbolo()) tarea.Comprobar(simbolo->Store(3));
  }
  return true;
}

CapituloActividades* NuevoCapituloActividades(PtBase* base, const PtString& titulo, const PtString& codigo) {
  Retenido<CapituloActividades> capitulo(NuevoEnBase<CapituloActividades>(base));
  // The title and code are set before the depth-0 store, so the stored chapter already carries
  // them.
  capitulo->AsignarTitulo(titulo);
  capitulo->AsignarCodigo(codigo);
  capitulo->Comprobar(capitulo->Store(0));
  return capitulo.Liberar();
}
