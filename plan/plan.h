// Plan: the work plan of a works database, the root of its schedule: title, reference date from
// which every day position counts, work calendar, planned and actual durations, loose activities
// and top-level chapters of activities. Every works database holds one, the first object of its
// PlanAllSet.
#pragma once

#include "plan/intervalo.h"

class Calendario;
class Tarea;
class CapituloActividades;
class Plan;
KALVIO_COMPANEROS_TURNO(Plan);

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 12 date, 0 reference or list, 4 float.
#define PT_MEMBERS_Plan(X)           \
  X(kTitulo, titulo_, 11)            \
  X(kFecha, fecha_, 12)              \
  X(kCalendario, calendario_, 0)     \
  X(kDuracion, duracion_, 4)         \
  X(kDuracionReal, duracionReal_, 4) \
  X(kTareas, tareas_, 0)             \
  X(kCapitulos, capitulos_, 0)

class Plan : public Intervalo {
  PT_CLASS(Plan)
 public:
  // Empty title, the date type's default reference date (copied into the interval date), no
  // calendar, zero durations, empty lists, level 0.
  Plan();
  Plan(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Intervalo(base, id, tupla) {}

  // Runs on every load: the schedule is recomputed on the next duration request, without the
  // backward pass.
  void Activate() override;

  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }
  PtString ObtenerNombre() const override { return titulo_; }

  // The reference date: every day position of the schedule counts from it.
  PtDate ObtenerFecha() const { return fecha_; }
  void AsignarFecha(const PtDate& fecha) { fecha_ = fecha; }
  PtDate ObtenerFechaIntervalo() const { return ObtenerFechaMiembro(); }
  void AsignarFechaIntervalo(const PtDate& fecha) { Intervalo::AsignarFecha(fecha); }

  PtOnDemandOf<Calendario>& ReferenciaCalendario() { return calendario_; }
  void AsignarDuracion(float duracion) { duracion_ = duracion; }
  float ObtenerDuracionTotal() const { return duracion_; }
  void AsignarDuracionReal(float duracion) { duracionReal_ = duracion; }
  float ObtenerDuracionTotalReal() const { return duracionReal_; }
  // The live lists: loose activities and top-level chapters, in insertion order.
  PtOnDemandSetOf<Tarea>* ObtenerListaTareas() { return &tareas_; }
  PtOnDemandSetOf<CapituloActividades>* ObtenerCapitulos() { return &capitulos_; }

  void AsignarRecalcular(int valor) { recalcular_ = valor; }
  int ObtenerRecalcular() const { return recalcular_; }
  void AsignarPasadaTardia(int valor) { pasadaTardia_ = valor; }
  int ObtenerPasadaTardia() const { return pasadaTardia_; }

 private:
  PtString titulo_;
  PtDate fecha_;
  PtOnDemandOf<Calendario> calendario_;
  float duracion_ = 0.0F;
  float duracionReal_ = 0.0F;
  PtOnDemandSetOf<Tarea> tareas_;
  PtOnDemandSetOf<CapituloActividades> capitulos_;
  int recalcular_ = 1;    // not stored
  int pasadaTardia_ = 0;  // not stored
};
