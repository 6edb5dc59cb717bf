// What the work plan's schedule depends on, and whether it changed since a plan last computed it.
// One generation number per process goes up with every change of an input of the schedule
// (durations, stoppages, links, actual dates, the lists of plans and chapters, a plan's dates and
// calendar, a calendar's rules, a delete) and with every planned schedule value written by anyone
// but the plan's own computations. A plan that computed its schedule notes the generation it left
// behind; while the generation is the same, computing again would write the same values.
#pragma once

#include <cstdint>

class PtBase;

// An input of the schedule changed.
void CambioEnPlan();
// A planned schedule value (early and late dates, slack, order number) was written: a change
// unless one of the plan's own computations is running.
void CambioDeProgramacion();
uint64_t GeneracionPlan();

// Marks the plan's own computations while it lives (nests).
class ProgramacionEnCurso {
 public:
  ProgramacionEnCurso();
  ProgramacionEnCurso(const ProgramacionEnCurso&) = delete;
  ProgramacionEnCurso& operator=(const ProgramacionEnCurso&) = delete;
  ~ProgramacionEnCurso();
};

// Whether the plan `plan` (its stored identity) of the database's current opening computed its
// planned schedule at the present generation, with the backward pass when `conPasadaTardia`.
bool ProgramaAlDia(PtBase* base, uint64_t plan, bool conPasadaTardia);
// Notes that the plan has just computed its schedule (with or without the backward pass).
void AnotarPrograma(PtBase* base, uint64_t plan, bool conPasadaTardia);
