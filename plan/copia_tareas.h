// The copy of activities with their chains of predecessors into another database. Each source
// activity is copied at most once in one copy; the chains are followed with a work list, so a chain
// of any length copies without deep recursion. An activity whose code the destination held before
// the copy may stand for a source activity of that code (and keeps its own data); one the copy made
// itself is never taken by code, so source activities that share a code (the empty code, two builds
// numbered alike) each get their own copy. The destination's activities of a code are looked up
// once per copy; each of them stands for one source activity of that code at most, in the order
// the copy meets them, and the source activities beyond them get copies of their own.
// No copy makes one activity hang in two lists: an activity the destination held is taken for a
// source activity the copy hangs only where that list is the one that holds it already (the
// destination plan's loose list) or where nothing holds it; the caller says where each source
// activity is to hang (`Lugar`). No source link is lost: one taken as it is receives the source
// activity's links it lacks (a link of the same predecessor, kind and lag is not made twice).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "persistence/retenido.h"
#include "plan/tarea.h"

class Plan;

class CopiaTareas {
 public:
  // Where the copy hangs the destination activity of a source activity.
  enum class Lugar : uint8_t {
    kNinguno,   // in no list (a predecessor alone, the activity of a link)
    kSuelta,    // in the destination plan's loose list
    kCapitulo,  // in a chapter the copy made
  };

  // The copy runs into `base`, whose plan `plan` (null: none) receives the loose activities;
  // whoever makes it holds the transaction.
  explicit CopiaTareas(PtBase* base, Plan* plan = nullptr) : base_(base), plan_(plan) {}
  CopiaTareas(const CopiaTareas&) = delete;
  CopiaTareas& operator=(const CopiaTareas&) = delete;
  ~CopiaTareas();

  // The activity of the destination database's extent with the code (held by the caller), or null;
  // the activities in `excluidas` are passed over.
  static Tarea* BuscarPorCodigo(PtBase* base, Turno& comprueba, const PtString& codigo,
                                const std::unordered_set<const Tarea*>& excluidas = {});

  // `destino` (kept by the caller) is to receive `origen`.
  void Registrar(Tarea& origen, Tarea& destino);
  // The destination activity for `origen`, which the caller hangs at `lugar`: the one this copy
  // made or found for it, one of its code that the destination held before the copy, no other
  // source activity took and `lugar` allows, or a new one with the source's data. Its links come
  // with `CopiarPendientes`. Kept by the copy.
  Tarea* Destino(Tarea& origen, Lugar lugar = Lugar::kNinguno);
  // Gives every activity met so far the links of its source (each predecessor through `Destino`,
  // hung nowhere), until none is left.
  void CopiarPendientes();

 private:
  // What holds an activity the destination held before the copy.
  enum class Tenencia : uint8_t { kNada, kSueltaDelPlan, kOtra };
  struct Previa {
    size_t orden;  // in the extent's order
    Retenido<Tarea> tarea;
  };
  struct Previas {
    std::deque<Previa> porTenencia[3];
  };
  struct Pendiente {
    TareaOnDemand origen;  // not held: a long copy keeps no source activity in memory
    Tarea* destino;
    bool tomada;  // held before the copy: only the links it lacks are added
  };
  static uint64_t Identidad(const Tarea& tarea);
  // `destino` is to receive the links of `origen` (only those it lacks when `tomada`).
  void Encolar(Tarea& origen, Tarea& destino, bool tomada);
  // The next activity of the code that the destination held before the copy, no source activity
  // took yet and `lugar` allows (kept by the copy), or null.
  Tarea* PreviaLibre(Tarea& origen, Lugar lugar);
  // What holds each activity of the destination's lists, read once per copy.
  Tenencia TenenciaDe(Turno& comprueba, const Tarea& tarea);
  static void CopiarDatos(Tarea& origen, Tarea& destino);
  void CopiarEnlaces(Tarea& origen, Tarea& destino, bool tomada);
  void CopiarEnlace(Predecesora& origen, Tarea& duenio, Tarea* predecesora);

  PtBase* base_;
  Plan* plan_;
  std::unordered_map<uint64_t, Tarea*> copias_;  // source identity -> destination activity
  std::deque<Pendiente> pendientes_;
  std::unordered_set<const Tarea*> sinEnlaces_;  // made by this copy and not given its links yet
  std::unordered_set<const Tarea*> propias_;     // made, filled or taken by this copy: never taken again
  std::vector<Tarea*> retenidas_;                // destination activities this copy holds
  // By code: the destination's activities of before the copy not taken yet, by what holds them.
  std::unordered_map<std::string, Previas> previas_;
  bool tenenciasLeidas_ = false;
  std::unordered_map<uint64_t, Tenencia> tenencias_;  // stored identity -> what holds it
};
