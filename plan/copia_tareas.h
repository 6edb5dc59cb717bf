// The copy of activities with their chains of predecessors into another database. Each source
// activity is copied at most once in one copy; the chains are followed with a work list, so a chain
// of any length copies without deep recursion. An activity whose code the destination held before
// the copy is taken as it is there and left untouched; one the copy made itself is never taken by
// code, so source activities that share a code (the empty code, two builds numbered alike) each get
// their own copy. The destination's activities of a code are looked up once per copy; each of them
// stands for one source activity of that code at most, in the order the copy meets them, and the
// source activities beyond them get copies of their own: no source activity is folded into another's.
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

class CopiaTareas {
 public:
  // The copy runs into `base`; whoever makes it holds the transaction.
  explicit CopiaTareas(PtBase* base) : base_(base) {}
  CopiaTareas(const CopiaTareas&) = delete;
  CopiaTareas& operator=(const CopiaTareas&) = delete;
  ~CopiaTareas();

  // The activity of the destination database's extent with the code (held by the caller), or null;
  // the activities in `excluidas` are passed over.
  static Tarea* BuscarPorCodigo(PtBase* base, Turno& comprueba, const PtString& codigo,
                                const std::unordered_set<const Tarea*>& excluidas = {});

  // `destino` (kept by the caller) is to receive `origen`.
  void Registrar(Tarea& origen, Tarea& destino);
  // The destination activity for `origen`: the one this copy made or found for it, one of its code
  // that the destination held before the copy and no other source activity took, or a new one that
  // the work list fills. Kept by the copy.
  Tarea* Destino(Tarea& origen);
  // Fills every registered destination activity from its source, with its links.
  void CopiarPendientes();

 private:
  static uint64_t Identidad(const Tarea& tarea);
  // The next activity of the code that the destination held before the copy and no source activity
  // took yet (kept by the copy), or null.
  Tarea* PreviaLibre(Tarea& origen);
  void CopiarTarea(Tarea& origen, Tarea& destino);
  void CopiarEnlace(Predecesora& origen, Tarea& duenio);

  PtBase* base_;
  std::unordered_map<uint64_t, Tarea*> copias_;  // source identity -> destination activity
  std::deque<std::pair<Retenido<Tarea>, Tarea*>> pendientes_;
  std::unordered_set<const Tarea*> sinEnlaces_;  // made by this copy and not filled yet
  std::unordered_set<const Tarea*> propias_;     // made, filled or taken by this copy: never taken again
  std::vector<Tarea*> retenidas_;                // destination activities this copy holds
  // By code: the destination's activities of before the copy not taken yet, in extent order.
  std::unordered_map<std::string, std::deque<Retenido<Tarea>>> previas_;
};
