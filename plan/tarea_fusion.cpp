// Tarea: taking over the budget references of other activities, when a chapter becomes one
// activity and when an activity that takes no time merges into another.
#include <cstdint>

#include "bank/identidad_objeto.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/tarea.h"
#include "works/obras.h"

namespace {

// The identity of the budget item a measurement measures; 0 when it is no measurement or its item
// is gone.
uint64_t PartidaMedida(Turno* objeto) {
  auto* medicion = dynamic_cast<Medicion*>(objeto);
  if (!medicion) return 0;
  const Retenido<Partida> partida(medicion->Partida());
  return IdentidadObjeto(partida.get());
}

}  // namespace

void Tarea::AbsorberTareas(TareaOnDemandLSet& tareas) {
  for (int i = tareas.GetNum() - 1; i >= 0; --i) {
    Tarea* cargada = nullptr;
    if (tareas.Get(cargada, i) < 0 || !cargada) continue;
    const Retenido<Tarea> otra(cargada);
    if (otra.get() == this) continue;
    RecibirPartidas(*otra);
    const Retenido<CapituloActividades> capitulo(otra->ObtenerCapitulo());
    if (capitulo) {
      capitulo->QuitarTarea(otra.get());
      Comprobar(capitulo->Store(0));
    }
    Comprobar(otra->Delete(1));
  }
}

void Tarea::RecibirPartidas(Tarea& origen) {
  if (&origen == this) return;
  for (int k = origen.partidas_.GetNum() - 1; k >= 0; --k) {
    const Retenido<Turno> partida(origen.Entrada(origen.partidas_, k));
    if (!partida || partidas_.Find(partida.get()) == 0) continue;
    Comprobar(partidas_.Append(partida.get()));
    const float factor = origen.ObtenerFactorPartida(partida.get());
    if (factor != 1.0F) AsignarFactorPartida(partida.get(), factor);
    if (GetBase()) Comprobar(Store(0));
  }
}

double Tarea::RecibirMediciones(Tarea& origen) {
  if (&origen == this) return 0.0;
  if (ModoPorPartidas() && origen.ModoPorPartidas()) {
    RecibirMedicionesDePartidas(origen, false);
    RecibirMedicionesDePartidas(origen, true);
    for (int k = 0; k < origen.unidades_.GetNum(); ++k) {
      const Retenido<Turno> unidad(origen.Entrada(origen.unidades_, k));
      if (unidad && unidades_.Find(unidad.get()) != 0) Comprobar(unidades_.Append(unidad.get()));
    }
    return 0.0;
  }
  if (ModoPorPartidas() || origen.ModoPorPartidas()) return 0.0;
  double primera = 0.0;
  for (int k = 0; k < origen.mediciones_.GetNum(); ++k) {
    const Retenido<Turno> medicion(origen.Entrada(origen.mediciones_, k));
    auto* m = dynamic_cast<Medicion*>(medicion.get());
    if (!m) continue;
    const Retenido<Turno> unidad(k < origen.unidades_.GetNum() ? origen.Entrada(origen.unidades_, k)
                                                               : nullptr);
    double recibido = m->Total();
    if (mediciones_.Find(m) == 0) {
      // Already one of ours: its quantity is here.
    } else if (unidad && unidades_.Find(unidad.get()) == 0 &&
               unidades_.GetCurrentPosition() < mediciones_.GetNum()) {
      const int j = unidades_.GetCurrentPosition();
      SumarATotalMedicion(j, m->Total());
      recibido = TotalMedicion(j);
    } else {
      Comprobar(mediciones_.Append(m));
      if (unidad && unidades_.Find(unidad.get()) != 0) Comprobar(unidades_.Append(unidad.get()));
    }
    if (k == 0) primera = recibido;
  }
  return primera;
}

void Tarea::RecibirMedicionesDePartidas(Tarea& origen, bool segunda) {
  TurnoOnDemandLSet& nuestras = segunda ? mediciones2_ : mediciones_;
  TurnoOnDemandLSet& suyas = segunda ? origen.mediciones2_ : origen.mediciones_;
  const auto mide = [segunda](Tarea& tarea, Turno* partida) {
    return segunda ? tarea.PartidaConMediciones2(partida) : tarea.PartidaConMediciones(partida);
  };
  // Each of its measurements, unless this activity lists that item and covers all of it.
  for (int k = 0; k < suyas.GetNum(); ++k) {
    const Retenido<Turno> medicion(origen.Entrada(suyas, k));
    auto* m = dynamic_cast<Medicion*>(medicion.get());
    if (!m || nuestras.Find(m) == 0) continue;
    const Retenido<Partida> partida(m->Partida());
    if (partida && partidas_.Find(partida.get()) == 0 && !mide(*this, partida.get())) continue;
    Comprobar(nuestras.Append(m));
  }
  // An item it covers all of, which this activity covers by measurements: now covered all of.
  for (int k = 0; k < origen.partidas_.GetNum(); ++k) {
    const Retenido<Turno> partida(origen.Entrada(origen.partidas_, k));
    if (!partida || partidas_.Find(partida.get()) != 0 || mide(origen, partida.get())) continue;
    const uint64_t identidad = IdentidadObjeto(partida.get());
    for (int i = nuestras.GetNum() - 1; i >= 0; --i) {
      const Retenido<Turno> nuestra(Entrada(nuestras, i));
      if (!nuestra || PartidaMedida(nuestra.get()) != identidad) continue;
      Comprobar(nuestras.Seek(i));
      Comprobar(nuestras.Delete());
    }
  }
}
