// Plan: the planned critical-path schedule. Precedence numbering, the forward and backward passes,
// the planned duration and the slacks.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/literales.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "plan/cambios_plan.h"
#include "plan/listas_plan.h"
#include "plan/pasadas_plan.h"
#include "plan/plan.h"
#include "plan/predecesora.h"
#include "plan/tarea.h"

namespace {

uint64_t IdentidadDe(const PtObject& objeto) {
  return objeto.IsStored() ? objeto.GetObjId().Value() : reinterpret_cast<uintptr_t>(&objeto);
}

// The cycle met, in link order (from the activity it was entered by): at most the first
// kCodigosNombrados codes, then its length.
std::string NombrarCiclo(const std::vector<Retenido<Tarea>>& tareas, const std::vector<size_t>& ciclo) {
  constexpr size_t kCodigosNombrados = 10;
  std::string codigos;
  for (size_t k = 0; k < ciclo.size() && k < kCodigosNombrados; ++k) {
    if (k > 0) codigos += ", ";
    codigos += PtStringATexto(tareas[ciclo[k]]->ObtenerCodigo());
  }
  if (ciclo.size() > kCodigosNombrados) {
    std::string cola = BuscarLiteral("M_PROGRAMA_2");
    if (const size_t marca = cola.find("%d"); marca != std::string::npos)
      cola.replace(marca, 2, std::to_string(ciclo.size()));
    codigos += cola;
  }
  return codigos;
}

// Among the activities left without a number (`numeros` -1), those whose links lead round to
// themselves: the first cycle met (from the first such activity of the list) raises error_datos
// naming it. A walk with a stack of its own: a long chain does not recurse.
void RechazarCiclo(const std::vector<Retenido<Tarea>>& tareas, const std::vector<int32_t>& numeros,
                   const std::vector<std::vector<size_t>>& dependientes) {
  enum : uint8_t { kSinVer, kEnCamino, kVista };
  std::vector<uint8_t> estado(tareas.size(), kSinVer);
  for (size_t raiz = 0; raiz < tareas.size(); ++raiz) {
    if (estado[raiz] != kSinVer || numeros[raiz] != -1 || dependientes[raiz].empty()) continue;
    // The path from the root, each step with the next dependent to follow.
    std::vector<std::pair<size_t, size_t>> camino{{raiz, 0}};
    estado[raiz] = kEnCamino;
    while (!camino.empty()) {
      auto& [i, siguienteDependiente] = camino.back();
      if (siguienteDependiente == dependientes[i].size()) {
        estado[i] = kVista;
        camino.pop_back();
        continue;
      }
      const size_t d = dependientes[i][siguienteDependiente++];
      if (estado[d] == kVista || numeros[d] != -1) continue;
      if (estado[d] == kSinVer) {
        estado[d] = kEnCamino;
        camino.emplace_back(d, 0);
        continue;
      }
      std::vector<size_t> ciclo;
      bool enCiclo = false;
      for (const auto& paso : camino) {
        enCiclo = enCiclo || paso.first == d;
        if (enCiclo) ciclo.push_back(paso.first);
      }
      throw error_datos(BuscarLiteral("M_PROGRAMA_1") + NombrarCiclo(tareas, ciclo),
                        kErrorPrecedenciaCiclica);
    }
  }
}

// The predecessor of the plan that the link of `tarea` names: its position in `posicion`, or
// nothing for a link whose predecessor is outside the plan (a given the schedule reads as it is
// stored), names nothing, or is gone. Other failed reads raise through the activity.
std::optional<size_t> PredecesoraDentro(Tarea& tarea, PredecesoraOnDemandLSet& enlaces, int k,
                                        const std::unordered_map<uint64_t, size_t>& posicion) {
  Retenido<Predecesora> enlace;
  const int estado = enlaces.Get(enlace.Recibir(), k);
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) return std::nullopt;
  tarea.Comprobar(estado);
  if (!enlace) return std::nullopt;
  const Retenido<Tarea> predecesora(enlace->ObtenerPredecesora());
  if (!predecesora) return std::nullopt;
  const auto dentro = posicion.find(IdentidadDe(*predecesora));
  if (dentro == posicion.end()) return std::nullopt;
  return dentro->second;
}

// Whether the numbers the activities hold still order them by their links: each activity has one,
// above the number of every predecessor of the plan its links name (a predecessor outside the plan
// bounds nothing here). Links stored since the numbering (also written without the link
// operations) are read, not the numbers: a cycle can never be numbered so.
bool NumeracionAlDia(const std::vector<Retenido<Tarea>>& tareas,
                     const std::unordered_map<uint64_t, size_t>& posicion) {
  for (const Retenido<Tarea>& tarea : tareas) {
    const int32_t orden = tarea->ObtenerOrden();
    if (orden == -1) return false;
    PredecesoraOnDemandLSet& enlaces = tarea->ObtenerPredecesoras();
    for (int k = 0; k < enlaces.GetNum(); ++k) {
      const std::optional<size_t> p = PredecesoraDentro(*tarea, enlaces, k, posicion);
      if (p && tareas[*p]->ObtenerOrden() >= orden) return false;
    }
  }
  return true;
}

}  // namespace

uint64_t Plan::Identidad() const { return IdentidadDe(*this); }

void Plan::TareasOrdenadas(TareaOnDemandLSet& tareas, int orden) {
  ObtenerTareas(tareas);
  if (tareas.GetNum() < 2) return;
  TareaQuery consulta(GetBase());
  consulta.OrdenarPorOrden(orden);
  const int estado = tareas.Query(&consulta, &tareas);
  if (estado != pt::kNothingFound) Comprobar(estado);
}

void Plan::OrdenarTareas() {
  if (!GetBase()) return;
  const ProgramacionEnCurso enCurso;
  TareaOnDemandLSet lista(GetBase());
  ObtenerTareas(lista);
  std::vector<Retenido<Tarea>> tareas;
  ParaCadaTarea(*this, lista, [&](Tarea& tarea) {
    tarea.Remember();
    tareas.emplace_back(&tarea);
  });
  std::unordered_map<uint64_t, size_t> posicion;
  for (size_t i = 0; i < tareas.size(); ++i) posicion.emplace(IdentidadDe(*tareas[i]), i);
  if (NumeracionAlDia(tareas, posicion)) return;
  // The new numbers are worked out first; only the activities whose number changes are stored.
  std::vector<int32_t> numeros(tareas.size(), -1);
  int32_t siguiente = 0;
  for (size_t i = 0; i < tareas.size(); ++i) {
    if (tareas[i]->NumeroPredecesoras() != 0 || posicion[IdentidadDe(*tareas[i])] != i) continue;
    numeros[i] = siguiente++;
  }
  // The others in the order the rule "the first activity of the list whose predecessors of the plan
  // all have a number" gives, with a queue on list position of the activities that are ready.
  std::vector<int> pendientes(tareas.size(), 0);
  std::vector<std::vector<size_t>> dependientes(tareas.size());
  std::priority_queue<size_t, std::vector<size_t>, std::greater<>> listas;
  for (size_t i = 0; i < tareas.size(); ++i) {
    Tarea& tarea = *tareas[i];
    // The first entry of an activity listed twice stands for it.
    if (numeros[i] != -1 || posicion[IdentidadDe(tarea)] != i) continue;
    PredecesoraOnDemandLSet& enlaces = tarea.ObtenerPredecesoras();
    for (int k = 0; k < enlaces.GetNum(); ++k) {
      const std::optional<size_t> p = PredecesoraDentro(tarea, enlaces, k, posicion);
      if (!p || numeros[*p] != -1) continue;
      ++pendientes[i];
      dependientes[*p].push_back(i);
    }
    if (pendientes[i] == 0) listas.push(i);
  }
  while (!listas.empty()) {
    const size_t i = listas.top();
    listas.pop();
    numeros[i] = siguiente++;
    for (const size_t d : dependientes[i])
      if (--pendientes[d] == 0) listas.push(d);
  }
  // A later entry of an activity listed twice is the same object: it needs no number of its own.
  for (size_t i = 0; i < tareas.size(); ++i) {
    if (posicion[IdentidadDe(*tareas[i])] != i) continue;
    if (tareas[i]->ObtenerOrden() == numeros[i]) continue;
    tareas[i]->AsignarOrden(numeros[i]);
    Comprobar(tareas[i]->Store(0));
  }
  RechazarCiclo(tareas, numeros, dependientes);
}

void Plan::CalcularFechasTempranas(TareaOnDemandLSet& tareas) {
  const ProgramacionEnCurso enCurso;
  ParaCadaTarea(*this, tareas, [&](Tarea& tarea) {
    const float duracion = tarea.ObtenerDuracionTotal();
    float inicio = 0.0F;
    RecorrerLista(tarea, tarea.ObtenerPredecesoras(), [&](Predecesora& enlace) {
      const Retenido<Tarea> p(enlace.ObtenerPredecesora());
      if (!p) return true;
      inicio = InicioSegunEnlace(
          inicio, enlace.ObtenerTipo(), enlace.ObtenerDesfase(), duracion,
          [&] { return p->ObtenerInicioTemprano(); }, [&] { return p->ObtenerFinTemprano(); });
      return true;
    });
    tarea.AsignarInicioTemprano(inicio);
    tarea.AsignarFinTemprano(inicio + duracion);
    Comprobar(tarea.Store(0));
  });
}

void Plan::CalcularFechasTardias(TareaOnDemandLSet& tareas) {
  const ProgramacionEnCurso enCurso;
  ParaCadaTarea(*this, tareas, [&](Tarea& tarea) {
    // Every link of a successor that names the activity bounds it (two links between the same pair
    // with different lags: the tighter one holds).
    float fin = FinSegunSucesoras(tarea, duracion_, [&](Tarea& s) {
      // A stored link of the successor that its list no longer holds goes.
      PredecesoraQuery consulta(GetBase());
      consulta.CondicionTarea(&s);
      consulta.CondicionPredecesora(&tarea);
      PredecesoraOnDemandLSet sueltos(GetBase());
      ConsultarExtension<Predecesora>(*this, consulta, sueltos);
      RecorrerLista(*this, sueltos, [&](Predecesora& suelto) {
        if (s.ObtenerPredecesoras().Find(&suelto) != 0) suelto.Delete(1);
        return true;
      });
    });
    fin = std::max(fin, tarea.ObtenerFinTemprano());
    tarea.AsignarFinTardio(fin);
    tarea.AsignarHolgura(fin - tarea.ObtenerFinTemprano());
    tarea.AsignarInicioTardio(fin - tarea.ObtenerDuracionTotal());
    Comprobar(tarea.Store(0));
  });
}

float Plan::PasadaTemprana() {
  OrdenarTareas();
  TareaOnDemandLSet tareas(GetBase());
  TareasOrdenadas(tareas, 0);
  CalcularFechasTempranas(tareas);
  float duracion = 0.0F;
  ParaCadaTarea(*this, tareas, [&](Tarea& tarea) {
    duracion = std::max(duracion, tarea.ObtenerDuracionTotal() + tarea.ObtenerInicioTemprano());
  });
  return duracion;
}

float Plan::CalcularDuracion() {
  if (recalcular_ == 0 || !GetBase()) return duracion_;
  const bool tardia = pasadaTardia_ != 0;
  if (ProgramaAlDia(GetBase(), Identidad(), tardia)) return duracion_;
  const ProgramacionEnCurso enCurso;
  const float duracion = PasadaTemprana();
  // The backward pass is bounded by the duration just computed.
  duracion_ = duracion;
  if (tardia) {
    TareaOnDemandLSet tareas(GetBase());
    TareasOrdenadas(tareas, 1);
    CalcularFechasTardias(tareas);
  }
  Comprobar(Store(0));
  AnotarPrograma(GetBase(), Identidad(), tardia);
  return duracion;
}

float Plan::CalcularDuracionConPasadaTardia() {
  // The flag is the caller's: put back however the schedule ends.
  struct Restaurar {
    int& bandera;
    int valor;
    ~Restaurar() { bandera = valor; }
  } const restaurar{pasadaTardia_, pasadaTardia_};
  pasadaTardia_ = 1;
  return CalcularDuracion();
}

float Plan::RecalcularDuracion() {
  if (!GetBase()) return duracion_;
  const bool alDia = ProgramaAlDia(GetBase(), Identidad(), false);
  const bool conTardia = alDia && ProgramaAlDia(GetBase(), Identidad(), true);
  const ProgramacionEnCurso enCurso;
  duracion_ = PasadaTemprana();
  Comprobar(Store(3));
  // The forward pass rewrote the early values alone: late values computed before stay valid.
  AnotarPrograma(GetBase(), Identidad(), conTardia);
  return duracion_;
}

float Plan::DuracionPrevistaAlDia() {
  if (GetBase() && ProgramaAlDia(GetBase(), Identidad(), false)) return duracion_;
  return RecalcularDuracion();
}

void Plan::CalcularHolguras() {
  if (!GetBase()) return;
  const ProgramacionEnCurso enCurso;
  OrdenarTareas();
  TareaOnDemandLSet lista(GetBase());
  ObtenerTareas(lista);
  if (lista.GetNum() > 1) {
    TareaQuery consulta(GetBase());
    consulta.Ordenar(Tarea::kFinTardio, 1);
    const int estado = lista.Query(&consulta, &lista);
    if (estado != pt::kNothingFound) Comprobar(estado);
  }
  // The activities stay in memory: their values set to 0 here are not stored.
  std::vector<Retenido<Tarea>> tareas;
  bool sinNumero = false;
  ParaCadaTarea(*this, lista, [&](Tarea& tarea) {
    tarea.Remember();
    tareas.emplace_back(&tarea);
    tarea.AsignarFinTardio(0.0F);
    tarea.AsignarHolgura(0.0F);
    sinNumero = sinNumero || tarea.ObtenerOrden() == -1;
  });
  // Values the next schedule must write again.
  CambioEnPlan();
  // Each activity's own computation brings the schedule up to date first, and that schedule
  // rewrites the late values of every activity, the previous one's included. Numbered without
  // cycles the schedule comes out the same each time: it runs once, and the values the previous
  // activity's computation changed are put back as the schedule would write them.
  Tarea* anterior = nullptr;
  float finAnterior = 0.0F;
  float holguraAnterior = 0.0F;
  for (const Retenido<Tarea>& tarea : tareas) {
    if (anterior && pasadaTardia_ != 0) {
      if (sinNumero) {
        CambioEnPlan();
      } else {
        anterior->AsignarFinTardio(finAnterior);
        anterior->AsignarHolgura(holguraAnterior);
        Comprobar(anterior->Store(0));
      }
    }
    if (pasadaTardia_ != 0) CalcularDuracion();
    finAnterior = tarea->ObtenerFinTardio();
    holguraAnterior = tarea->ObtenerHolgura();
    tarea->CalcularHolguraYFinTardio();
    Comprobar(tarea->Store(0));
    anterior = tarea.get();
  }
}
