// Tarea: precedence links and successors, reachability, the governing predecessor.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "plan/listas_plan.h"
#include "plan/predecesora.h"
#include "plan/tarea.h"

// Answers 1 for a null activity or the activity itself. Otherwise it answers 0, both when the link
// is made and when it is refused: refused when there is no database, or when `otra` already
// follows this activity, since making it a predecessor would close a cycle. The new link is made
// in this activity's database and stored inside a transaction that covers every store `Enlazar`
// makes.
int Tarea::AnadirPredecesora(Tarea* otra, int tipo, float desfase) {
  if (!otra || otra == this) return 1;
  // Links live in the database: an activity outside one takes none.
  if (!GetBase() || otra->EsSucesoraDe(this)) return 0;
  PtTransaction transaccion(GetBase());
  auto* enlace = NuevoEnBaseComprobado<Predecesora>(*this, GetBase(), otra, tipo, desfase);
  const Retenido<Predecesora> retenido(enlace);
  Comprobar(enlace->Store(0));
  // Position -1 appends the link. No second cycle check is done, because the check above already
  // ran.
  Enlazar(*enlace, -1, false);
  orden_ = -1;
  Comprobar(transaccion.Commit());
  return 0;
}

// Takes a link made elsewhere. The link is skipped when it is already in the list (`Find` answers
// 0 on a match). `Enlazar` checks for a cycle here; a refused link leaves the list unchanged, but
// the plan has still been marked changed.
void Tarea::AnadirEnlacePredecesora(Predecesora* enlace) {
  if (!enlace || !GetBase() || predecesoras_.Find(enlace) == 0) return;
  PtTransaction transaccion(GetBase());
  Enlazar(*enlace, -1, true);
  Comprobar(transaccion.Commit());
}

// The position must name an existing entry, so a link cannot be put at the end this way. With 3
// links, position 3 answers 3 and inserts nothing. Answers 1 when the link's predecessor is this
// activity or follows it, and 0 once the link is inserted.
int Tarea::InsertarPredecesora(Predecesora* enlace, int posicion) {
  if (!enlace || !GetBase() || posicion < 0 || posicion >= predecesoras_.GetNum())
    return predecesoras_.GetNum();
  const Retenido<Tarea> predecesora(enlace->ObtenerPredecesora());
  // A link to the activity itself is refused as a cycle is.
  if (predecesora && (predecesora.get() == this || predecesora->EsSucesoraDe(this))) return 1;
  PtTransaction transaccion(GetBase());
  Enlazar(*enlace, posicion, false);
  Comprobar(transaccion.Commit());
  return 0;
}

// The caller holds the transaction. The steps run in this order: mark the change, check for a
// cycle if asked, place the link in the list, point the link at this activity, store the link,
// then register this activity as a successor of the predecessor and store that predecessor.
void Tarea::Enlazar(Predecesora& enlace, int posicion, bool comprobarCiclo) {
  CambioEnPlan();
  const Retenido<Tarea> predecesora(enlace.ObtenerPredecesora());
  if (comprobarCiclo && predecesora && (predecesora.get() == this || predecesora->EsSucesoraDe(this))) return;
  if (posicion < 0) {
    Comprobar(predecesoras_.Append(&enlace));
  } else {
    Comprobar(predecesoras_.Seek(posicion));
    Comprobar(predecesoras_.Insert(&enlace));
  }
  enlace.AsignarTarea(this);
  Comprobar(enlace.Store(0));
  // A link with no predecessor activity only joins this side.
  if (predecesora) {
    predecesora->AnadirSucesora(this);
    Comprobar(predecesora->Store(0));
  }
  orden_ = -1;
  // The owner's list is stored with the link: a stored link whose owner's stored list does not
  // hold it would escape the queries that find a link's owners.
  Comprobar(Store(0));
}

// Returns at once when the link is not in the list (`Find` does not answer 0).
void Tarea::QuitarPredecesora(Predecesora* enlace) {
  if (!enlace || !GetBase() || predecesoras_.Find(enlace) != 0) return;
  CambioEnPlan();
  PtTransaction transaccion(GetBase());
  const Retenido<Tarea> predecesora(enlace->ObtenerPredecesora());
  if (predecesora) {
    // Each successor appears only once in a predecessor's list (`AnadirSucesora` skips
    // duplicates), even when several links join the same two activities. Example: with one
    // finish-to-start link and one start-to-start link to A, removing one link leaves this
    // activity in A's successor list.
    int conLaMisma = 0;
    RecorrerLista(*this, predecesoras_, [&](Predecesora& otro) {
      conLaMisma += otro.EsPredecesora(predecesora.get()) ? 1 : 0;
      return true;
    });
    if (conLaMisma == 1) {
      predecesora->QuitarSucesora(this);
      Comprobar(predecesora->Store(0));
    }
  }
  // `Find` runs again so that the list's position is on the link when `Delete` runs, whatever
  // position the walk above left.
  if (predecesoras_.Find(enlace) == 0) Comprobar(predecesoras_.Delete());
  orden_ = -1;
  Comprobar(Store(0));
  Comprobar(transaccion.Commit());
}

void Tarea::QuitarPredecesoras() {
  // The loop walks backwards, so a deletion never shifts entries still to be visited. Entries
  // whose object is gone are deleted directly. Every other entry goes through `QuitarPredecesora`,
  // which runs its own transaction.
  for (int i = predecesoras_.GetNum() - 1; i >= 0; --i) {
    Predecesora* enlace = nullptr;
    const int estado = predecesoras_.Get(enlace, i);
    if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) {
      Comprobar(predecesoras_.Seek(i));
      Comprobar(predecesoras_.Delete());
      continue;
    }
    Comprobar(estado);
    const Retenido<Predecesora> retenido(enlace);
    QuitarPredecesora(enlace);
  }
  if (IsStored()) Comprobar(Store(0));
}

// A null link is ignored. The plan is marked changed before the link's kind changes.
void Tarea::AsignarTipoPredecesora(Predecesora* enlace, int tipo) {
  if (!enlace) return;
  CambioEnPlan();
  enlace->AsignarTipo(tipo);
  orden_ = -1;
}

// Changing the lag calls neither `CambioEnPlan` nor resets `orden_`.
void Tarea::AsignarDesfasePredecesora(Predecesora* enlace, float desfase) {
  if (enlace) enlace->AsignarDesfase(desfase);
}

// True when this activity can be reached from `otra` by following successor lists, that is, when
// this activity comes after `otra`. A null `otra` gives false.
bool Tarea::EsSucesoraDe(Tarea* otra) {
  if (!otra) return false;
  // Depth first over the successor lists with a stack of its own; each activity is expanded once,
  // so a lattice of shared successors costs its size, not its number of paths. Activities are told
  // apart by their stored identity (an object let go of may be made again at another address).
  const auto identidad = [](const Tarea& tarea) {
    return tarea.IsStored() ? tarea.GetObjId().Value() : reinterpret_cast<uintptr_t>(&tarea);
  };
  std::vector<Retenido<Tarea>> pendientes;
  std::unordered_set<uint64_t> vistas{identidad(*otra)};
  // A `Retenido` lets go of one hold when it ends. `otra` belongs to the caller, so a hold is
  // taken on it first; each successor pushed below gets the same treatment.
  otra->Remember();
  pendientes.emplace_back(otra);
  while (!pendientes.empty()) {
    const Retenido<Tarea> actual = std::move(pendientes.back());
    pendientes.pop_back();
    bool alcanzada = false;
    RecorrerLista(*actual, actual->sucesoras_, [&](Tarea& sucesora) {
      if (&sucesora == this) {
        alcanzada = true;
        return false;
      }
      // `insert` answers `second` true only for the first visit to that identity.
      if (vistas.insert(identidad(sucesora)).second) {
        sucesora.Remember();
        pendientes.emplace_back(&sucesora);
      }
      return true;
    });
    if (alcanzada) return true;
  }
  return false;
}

// False as soon as any entry cannot be read or any link has order -1. An empty list gives true.
bool Tarea::PredecesorasOrdenadas() {
  for (int i = 0; i < predecesoras_.GetNum(); ++i) {
    Predecesora* enlace = nullptr;
    if (predecesoras_.Get(enlace, i) < 0 || !enlace) return false;
    const Retenido<Predecesora> retenido(enlace);
    if (enlace->ObtenerOrdenPredecesora() == -1) return false;
  }
  return true;
}

// Appends one predecessor for each link, so an activity joined by two links is appended twice.
// Links with no predecessor are skipped.
void Tarea::ReunirPredecesoras(TareaOnDemandLSet& lista) {
  RecorrerLista(*this, predecesoras_, [&](Predecesora& enlace) {
    const Retenido<Tarea> predecesora(enlace.ObtenerPredecesora());
    if (predecesora) Comprobar(lista.Append(predecesora.get()));
    return true;
  });
}

// Null when there is no database or when `otra` is not stored, because the query needs a stored
// object. Otherwise answers the first link the query finds.
Predecesora* Tarea::BuscarEnlaceDeTarea(Tarea* otra) {
  if (!otra || !GetBase() || !otra->IsStored()) return nullptr;
  PredecesoraQuery consulta(GetBase());
  consulta.CondicionTarea(otra);
  return PrimeroQue<Predecesora>(*this, consulta);
}

// The plan is marked changed even when the successor is already present and nothing is appended.
void Tarea::AnadirSucesora(Tarea* tarea) {
  CambioEnPlan();
  if (tarea && sucesoras_.Find(tarea) != 0) Comprobar(sucesoras_.Append(tarea));
}

void Tarea::QuitarSucesora(Tarea* tarea) {
  CambioEnPlan();
  if (tarea && sucesoras_.Find(tarea) == 0) Comprobar(sucesoras_.Delete());
}

// Answers the size when the position is out of range. Otherwise answers the status of `Insert`. No
// duplicate check is made here.
int Tarea::InsertarSucesora(Tarea* tarea, int posicion) {
  if (!tarea || posicion < 0 || posicion >= sucesoras_.GetNum()) return sucesoras_.GetNum();
  CambioEnPlan();
  Comprobar(sucesoras_.Seek(posicion));
  return Comprobar(sucesoras_.Insert(tarea));
}

// Answers the first link to `otra`, with a hold taken for the caller, or null when none exists.
// Callers wrap the result in a `Retenido`.
Predecesora* Tarea::EnlaceConPredecesora(Tarea* otra) {
  Predecesora* encontrado = nullptr;
  RecorrerLista(*this, predecesoras_, [&](Predecesora& enlace) {
    if (!enlace.EsPredecesora(otra)) return true;
    enlace.Remember();
    encontrado = &enlace;
    return false;
  });
  return encontrado;
}

// Sorts `lista` in place by early start; a query that finds nothing is not an error. The first
// activity in that order that is joined to this one by a finish-to-start link wins. When there is
// none, the first in order is used. Example: with A (start-to-start) and then B (finish-to-start),
// B is answered. The answer is held for the caller, and an empty list gives null.
Tarea* Tarea::PredecesoraDeterminante(TareaOnDemandLSet& lista) {
  if (lista.GetNum() == 0) return nullptr;
  if (lista.GetNum() > 1) {
    TareaQuery consulta(GetBase());
    consulta.OrdenarPorInicioTemprano(1);
    const int estado = lista.Query(&consulta, &lista);
    if (estado != pt::kNothingFound) Comprobar(estado);
  }
  Retenido<Tarea> primera;
  Retenido<Tarea> determinante;
  RecorrerLista(*this, lista, [&](Tarea& candidata) {
    if (!primera) {
      candidata.Remember();
      primera = Retenido<Tarea>(&candidata);
    }
    const Retenido<Predecesora> enlace(EnlaceConPredecesora(&candidata));
    if (enlace && enlace->ObtenerTipo() == kFinComienzo) {
      candidata.Remember();
      determinante = Retenido<Tarea>(&candidata);
      return false;
    }
    return true;
  });
  // `Liberar` hands the hold to the caller.
  return determinante ? determinante.Liberar() : primera.Liberar();
}

// The predecessor's early values are read as they stand and are not recomputed here. Examples:
// finish-to-start with an early finish of 10 and a lag of 2 gives 12. Finish-to-finish with a
// finish of 10, no lag and a duration of 4 gives 6. A negative result becomes 0, and so does an
// unknown kind or having no predecessor.
float Tarea::CalcularInicioPorPredecesora() {
  TareaOnDemandLSet predecesoras(GetBase());
  ReunirPredecesoras(predecesoras);
  const Retenido<Tarea> determinante(PredecesoraDeterminante(predecesoras));
  CambioDeProgramacion();
  if (!determinante) return inicioTemprano_ = 0.0F;
  const Retenido<Predecesora> enlace(EnlaceConPredecesora(determinante.get()));
  const int tipo = enlace ? enlace->ObtenerTipo() : kFinComienzo;
  const float desfase = enlace ? enlace->ObtenerDesfase() : 0.0F;
  float inicio = 0.0F;
  switch (tipo) {
    case kFinComienzo:
      inicio = determinante->ObtenerFinTemprano() + desfase;
      break;
    case kComienzoComienzo:
      inicio = determinante->ObtenerInicioTemprano() + desfase;
      break;
    case kFinFin:
      inicio = determinante->ObtenerFinTemprano() + desfase - duracion_;
      break;
    default:
      break;
  }
  return inicioTemprano_ = std::max(0.0F, inicio);
}
