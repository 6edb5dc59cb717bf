// The generation of the schedule's inputs and the schedules the plans computed at it.
#include "plan/cambios_plan.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "platform/objectdb/base.h"
#include "platform/objectdb/base_link.h"

namespace {

std::atomic<uint64_t> gGeneracion{1};
thread_local int tProgramando = 0;

struct Programa {
  ptdb::BaseLink base;  // lapses when the database closes
  uint64_t generacion = 0;
  // The database's count of values put back (an abort): the schedule may have gone back with them.
  uint64_t restauraciones = 0;
  bool conPasadaTardia = false;
};

std::mutex gMutex;
std::map<std::pair<PtBase*, uint64_t>, Programa>& Programas() {
  static auto* programas = new std::map<std::pair<PtBase*, uint64_t>, Programa>();
  return *programas;
}

}  // namespace

void CambioEnPlan() { gGeneracion.fetch_add(1, std::memory_order_relaxed); }

void CambioDeProgramacion() {
  if (tProgramando == 0) CambioEnPlan();
}

uint64_t GeneracionPlan() { return gGeneracion.load(std::memory_order_relaxed); }

ProgramacionEnCurso::ProgramacionEnCurso() { ++tProgramando; }
ProgramacionEnCurso::~ProgramacionEnCurso() { --tProgramando; }

bool ProgramaAlDia(PtBase* base, uint64_t plan, bool conPasadaTardia) {
  if (!base) return false;
  const std::lock_guard<std::mutex> cierre(gMutex);
  const auto encontrado = Programas().find({base, plan});
  if (encontrado == Programas().end()) return false;
  const Programa& p = encontrado->second;
  // A database closed and opened again (perhaps at the same address) is another opening.
  if (p.base.get() != base || p.base.Lapsed()) return false;
  // An abort since (of a level that wrote the schedule or its inputs, or any other) may have put
  // stored values of before back: the schedule is computed again.
  if (p.restauraciones != base->GetRestoreCount()) return false;
  return p.generacion == GeneracionPlan() && (p.conPasadaTardia || !conPasadaTardia);
}

void AnotarPrograma(PtBase* base, uint64_t plan, bool conPasadaTardia) {
  if (!base) return;
  const std::lock_guard<std::mutex> cierre(gMutex);
  Programa& p = Programas()[{base, plan}];
  // Drop the entries of openings that ended, so the table does not grow with them.
  for (auto i = Programas().begin(); i != Programas().end();) {
    if (&i->second != &p && i->second.base.get() == nullptr)
      i = Programas().erase(i);
    else
      ++i;
  }
  p.base = ptdb::BaseLink(base);
  p.generacion = GeneracionPlan();
  p.restauraciones = base->GetRestoreCount();
  p.conPasadaTardia = conPasadaTardia;
}
