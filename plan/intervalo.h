// Intervalo: the persistent abstract base of everything that occupies a stretch of the work
// schedule (activities, chapters of activities, the plan): code, text, level in the plan's tree,
// two positions, an owned drawing symbol, three stored integers, a date and two stoppage lists;
// and the virtual operations through which the plan, its chapters and its activities are scheduled.
#pragma once

#include <cstdint>

#include "core/dinero.h"
#include "persistence/turno.h"
#include "plan/cambios_plan.h"
#include "plan/paro.h"

class Simbolo;
class Intervalo;
class Plan;
class Tarea;
KALVIO_COMPANEROS_TURNO(Intervalo);
// The activity's list, which the schedule's interface takes (its other companions: plan/tarea.h).
using TareaOnDemandLSet = PtOnDemandSetOf<Tarea>;

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 9 16-bit integer, 4 float, 0 reference or set, 2 plain integer, 7 the 32-bit integer
// of the symbol's first member, 12 date.
#define PT_MEMBERS_Intervalo(X)            \
  X(kCodigo, codigo_, 11, .Key())          \
  X(kTexto, texto_, 11)                    \
  X(kNivel, nivel_, 9)                     \
  X(kPosicionInicial, posicionInicial_, 4) \
  X(kPosicionFinal, posicionFinal_, 4)     \
  X(kSimbolo, simbolo_, 0)                 \
  X(kEntero6, entero6_, 2)                 \
  X(kEntero7, entero7_, 7)                 \
  X(kEntero8, entero8_, 7)                 \
  X(kFecha, fecha_, 12)                    \
  X(kParosPrevistos, parosPrevistos_, 0)   \
  X(kParosReales, parosReales_, 0)

class Intervalo : public Turno {
  PT_CLASS(Intervalo)
 public:
  static constexpr int32_t kEntero7PorDefecto = 3;

  // Empty code and text, level 0, positions 0.0, no symbol, integers 0, 3 and 0, today's date (the
  // toolkit's local time), empty stoppage lists.
  Intervalo();
  Intervalo(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  Intervalo(const Intervalo&) = delete;
  Intervalo& operator=(const Intervalo&) = delete;
  // Gives up the symbol object it holds in memory (its record stays).
  ~Intervalo() override;

  // Deletes the interval; in a database, inside one transaction with its symbol's record.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  // --- the schedule's interface (day positions in working days from the plan's reference date) ---
  virtual float ObtenerInicio() = 0;
  virtual float ObtenerFin() = 0;
  // Appends the activities the interval covers (an activity itself; a plan or chapter all of its
  // activities, recursively).
  virtual void ObtenerTareas(TareaOnDemandLSet& tareas) = 0;
  // The plan that holds the interval, held by the caller; null here.
  virtual void ObtenerPlan(Plan*& plan) { plan = nullptr; }
  // True when the start is exactly 0.
  virtual bool SinPredecesoras() { return ObtenerInicio() == 0.0F; }
  // Resource lines (`Consumo` objects) of the interval's budget references: within a window of day
  // positions, between two dates, or all of them added into the set. Nothing here; the activity
  // answers them.
  virtual void RecursosEntreDias(PtObjectSet& /*recursos*/, float /*desde*/, float /*hasta*/) {}
  virtual void RecursosEntreFechas(PtObjectSet& /*recursos*/, const PtDate& /*desde*/,
                                   const PtDate& /*hasta*/) {}
  virtual void AcumularRecursos(PtObjectSet& /*recursos*/) {}
  // Two refresh hooks of the interval's auxiliary figures over a set and a window of day positions;
  // no interval kind overrides them and they do nothing.
  virtual void ActualizarAuxiliar1(PtObjectSet& /*conjunto*/, float /*desde*/, float /*hasta*/) {}
  virtual void ActualizarAuxiliar2(PtObjectSet& /*conjunto*/, float /*desde*/, float /*hasta*/) {}
  // Adds the interval's priced budget items into the list; nothing here.
  virtual void AcumularPartidasEn(PtObjectSet& /*partidas*/) {}

  // --- amounts: each sets `importe` (the out amount, with DecimalesImporte decimals unless said
  // otherwise) and answers it. Here a chapter or a plan adds up its activities' answers, loading one
  // activity at a time; the activity computes its own.
  // Amount 1 over a number of planned days, within a window of day positions, between two dates
  // (only the activities whose early schedule meets the dates), in total (each activity's kept
  // amount 1 is brought up to date and stored when it differs).
  virtual Dinero& Importe1Dias(Dinero& importe, float dias);
  virtual Dinero& Importe1EntreDias(Dinero& importe, float desde, float hasta);
  virtual Dinero& Importe1EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta);
  virtual Dinero& Importe1(Dinero& importe);
  // The same on the actual durations.
  virtual Dinero& Importe1RealDias(Dinero& importe, float dias);
  virtual Dinero& Importe1RealEntreDias(Dinero& importe, float desde, float hasta);
  virtual Dinero& Importe1RealEntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta);
  virtual Dinero& Importe1Real(Dinero& importe) { return Importe1(importe); }
  // Amounts 2 and 3 (the dates' variants add up every activity).
  virtual Dinero& Importe2Dias(Dinero& importe, float dias);
  virtual Dinero& Importe2EntreDias(Dinero& importe, float desde, float hasta);
  virtual Dinero& Importe2EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta);
  virtual Dinero& Importe2(Dinero& importe);
  virtual Dinero& Importe3EntreDias(Dinero& importe, float desde, float hasta);
  virtual Dinero& Importe3EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta);
  virtual Dinero& Importe3(Dinero& importe);
  // The amounts kept by hand (1: summed here) and amount 1 of the owning plan.
  virtual Dinero& ImporteManual1(Dinero& importe);
  virtual Dinero& ImporteManual2(Dinero& importe) = 0;
  virtual Dinero& ImportePlan(Dinero& importe) = 0;
  virtual Dinero& ImportePlanReal(Dinero& importe) = 0;
  // The work's budget summary line computed from the plan's amount 1 (a zero amount's summary
  // without plan).
  virtual Dinero& ImporteResumenObra(Dinero& importe);
  virtual Dinero& ImporteResumenObraReal(Dinero& importe) { return ImporteResumenObra(importe); }
  // The amount decimals of the database's bank; 2 without a bank.
  uint8_t DecimalesImporte();
  // A zero amount with DecimalesImporte decimals to which every line's amount is added.
  Dinero& SumarImportesRecursos(Dinero& importe, PtObjectSet& recursos);
  // The resource lines of `recursos` whose element is of the kind (1, 2, 3, 4, 15), or whose
  // component is a percentage, put into `seleccion`.
  virtual void RecursosTipo1(PtObjectSet& recursos, PtObjectSet& seleccion) {
    RecursosTipo(recursos, seleccion, 1);
  }
  virtual void RecursosTipo2(PtObjectSet& recursos, PtObjectSet& seleccion) {
    RecursosTipo(recursos, seleccion, 2);
  }
  virtual void RecursosTipo3(PtObjectSet& recursos, PtObjectSet& seleccion) {
    RecursosTipo(recursos, seleccion, 3);
  }
  virtual void RecursosTipo4(PtObjectSet& recursos, PtObjectSet& seleccion) {
    RecursosTipo(recursos, seleccion, 4);
  }
  virtual void RecursosPorcentaje(PtObjectSet& recursos, PtObjectSet& seleccion);
  virtual void RecursosTipo15(PtObjectSet& recursos, PtObjectSet& seleccion) {
    RecursosTipo(recursos, seleccion, 15);
  }
  virtual PtDate ObtenerFechaInicio() = 0;
  virtual PtDate ObtenerFechaFin() = 0;
  // The name the schedule shows for the interval.
  virtual PtString ObtenerNombre() const = 0;
  virtual float ObtenerInicioTemprano() = 0;
  virtual float ObtenerFinTemprano() = 0;
  virtual float ObtenerInicioReal() = 0;
  virtual float ObtenerFinReal() = 0;
  // Planned (actual) duration including the planned (actual) stoppages.
  virtual float ObtenerDuracionTotal() = 0;
  virtual float ObtenerDuracionTotalReal() = 0;
  virtual float ObtenerInicioTardio() = 0;
  virtual float ObtenerFinTardio() = 0;
  virtual float ObtenerInicioTardioReal() = 0;
  virtual float ObtenerFinTardioReal() = 0;
  virtual float ObtenerHolgura() = 0;
  virtual float ObtenerHolguraReal() = 0;

  // --- members ---
  // Code and text are stored and answered unchanged.
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }

  int16_t AsignarNivel(int16_t nivel) { return nivel_ = nivel; }
  int16_t ObtenerNivel() const { return nivel_; }
  // The level of an interval hung `pasos` levels below this one; error_datos
  // (kErrorNivelFueraDeRango) when a level cannot count that deep (past 32 767).
  int16_t NivelDebajo(int pasos) const;
  void AsignarPosicionInicial(float posicion) { posicionInicial_ = posicion; }
  float ObtenerPosicionInicial() const { return posicionInicial_; }
  void AsignarPosicionFinal(float posicion) { posicionFinal_ = posicion; }
  float ObtenerPosicionFinal() const { return posicionFinal_; }
  void AsignarEntero6(int32_t valor) { entero6_ = valor; }
  int32_t ObtenerEntero6() const { return entero6_; }
  void AsignarEntero7(int32_t valor) { entero7_ = valor; }
  int32_t ObtenerEntero7() const { return entero7_; }
  void AsignarEntero8(int32_t valor) { entero8_ = valor; }
  int32_t ObtenerEntero8() const { return entero8_; }
  void AsignarFecha(const PtDate& fecha) { fecha_ = fecha; }
  PtDate ObtenerFechaMiembro() const { return fecha_; }

  // --- symbol ---
  // The owned symbol; made when the interval has none (5, 0, 0, 0, 1, 0, 0), assigned to the
  // interval's database. The interval keeps it: the caller does not give it up, and stores the
  // interval to make the link permanent.
  Simbolo* ObtenerSimbolo();
  // Gives the interval this symbol (new, taken over with the caller's hold) in place of the current
  // one, whose object in memory is given up and whose record stays; answers the assignment's status.
  int AsignarSimbolo(Simbolo* simbolo);
  // The owned symbol's reference (unset until the symbol is made).
  PtOnDemandOf<Simbolo>& ReferenciaSimbolo() { return simbolo_; }

  // --- stoppages (Previsto: the planned list, Real: the actual one; positions from 0) ---
  ParoCSet& ParosPrevistos() { return parosPrevistos_; }
  ParoCSet& ParosReales() { return parosReales_; }
  void AnadirParoPrevisto(const Paro& paro) { AnadirParo(parosPrevistos_, paro); }
  void AnadirParoReal(const Paro& paro) { AnadirParo(parosReales_, paro); }
  // Inserts before the entry at 0 <= posicion < count; any other position changes nothing.
  void InsertarParoPrevisto(const Paro& paro, int posicion) { InsertarParo(parosPrevistos_, paro, posicion); }
  void InsertarParoReal(const Paro& paro, int posicion) { InsertarParo(parosReales_, paro, posicion); }
  // Deletes the entry and answers the status; outside 0 .. count - 1 answers the count.
  int QuitarParoPrevisto(int posicion) { return QuitarParo(parosPrevistos_, posicion); }
  int QuitarParoReal(int posicion) { return QuitarParo(parosReales_, posicion); }
  // Replace one member of the entry at the position (nothing outside the list).
  void CambiarDuracionParoPrevisto(int posicion, int dias) {
    CambiarParo(parosPrevistos_, posicion, dias, true);
  }
  void CambiarDuracionParoReal(int posicion, int dias) { CambiarParo(parosReales_, posicion, dias, true); }
  void CambiarComienzoParoPrevisto(int posicion, int comienzo) {
    CambiarParo(parosPrevistos_, posicion, comienzo, false);
  }
  void CambiarComienzoParoReal(int posicion, int comienzo) {
    CambiarParo(parosReales_, posicion, comienzo, false);
  }
  // The sum of the list's durations.
  int DiasParosPrevistos() const { return SumaDias(parosPrevistos_); }
  int DiasParosReales() const { return SumaDias(parosReales_); }
  // Whether the day falls in a planned stoppage, counted from the early start, each stoppage's
  // offset taking the earlier stoppages' days as passed.
  bool EnParoPrevisto(int dia);
  // The same over the actual list, counted from day 0.
  bool EnParoReal(int dia) const;
  // The same for a date, turned into a working-day position from the plan's reference date by the
  // plan's calendar (calendar days without one); never for an interval without a plan.
  bool EnParoPrevistoFecha(const PtDate& fecha);
  bool EnParoRealFecha(const PtDate& fecha);

 private:
  void AnadirParo(ParoCSet& paros, const Paro& paro);
  void InsertarParo(ParoCSet& paros, const Paro& paro, int posicion);
  int QuitarParo(ParoCSet& paros, int posicion);
  void CambiarParo(ParoCSet& paros, int posicion, int valor, bool duracion);
  static int SumaDias(const ParoCSet& paros);
  // The date's working-day position from the plan's reference date; -1 without a plan.
  int PosicionDeFecha(const PtDate& fecha);
  // Gives up the symbol object held in memory.
  void SoltarSimbolo();
  void RecursosTipo(PtObjectSet& recursos, PtObjectSet& seleccion, int tipo);

  PtString codigo_;
  PtString texto_;
  int16_t nivel_ = 0;
  float posicionInicial_ = 0.0F;
  float posicionFinal_ = 0.0F;
  PtOnDemandOf<Simbolo> simbolo_;
  int32_t entero6_ = 0;
  int32_t entero7_ = kEntero7PorDefecto;
  int32_t entero8_ = 0;
  PtDate fecha_;
  ParoCSet parosPrevistos_;
  ParoCSet parosReales_;
  Simbolo* simboloEnMemoria_ = nullptr;  // not stored: the symbol object the interval holds
};

// Today's date from the toolkit's local time (tests fix that clock): the date a new plan and a new
// interval start from.
PtDate FechaDeHoy();
