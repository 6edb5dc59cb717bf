// Tarea: breaking an activity down into a chapter of one activity per budget item or per
// auxiliary unit of its item. The new activities execute together what the activity executed.
#include <cstdint>
#include <string>
#include <utility>

#include "bank/companeros_banco.h"
#include "bank/identidad_objeto.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/plan.h"
#include "plan/tarea.h"
#include "works/obras.h"

namespace {

// The chapter that replaces an activity broken down, and the chapter that held the activity.
struct Desglose {
  Retenido<CapituloActividades> capitulo;
  Retenido<CapituloActividades> padre;
};

// A new chapter of the activity's code titled with its summary, hung under the activity's chapter
// (on its plan for a loose activity); both stored.
Desglose AbrirDesglose(Tarea& tarea) {
  Desglose desglose;
  auto* nuevo = NuevoEnBaseComprobado<CapituloActividades>(tarea, tarea.GetBase());
  desglose.capitulo = Retenido<CapituloActividades>(nuevo);
  nuevo->AsignarCodigo(tarea.ObtenerCodigo());
  nuevo->AsignarTitulo(tarea.ObtenerResumen());
  tarea.Comprobar(nuevo->Store(0));
  desglose.padre = Retenido<CapituloActividades>(tarea.ObtenerCapitulo());
  Plan* p = nullptr;
  if (!desglose.padre) tarea.ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (desglose.padre) {
    desglose.padre->AnadirSubcapitulo(nuevo);
    tarea.Comprobar(desglose.padre->Store(0));
  } else if (plan) {
    plan->AnadirCapitulo(nuevo);
    tarea.Comprobar(plan->Store(0));
  }
  tarea.Comprobar(nuevo->Store(0));
  return desglose;
}

// A new activity of the chapter: the code after the activity's and the position, and the summary;
// stored. Held by the caller.
Tarea* NuevaDeDesglose(Tarea& tarea, int posicion, const PtString& resumen) {
  auto* nueva = NuevoEnBaseComprobado<Tarea>(tarea, tarea.GetBase());
  Retenido<Tarea> hecha(nueva);
  nueva->AsignarCodigo(tarea.ObtenerCodigo() + PtString("." + std::to_string(posicion)));
  nueva->AsignarResumen(resumen);
  return hecha.Liberar();
}

// The identity of the budget item a measurement measures; 0 when it is no measurement.
uint64_t PartidaMedida(Turno& objeto) {
  auto* medicion = dynamic_cast<Medicion*>(&objeto);
  if (!medicion) return 0;
  const Retenido<Partida> partida(medicion->Partida());
  return IdentidadObjeto(partida.get());
}

// Adds the stored activity to the new chapter; both stored.
void Colocar(Desglose& desglose, Tarea& nueva) {
  nueva.Comprobar(nueva.Store(0));
  desglose.capitulo->AnadirTarea(&nueva);
  nueva.Comprobar(nueva.Store(0));
  nueva.Comprobar(desglose.capitulo->Store(0));
}

// The unit of work that prices the item, held by the caller; null for another kind of item or
// without a unit.
UnidadDeObra* UnidadDe(Turno* partida) {
  auto* precio = dynamic_cast<PartidaPrecio*>(partida);
  if (!precio || precio->ReferenciaUnidad().IsInvalid()) return nullptr;
  Retenido<UnidadDeObra> unidad;
  if (precio->ReferenciaUnidad().Get(unidad.Recibir()) < 0) return nullptr;
  return unidad.Liberar();
}

}  // namespace

void Tarea::HeredarPartidas(Tarea& origen, Turno* partida) {
  const uint64_t sola = IdentidadObjeto(partida);
  for (int k = 0; k < origen.partidas_.GetNum(); ++k) {
    const Retenido<Turno> suya(origen.Entrada(origen.partidas_, k));
    if (!suya || (sola != 0 && IdentidadObjeto(suya.get()) != sola)) continue;
    AnadirPartida(suya.get());
    const float factor = origen.ObtenerFactorPartida(suya.get());
    if (factor != 1.0F) AsignarFactorPartida(suya.get(), factor);
  }
  for (auto [suyas, nuestras] :
       {std::pair{&origen.mediciones_, &mediciones_}, std::pair{&origen.mediciones2_, &mediciones2_}}) {
    for (int k = 0; k < suyas->GetNum(); ++k) {
      const Retenido<Turno> medicion(origen.Entrada(*suyas, k));
      if (!medicion || nuestras->Find(medicion.get()) == 0) continue;
      const uint64_t medida = PartidaMedida(*medicion);
      if (medida == 0 || (sola != 0 && medida != sola)) continue;
      Comprobar(nuestras->Append(medicion.get()));
    }
  }
}

void Tarea::DesglosarPorPartidas() {
  if (NumeroPartidas() <= 1 || !GetBase()) return;
  Desglose desglose = AbrirDesglose(*this);
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    const Retenido<Turno> objeto(Entrada(partidas_, i));
    auto* partida = dynamic_cast<Partida*>(objeto.get());
    if (!partida) continue;
    const Retenido<Tarea> tarea(NuevaDeDesglose(*this, i, partida->TextoConcepto()));
    tarea->HeredarPartidas(*this, partida);
    const Retenido<UnidadDeObra> unidad(UnidadDe(partida));
    if (unidad) {
      const int dias = CalcularDuracionUnidad(unidad.get(), partida->CantidadMedida(0), 1.0F, 1);
      if (dias > 0) tarea->AsignarDuracion(static_cast<float>(dias));
    }
    Colocar(desglose, *tarea);
  }
  Comprobar(Delete(1));
  if (desglose.padre) Comprobar(desglose.padre->Store(0));
}

void Tarea::DesglosarPorUnidades() {
  if (NumeroPartidas() == 0 || !GetBase()) return;
  const Retenido<Turno> primera(Entrada(partidas_, 0));
  auto* partida = dynamic_cast<Partida*>(primera.get());
  const Retenido<UnidadDeObra> unidad(UnidadDe(partida));
  if (!unidad) return;
  const Retenido<Proceso> proceso(unidad->ProcesoActual());
  if (!proceso) return;
  {
    PtOnDemandSet auxiliares(GetBase());
    proceso->ReunirUnidadesAuxiliares(auxiliares);
    if (auxiliares.GetNum() <= 1) return;
  }
  Desglose desglose = AbrirDesglose(*this);
  // The first new activity takes over everything the activity executes (its items and their
  // measurements): an item carried by every new activity would be counted once for each. The
  // others name their auxiliary unit alone.
  bool laPrimera = true;
  ConsumoOnDemandLSet& lineas = proceso->Consumos();
  for (int i = 0; i < lineas.GetNum(); ++i) {
    Retenido<Consumo> linea;
    const int estado = lineas.Get(linea.Recibir(), i);
    if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) continue;
    proceso->Comprobar(estado);
    if (!linea || !linea->TieneUnidadDeObra()) continue;
    const Retenido<UnidadDeObra> auxiliar(linea->UnidadDeObra());
    if (!auxiliar) continue;
    const Retenido<Tarea> tarea(NuevaDeDesglose(*this, i, auxiliar->ObtenerResumen()));
    if (laPrimera) {
      tarea->HeredarPartidas(*this, nullptr);
      tarea->AnadirUnidadDeObraDePartida(auxiliar.get());
    } else {
      tarea->AnadirUnidadDeObra(auxiliar.get());
    }
    laPrimera = false;
    Colocar(desglose, *tarea);
  }
  Comprobar(Delete(1));
  if (desglose.padre) Comprobar(desglose.padre->Store(0));
}
