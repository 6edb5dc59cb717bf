// Plan: the work plan of a works database, the root of its schedule: title, reference date from
// which every day position counts, work calendar, planned and actual durations, loose activities
// and top-level chapters of activities. Every works database holds one, the first object of its
// PlanAllSet.
#pragma once

#include "plan/intervalo.h"

class Calendario;
class Elemento;
class CapituloActividades;
class Plan;
class Presupuesto;
template <class T>
class ConsultaPlanDe;
KALVIO_COMPANEROS_CON_CONSULTA(Plan, ConsultaPlanDe);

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
  // Empty title, today's date as the reference date (copied into the interval date), no calendar,
  // zero durations, empty lists, level 0.
  Plan();
  Plan(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Intervalo(base, id, tupla) {}
  // Gives up the calendar object it holds in memory.
  ~Plan() override;

  // Runs on every load: the schedule is recomputed on the next duration request, without the
  // backward pass.
  void Activate() override;
  // Deletes the plan object alone (not its activities, chapters or calendar) in a transaction;
  // -2012 without a database.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }
  PtString ObtenerNombre() const override { return titulo_; }

  // --- the schedule's interface ---
  float ObtenerInicio() override { return 0.0F; }
  // The planned duration, brought up to date (CalcularDuracion).
  float ObtenerFin() override { return CalcularDuracion(); }
  // The loose activities, then each chapter's.
  void ObtenerTareas(TareaOnDemandLSet& tareas) override;
  // Amounts 2 and 3 between dates: the dates as working days from the plan's interval date by its
  // calendar (calendar days without one), amount 2's end limited to the planned duration.
  Dinero& Importe2EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) override;
  Dinero& Importe3EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) override;
  // The yield of the element's resource lines of every activity scaled to the window (each
  // activity's lines built first when it has none); between dates by the calendar from the plan's
  // interval date (calendar days without one).
  double ConsumoElementoEntreDias(Elemento* elemento, float desde, float hasta);
  double ConsumoElementoEntreFechas(Elemento* elemento, const PtDate& desde, const PtDate& hasta);
  // The activities holding the keyword (all for an empty one) build their resource lines again
  // and, when `recursos` is given, add them into it; it is then sorted by amount, largest first.
  void ReunirRecursos(PtObjectSet* recursos, const PtString& clave);
  // Every activity's actual duration set from one of its forecasts (1: to origin, 2: between two
  // certifications, 3: to origin by amount 2, 4: the last period) and stored; then the actual
  // schedule's duration.
  float ProyectarDuracionesReales1();
  float ProyectarDuracionesReales2(int primera, int ultima);
  float ProyectarDuracionesReales3();
  float ProyectarDuracionesReales4();
  // Amount 1 stands for the kept amount 1 and the plan's amount; none kept by hand for amount 2.
  Dinero& ImporteManual1(Dinero& importe) override { return Importe1(importe); }
  Dinero& ImporteManual2(Dinero& importe) override;
  Dinero& ImportePlan(Dinero& importe) override { return Importe1(importe); }
  Dinero& ImportePlanReal(Dinero& importe) override { return Importe1(importe); }
  // The earliest actual start date of the activities that have one (the empty date when none) /
  // the latest actual end date.
  PtDate ObtenerFechaInicio() override;
  PtDate ObtenerFechaFin() override;
  float ObtenerInicioTemprano() override { return 0.0F; }
  float ObtenerFinTemprano() override { return ObtenerDuracionTotal(); }
  // The working days from the reference date to the interval date (0 without a calendar).
  float ObtenerInicioReal() override;
  float ObtenerFinReal() override { return ObtenerDuracionTotalReal(); }
  float ObtenerDuracionTotal() override { return duracion_; }
  float ObtenerDuracionTotalReal() override { return duracionReal_; }
  float ObtenerInicioTardio() override { return 0.0F; }
  float ObtenerFinTardio() override { return ObtenerDuracionTotal(); }
  float ObtenerInicioTardioReal() override { return 0.0F; }
  float ObtenerFinTardioReal() override { return ObtenerDuracionTotalReal(); }
  float ObtenerHolgura() override { return 0.0F; }
  float ObtenerHolguraReal() override { return 0.0F; }

  // --- dates ---
  // The reference date: every day position of the schedule counts from it.
  PtDate ObtenerFecha() const { return fecha_; }
  void AsignarFecha(const PtDate& fecha) {
    fecha_ = fecha;
    CambioEnPlan();
  }
  PtDate ObtenerFechaIntervalo() const { return ObtenerFechaMiembro(); }
  void AsignarFechaIntervalo(const PtDate& fecha) {
    Intervalo::AsignarFecha(fecha);
    CambioEnPlan();
  }
  // Whether an activity has an actual start date.
  bool TieneFechaInicio() { return !ObtenerFechaInicio().IsEmpty(); }
  // The date on which the planned schedule ends: by the calendar, or the reference date plus the
  // whole days of the duration, minus one, without one.
  PtDate CalcularFechaFinal();
  // The calendar's non-working dates from the reference date's year to the final date's (each
  // annual holiday once a year, then the single dates), sorted; the count. None without a calendar.
  int ObtenerFechasNoLaborables(PtDateCSet& fechas);
  // The working-day position of a date from the reference date, by the calendar (calendar days
  // without one).
  float PosicionDeFecha(const PtDate& fecha, bool incluirUltimo);
  // The date of a day position, by the calendar (calendar days without one).
  PtDate FechaDePosicion(float dias, bool siguiente);
  // Number of non-working days by the calendar of d with desde <= d < hasta (0 without one).
  float DiasNoLaborablesEntre(const PtDate& desde, const PtDate& hasta);

  // --- calendar ---
  // The plan's calendar, kept by the plan (the caller does not give it up); null without one. A
  // reference to a calendar that is gone is cleared and the plan stored.
  Calendario* ObtenerCalendario();
  // Sets the reference (null: no calendar); the caller keeps its own hold.
  void AsignarCalendario(Calendario* calendario);
  PtOnDemandOf<Calendario>& ReferenciaCalendario() { return calendario_; }

  // --- durations and lists ---
  void AsignarDuracion(float duracion) {
    duracion_ = duracion;
    CambioEnPlan();
  }
  void AsignarDuracionReal(float duracion) { duracionReal_ = duracion; }
  // The live lists: loose activities and top-level chapters, in insertion order.
  PtOnDemandSetOf<Tarea>* ObtenerListaTareas() { return &tareas_; }
  PtOnDemandSetOf<CapituloActividades>* ObtenerCapitulos() { return &capitulos_; }
  // Appends a top-level chapter: its level is the plan's + 1, its own activities' the plan's + 2
  // (each stored); the chapter itself is not stored here. A chapter that hangs already (from a
  // chapter or a plan) raises error_datos (kErrorCapituloConPadre) and no list changes.
  void AnadirCapitulo(CapituloActividades* capitulo);
  // The same before the entry at 0 <= posicion < count; nothing otherwise.
  void InsertarCapitulo(CapituloActividades* capitulo, int posicion);
  // Takes the chapter out of the list (level 0); nothing when it is not there.
  void QuitarCapitulo(CapituloActividades* capitulo);
  // Appends a loose activity (level the plan's + 1, the slack the plan's duration leaves it) and
  // stores it; the store's status.
  int AnadirTarea(Tarea* tarea);
  // The same before the entry at 0 <= posicion < count; else answers the count.
  int InsertarTarea(Tarea* tarea, int posicion);
  // Takes a loose activity out of the list (its level becomes 0); nothing when it is not there.
  void QuitarTarea(Tarea* tarea);
  // The loose activities, then each chapter followed by its intervals.
  void ObtenerIntervalos(PtObjectSet& intervalos);
  // Each chapter followed by all its sub-chapters; 0.
  int ObtenerCapitulosRecursivo(PtObjectSet& capitulos);
  // Without loose activities, links the sub-chapters of each chapter (at most one link each); the
  // last chapter's answer. 0 with loose activities.
  int EnlazarCapitulos();
  // Activities, then chapters, then plans of the database whose text, summary or title holds the
  // text (appended in that order).
  void Buscar(const PtString& texto, PtObjectSet& resultado);
  // --- building from a budget (plan/plan_desde_presupuesto.cpp): the budget's chapter tree becomes
  // chapters of activities of the same codes and titles (the top-level ones hung on the plan), and
  // its chapters without sub-chapters get activities coded "Act" and a counter that runs across
  // all chapters from 1. Each activity refers to its budget items and keeps their amounts 1 and 2.
  // Everything is stored as it is made, in one transaction of the plan's database: a build that
  // raises (a level past the limit, a refused write...) leaves nothing of itself stored and the plan
  // as the database held it. Nothing happens without a budget or outside a database. ---
  // One activity per item (its summary and text), of duration 0 for a percentage item and, when
  // `porRendimiento` is set, the days its unit takes for its quantity 1 at `rendimiento`.
  void ConstruirDesdePresupuesto(Presupuesto* presupuesto, bool porRendimiento, int rendimiento);
  // One activity per chapter with items ("Act001" ...), titled as the chapter. With `plegar`, a
  // sub-chapter of one activity gives it to its parent and goes; then a sub-chapter of several
  // activities whose parent has some gives them to it, in code order, and goes.
  void ConstruirPorCapitulos(Presupuesto* presupuesto, bool plegar);
  // One activity per measurement of an item (the item's summary, a blank and the measurement's
  // text; its positions and symbol integers from the measurement's figures; days for its total);
  // an item without measurements gets one activity as above.
  void ConstruirPorLineasMedicion(Presupuesto* presupuesto, bool porRendimiento, int rendimiento);
  // Copies the plan into `destino`, the plan of another database, in one transaction of it: code,
  // title, text and reference date, the loose activities and the chapter trees, then its duration.
  // Nothing when that database holds another plan of this code.
  void CopiarABase(Plan* destino);

  // --- scheduling ---
  // Numbers the activities in precedence order unless every one holds a number above its
  // predecessors' (the links are read, whatever way they were stored); activities after a link to
  // an activity outside the plan without a number keep -1. Links that lead round raise error_datos
  // (kErrorPrecedenciaCiclica) naming the cycle (its first ten codes and its length when longer).
  void OrdenarTareas();
  // The four passes over a list of the plan's activities sorted by order number (ascending for the
  // forward passes, descending for the backward ones); each activity written is stored. The
  // backward passes are bounded by the duration the plan holds (planned / actual).
  void CalcularFechasTempranas(TareaOnDemandLSet& tareas);
  void CalcularFechasTardias(TareaOnDemandLSet& tareas);
  void CalcularFechasReales(TareaOnDemandLSet& tareas);
  void CalcularFechasTardiasReales(TareaOnDemandLSet& tareas);
  // The planned duration: the stored one while recalcular is 0; else numbers, runs the forward pass
  // (and the backward pass when pasadaTardia is set) and stores it. A schedule computed since the
  // last change of anything it depends on is not computed again.
  float CalcularDuracion();
  // CalcularDuracion with the backward pass, whatever pasadaTardia holds (left as it was).
  float CalcularDuracionConPasadaTardia();
  // Numbers, runs the forward pass and stores the duration, whatever the flags.
  float RecalcularDuracion();
  // The actual duration with both actual passes / with the forward one only, over the activities
  // numbered first as OrdenarTareas does (a cycle raises).
  float CalcularDuracionReal();
  float RecalcularDuracionReal();
  // Late finish and slack of every activity again, from the activities' own computation.
  void CalcularHolguras();
  // The planned duration a fresh forward pass gives (not computed again while nothing changed).
  float DuracionPrevistaAlDia();

  void AsignarRecalcular(int valor) { recalcular_ = valor; }
  int ObtenerRecalcular() const { return recalcular_; }
  void AsignarPasadaTardia(int valor) { pasadaTardia_ = valor; }
  int ObtenerPasadaTardia() const { return pasadaTardia_; }

 private:
  friend class CopiaPlan;
  // The first activity of all of them by the query's condition and sort; null without any.
  Tarea* PrimeraTareaPor(PtQuery& consulta);
  void SoltarCalendario();
  void ColocarCapitulo(CapituloActividades& capitulo);
  int ColocarTarea(Tarea& tarea);
  // The plan's activities into `tareas`, sorted by order number (0 ascending, 1 descending).
  void TareasOrdenadas(TareaOnDemandLSet& tareas, int orden);
  // Forward pass over the activities sorted ascending; the largest finish (0 without activities).
  float PasadaTemprana();
  // The number of the plan in the schedules noted by the change tracking.
  uint64_t Identidad() const;

  PtString titulo_;
  PtDate fecha_;
  PtOnDemandOf<Calendario> calendario_;
  float duracion_ = 0.0F;
  float duracionReal_ = 0.0F;
  PtOnDemandSetOf<Tarea> tareas_;
  PtOnDemandSetOf<CapituloActividades> capitulos_;
  int recalcular_ = 1;                         // not stored
  int pasadaTardia_ = 0;                       // not stored
  Calendario* calendarioEnMemoria_ = nullptr;  // not stored: the calendar object the plan holds
};

// Query over plans: the lists holding an object, the dates and durations.
template <class T>
class ConsultaPlanDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  int CondicionTarea(const PtObject* tarea) { return this->FiltrarObjeto(Plan::kTareas, 1, 5, tarea); }
  int CondicionCapitulo(const PtObject* capitulo) {
    return this->FiltrarObjeto(Plan::kCapitulos, 1, 5, capitulo);
  }
  int CondicionCalendario(const PtObject* calendario) {
    return this->FiltrarObjeto(Plan::kCalendario, 1, 5, calendario);
  }
  int FiltrarTitulo(const PtString& titulo, int comparacion = 1) {
    return this->Filtrar(Plan::kTitulo, pt::Value(titulo), comparacion);
  }
  int OrdenarPorTitulo(int orden = 0) { return this->Ordenar(Plan::kTitulo, orden); }
  int OrdenarPorFecha(int orden = 0) { return this->Ordenar(Plan::kFecha, orden); }
  int OrdenarPorDuracion(int orden = 0) { return this->Ordenar(Plan::kDuracion, orden); }
  int OrdenarPorDuracionReal(int orden = 0) { return this->Ordenar(Plan::kDuracionReal, orden); }
};
