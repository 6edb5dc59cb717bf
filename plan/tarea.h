// Tarea: an activity of a work plan. Durations, the planned and actual schedule values the plan's
// passes write, up to four dates, kind keywords, precedence links and the activities that follow
// it, and the references to the budget data it executes.
#pragma once

#include <cstdint>
#include <functional>

#include "core/dinero.h"
#include "plan/intervalo.h"

class CapituloActividades;
class Consumo;
class Elemento;
class Obra;
class Predecesora;
class UnidadDeObra;
template <class T>
class ConsultaTareaDe;
KALVIO_COMPANEROS_CON_CONSULTA(Tarea, ConsultaTareaDe);
// The link list an activity holds (the link's other companions: plan/predecesora.h).
using PredecesoraOnDemandLSet = PtOnDemandSetOf<Predecesora>;

// Persistent members in schema order: X(number's name, field, type code). Type codes: 11 text,
// 4 float, 19 embedded amount, 0 list, 12 date, 7 32-bit integer.
#define PT_MEMBERS_Tarea(X)                  \
  X(kResumen, resumen_, 11)                  \
  X(kDuracion, duracion_, 4)                 \
  X(kDuracionReal, duracionReal_, 4)         \
  X(kInicioTemprano, inicioTemprano_, 4)     \
  X(kFinTemprano, finTemprano_, 4)           \
  X(kInicioTardio, inicioTardio_, 4)         \
  X(kFinTardio, finTardio_, 4)               \
  X(kInicioReal, inicioReal_, 4)             \
  X(kFinReal, finReal_, 4)                   \
  X(kInicioTardioReal, inicioTardioReal_, 4) \
  X(kFinTardioReal, finTardioReal_, 4)       \
  X(kHolgura, holgura_, 4)                   \
  X(kHolguraReal, holguraReal_, 4)           \
  X(kImporteManual1, importeManual1_, 19)    \
  X(kImporteManual2, importeManual2_, 19)    \
  X(kPredecesoras, predecesoras_, 0)         \
  X(kSucesoras, sucesoras_, 0)               \
  X(kPartidas, partidas_, 0)                 \
  X(kUnidades, unidades_, 0)                 \
  X(kMediciones, mediciones_, 0)             \
  X(kMediciones2, mediciones2_, 0)           \
  X(kFactores, factores_, 0)                 \
  X(kValores2, valores2_, 0)                 \
  X(kFechaInicioReal, fechaInicioReal_, 12)  \
  X(kFechaFinReal, fechaFinReal_, 12)        \
  X(kFecha3, fecha3_, 12)                    \
  X(kFecha4, fecha4_, 12)                    \
  X(kOrden, orden_, 7)                       \
  X(kEntero2, entero2_, 7)                   \
  X(kEntero3, entero3_, 7)

class Tarea : public Intervalo {
  PT_CLASS(Tarea)
 public:
  // Link kinds: which ends of the predecessor and of the owner are tied.
  enum TipoEnlace { kFinComienzo = 0, kComienzoComienzo = 1, kFinFin = 2, kComienzoFin = 3 };

  // Durations 1.0, schedule values 0, zero amounts, empty lists, null dates, order -1; the first
  // string member holds the number 1.
  Tarea();
  Tarea(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Intervalo(base, id, tupla) {}

  // Clears the transient amount 3.
  void Activate() override;
  // In one transaction: deletes the links that name it as predecessor, leaves its predecessors'
  // successor lists, its chapters' and plans' task lists, then deletes it as an interval.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

  void AsignarResumen(const PtString& resumen) override { resumen_ = resumen; }
  PtString ObtenerResumen() const override { return resumen_; }

  // --- the schedule's interface ---
  // The early start / finish, after the plan brought its schedule up to date.
  float ObtenerInicio() override;
  float ObtenerFin() override;
  void ObtenerTareas(TareaOnDemandLSet& tareas) override;
  // The plan whose loose activities hold it, else its chapter's plan; held by the caller.
  void ObtenerPlan(Plan*& plan) override;
  bool SinPredecesoras() override { return predecesoras_.GetNum() == 0; }
  PtDate ObtenerFechaInicio() override { return fechaInicioReal_; }
  PtDate ObtenerFechaFin() override { return fechaFinReal_; }
  PtString ObtenerNombre() const override { return ObtenerResumen(); }
  float ObtenerInicioTemprano() override { return inicioTemprano_; }
  float ObtenerFinTemprano() override { return finTemprano_; }
  float ObtenerInicioReal() override { return inicioReal_; }
  float ObtenerFinReal() override { return finReal_; }
  float ObtenerDuracionTotal() override { return duracion_ + static_cast<float>(DiasParosPrevistos()); }
  float ObtenerDuracionTotalReal() override { return duracionReal_ + static_cast<float>(DiasParosReales()); }
  float ObtenerInicioTardio() override { return inicioTardio_; }
  float ObtenerFinTardio() override { return finTardio_; }
  float ObtenerInicioTardioReal() override { return inicioTardioReal_; }
  // The stored value while there is no actual end date; then the working days from the plan's
  // reference date to that date (0 without a plan).
  float ObtenerFinTardioReal() override;
  float ObtenerHolgura() override { return holgura_; }
  float ObtenerHolguraReal() override { return holguraReal_ < 0.0F ? 0.0F : holguraReal_; }
  virtual PtDate ObtenerFecha3() { return fecha3_; }
  virtual PtDate ObtenerFecha4() { return fecha4_; }

  // --- durations and dates ---
  // Sets the planned duration, and the actual one too while there is no actual start date (then
  // answers nonzero).
  int AsignarDuracion(float dias);
  float ObtenerDuracion() const { return duracion_; }
  void AsignarDuracionReal(float dias) {
    duracionReal_ = dias;
    CambioEnPlan();
  }
  float ObtenerDuracionReal() const { return duracionReal_; }
  // The actual start date; in a plan the actual start becomes its working-day position.
  void AsignarFechaInicio(const PtDate& fecha);
  // The actual end date; in a plan the actual duration becomes the working days from the actual
  // start date to it, both included (0 when it comes before).
  void AsignarFechaFin(const PtDate& fecha);
  void AsignarFecha3(const PtDate& fecha) { fecha3_ = fecha; }
  void AsignarFecha4(const PtDate& fecha) { fecha4_ = fecha; }

  // --- schedule values, as the plan's passes write them ---
  void AsignarInicioTemprano(float valor) {
    inicioTemprano_ = valor;
    CambioDeProgramacion();
  }
  void AsignarFinTemprano(float valor) {
    finTemprano_ = valor;
    CambioDeProgramacion();
  }
  void AsignarInicioTardio(float valor) {
    inicioTardio_ = valor;
    CambioDeProgramacion();
  }
  void AsignarFinTardio(float valor) {
    finTardio_ = valor;
    CambioDeProgramacion();
  }
  void AsignarInicioReal(float valor) { inicioReal_ = valor; }
  void AsignarFinReal(float valor) { finReal_ = valor; }
  void AsignarInicioTardioReal(float valor) { inicioTardioReal_ = valor; }
  void AsignarFinTardioReal(float valor) { finTardioReal_ = valor; }
  void AsignarHolgura(float valor) {
    holgura_ = valor;
    CambioDeProgramacion();
  }
  void AsignarHolguraReal(float valor) { holguraReal_ = valor; }
  void AsignarOrden(int32_t orden) {
    orden_ = orden;
    CambioDeProgramacion();
  }
  int32_t ObtenerOrden() const { return orden_; }
  void AsignarEntero2(int32_t valor) { entero2_ = valor; }
  int32_t ObtenerEntero2() const { return entero2_; }
  void AsignarEntero3(int32_t valor) { entero3_ = valor; }
  int32_t ObtenerEntero3() const { return entero3_; }
  // Early start plus planned duration; late finish minus planned duration.
  float FinCalculado() const { return inicioTemprano_ + duracion_; }
  float InicioTardioCalculado() const { return finTardio_ - duracion_; }
  // Early start, late finish and slack back to 0.
  void ReiniciarPlanificacion();
  // Slack := late start - early start; answered.
  float CalcularHolgura();

  // --- kind keywords (Windows-1252 bytes, compared exactly) ---
  bool TieneClave(const PtString& clave);
  bool EsAcopio() { return TieneClave("acopio"); }
  bool EsDesmonte() { return TieneClave("desmonte"); }
  bool EsMediaLadera() { return TieneClave("media ladera"); }
  bool EsPrestamo() { return TieneClave("pr\xE9stamo"); }
  bool EsTerraplen() { return TieneClave("terrapl\xE9n"); }
  // The same keywords in the same order.
  bool MismasClaves(Tarea& otra);
  // Both the early schedules and the position ranges overlap (bounds included).
  bool SeSolapaCon(Tarea& otra);
  // The chapter whose task list holds it (the first found), held by the caller; null when none.
  CapituloActividades* ObtenerCapitulo();

  // --- precedence (the activity owns its links) ---
  // Makes `otra` a predecessor in one transaction; nonzero when `otra` is this activity, 0 when the
  // link would close a cycle (nothing changes in either case).
  int AnadirPredecesora(Tarea* otra, int tipo, float desfase);
  // Puts a stored link into the list (not when present or when it would close a cycle).
  void AnadirEnlacePredecesora(Predecesora* enlace);
  // The same before the link at 0 <= posicion < count (else answers the count); 1 for a cycle.
  int InsertarPredecesora(Predecesora* enlace, int posicion);
  // Takes the link out of the list (its record stays); the predecessor loses this successor with
  // its last link to it.
  void QuitarPredecesora(Predecesora* enlace);
  void QuitarPredecesoras();
  void AsignarTipoPredecesora(Predecesora* enlace, int tipo);
  void AsignarDesfasePredecesora(Predecesora* enlace, float desfase);
  // Whether this activity can be reached from `otra` through successor lists.
  bool EsSucesoraDe(Tarea* otra);
  // Every link names a predecessor that has an order number.
  bool PredecesorasOrdenadas();
  // Appends each link's predecessor to the list.
  void ReunirPredecesoras(TareaOnDemandLSet& lista);
  // The first stored link of the database whose owner is `otra`, held by the caller; null if none.
  Predecesora* BuscarEnlaceDeTarea(Tarea* otra);
  PredecesoraOnDemandLSet& ObtenerPredecesoras() { return predecesoras_; }
  TareaOnDemandLSet& ObtenerSucesoras() { return sucesoras_; }
  int NumeroPredecesoras() { return predecesoras_.GetNum(); }
  int NumeroSucesoras() { return sucesoras_.GetNum(); }
  // Successor list changes, without a transaction of their own.
  void AnadirSucesora(Tarea* tarea);
  void QuitarSucesora(Tarea* tarea);
  int InsertarSucesora(Tarea* tarea, int posicion);
  // The list (sorted in place by early start, largest first) gives the governing predecessor: the
  // first linked finish to start, else the first; held by the caller, null for an empty list.
  Tarea* PredecesoraDeterminante(TareaOnDemandLSet& lista);
  // The early start its governing predecessor gives (never negative; 0 without predecessors).
  float CalcularInicioPorPredecesora();
  // The first link of this activity's list whose predecessor is `otra`, held; null if none.
  Predecesora* EnlaceConPredecesora(Tarea* otra);
  // Late finish from every link of every successor, with the backward pass's formulas, bounded by
  // the plan's planned duration (0 without a plan) and, in a plan, never before the early finish;
  // the plan's schedule is brought up to date with its backward pass first. Sets the late finish
  // and the late start (the late finish less the duration) and answers the late finish.
  float CalcularFinTardio();
  // With the plan's backward pass requested: the late finish, then the slack.
  void CalcularHolguraYFinTardio();
  // Copies this activity into `destino` (assigned to another database) with its chains of
  // predecessors, in one transaction of that database; nothing when the destination holds an
  // activity of this code.
  void CopiarEnBase(Tarea& destino);

  // --- amounts (plan/tarea_importes.cpp): amounts 1, 2 and 3 of the budget items the activity
  // executes at the bank's current prices, or of its units of work in mode by units ---
  Dinero& Importe1Dias(Dinero& importe, float dias) override;
  Dinero& Importe1EntreDias(Dinero& importe, float desde, float hasta) override;
  Dinero& Importe1EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) override;
  Dinero& Importe1(Dinero& importe) override;
  Dinero& Importe1RealDias(Dinero& importe, float dias) override;
  Dinero& Importe1RealEntreDias(Dinero& importe, float desde, float hasta) override;
  Dinero& Importe1RealEntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) override;
  Dinero& Importe2Dias(Dinero& importe, float dias) override;
  // Successive windows hand out amount 2 in all: the part handed out is kept in amount 2 kept by
  // hand, the last window (reaching the early finish) gets the remainder. The activity is stored.
  Dinero& Importe2EntreDias(Dinero& importe, float desde, float hasta) override;
  Dinero& Importe2EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) override;
  Dinero& Importe2(Dinero& importe) override;
  virtual Dinero& Importe3Dias(Dinero& importe, float dias);
  Dinero& Importe3EntreDias(Dinero& importe, float desde, float hasta) override;
  Dinero& Importe3EntreFechas(Dinero& importe, const PtDate& desde, const PtDate& hasta) override;
  Dinero& Importe3(Dinero& importe) override;
  Dinero& ImporteManual1(Dinero& importe) override;
  Dinero& ImporteManual2(Dinero& importe) override;
  Dinero& ObtenerImporteManual3(Dinero& importe);
  // Amount 1 of the owning plan with 2 decimals (0 without plan); the plan is stored.
  Dinero& ImportePlan(Dinero& importe) override;
  Dinero& ImportePlanReal(Dinero& importe) override { return ImportePlan(importe); }
  // Mode by units: the sum of ImporteUnidad over the positions, 2 decimals (0 in mode by items).
  Dinero& ImporteUnidades(Dinero& importe);
  // The i-th unit's stored current price times the i-th measurement's total.
  Dinero& ImporteUnidad(Dinero& importe, int i);
  // The quantity of the item the activity covers: its quantity 1 when no measurement of it is
  // listed, plus the totals of its listed measurements (only `filtro`'s when given).
  double CantidadDePartida(Turno* partida, Turno* filtro);
  // With one budget item: its quantity times the yield of the item's unit's first line of `unidad`.
  double CantidadDeUnidadAuxiliar(Turno* unidad, Turno* filtro);
  // Sums over the budget items of what they certified between two certifications, their amount 2
  // at the current price and their partial amount 2; the decimals of amount 2 kept by hand.
  Dinero& ImporteCertificadoEntre(Dinero& importe, int primera, int ultima);
  Dinero& ImporteCantidad2(Dinero& importe);
  Dinero& ImporteCantidad2Pendiente(Dinero& importe);

  // --- resource lines (plan/tarea_recursos.cpp): copies of the decomposition lines of its units of
  // work, scaled by their quantities, kept in memory only ---
  // Empties the lines and builds them again from the lists.
  void ConstruirRecursos();
  // The lines, built first when there are none.
  PtOnDemandSet& ObtenerRecursos();
  // Adds its element lines into the set: copies stored in the activity's database into an empty
  // set; else into the set's line of the same element (yields added, stored), or the line itself.
  void AcumularRecursos(PtObjectSet& recursos) override;
  // Every line of the set scaled to the part of the activity's planned time within the window.
  void RecursosEntreDias(PtObjectSet& recursos, float desde, float hasta) override;
  void RecursosEntreFechas(PtObjectSet& recursos, const PtDate& desde, const PtDate& hasta) override;
  virtual void AjustarRecursoDias(Consumo* linea, float dias);
  virtual void AjustarRecursoEntreDias(Consumo* linea, float desde, float hasta);
  virtual void AjustarRecursoEntreFechas(Consumo* linea, const PtDate& desde, const PtDate& hasta);
  // A stored copy of its (built) line of the element, held by the caller; `copia` unchanged when it
  // has none.
  virtual void CopiarRecursoDeElemento(Consumo*& copia, Elemento* elemento);
  // Whole days that `cantidad` of the unit takes at its current process's (effective) quantity
  // times the factor, rounded up; a process of quantity 1 lasts as long as its longest auxiliary
  // unit, at least 1. A unit met again on its own path raises error_datos.
  virtual int CalcularDuracionUnidad(UnidadDeObra* unidad, double cantidad, float factor, int efectiva);

  // --- forecasts of the whole duration in working days (plan/tarea_previsiones.cpp): the amount
  // left at the pace the amount executed in a period of the work's certifications kept, counted from
  // the actual start. Without a plan: 0 (to origin) or the planned duration with stoppages. ---
  float ProyectarDuracionAOrigen();
  float ProyectarDuracionEntreCertificaciones(int primera, int ultima);
  float ProyectarDuracionAOrigen2();
  float ProyectarDuracionUltimoPeriodo();
  // The planned duration with stoppages; with amount 2 above 0 and a plan, the amount 1 left at
  // amount 2's pace between the dates, plus the working days from the actual start to `hasta`.
  float ProyectarDuracionPorImporte2(const PtDate& desde, const PtDate& hasta);

  // --- breaking down (plan/tarea_desglose.cpp) ---
  // With more than one budget item: a new chapter of the activity's code, titled with its summary,
  // under the activity's chapter (on the plan for a loose activity), with one activity per item
  // (code + "." + position, the item's text, the days its unit takes for its measured quantity);
  // then this activity is deleted. Nothing with one item or none.
  void DesglosarPorPartidas();
  void Desglosar() { DesglosarPorPartidas(); }
  // When the first budget item's unit uses more than one auxiliary unit in its current process: the
  // same new chapter, with one activity per line of that process whose component is a unit of work
  // (code + "." + the line's position, the unit's summary, the first item and that unit), at the
  // default durations; then this activity is deleted.
  void DesglosarPorUnidades();

  // --- taking over other activities' references (plan/tarea_fusion.cpp) ---
  // Takes over the budget items of the activities of the list (from the last) and deletes them,
  // each taken out of its chapter first.
  void AbsorberTareas(TareaOnDemandLSet& tareas);
  // Appends the budget items of `origen` that this activity does not list (from its last), each
  // with its factor; this activity is stored after each (when it has a database).
  void RecibirPartidas(Tarea& origen);
  // Takes over the measurements of `origen` when both are in the same mode; the lists of `origen`
  // keep their entries, and neither activity is stored. In mode by units, its unit/measurement
  // pairs: a pair whose unit this activity lists already adds its total into this activity's
  // measurement of that unit (which is stored), any other is appended (unit and measurement
  // together; a measurement without unit alone), so the lists stay parallel and no quantity is
  // lost; answers the total this activity now holds for the first measurement of `origen` (0 when
  // it has none). In mode by items, for amounts 1 and 2 alike, each of its item measurements
  // joins this activity's unless this activity lists that item without measurements of it (it
  // covers all of it already); an item both list that `origen` covers all of drops this
  // activity's measurements of it (now it covers all of it); the units of work of `origen` are
  // appended when absent; answers 0. Call it before RecibirPartidas.
  double RecibirMediciones(Tarea& origen);
  // Adds each priced budget item's quantities into the list's item of the same unit of work, or
  // appends a new item of that unit (Partida::AcumularEnLista with weights 1). The list is a list
  // of priced items or any object set: in the latter its priced items are looked up and the items
  // made are appended to it.
  void AcumularPartidasEn(PtObjectSet& partidas) override;

  // --- budget references (plan/tarea_referencias.cpp). Without budget items the activity is in
  // mode by units (units and measurements parallel); with them, in mode by items. Operations guarded
  // by a mode do nothing in the other; an invalid position does nothing and answers the size. ---
  void AnadirPartida(Turno* partida);
  int InsertarPartida(Turno* partida, int posicion);
  // Takes the object out of the budget items; the last one going sets kept amount 1 to 0.
  void QuitarReferencia(Turno* objeto);
  TurnoOnDemandLSet& ObtenerPartidas() { return partidas_; }
  int NumeroPartidas() { return partidas_.GetNum(); }
  bool ModoPorPartidas() { return partidas_.GetNum() > 0; }
  void AnadirUnidadDeObra(Turno* unidad);
  int InsertarUnidadDeObra(Turno* unidad, int posicion);
  void AnadirUnidadDeObraDePartida(Turno* unidad);
  int InsertarUnidadDeObraDePartida(Turno* unidad, int posicion);
  void QuitarUnidadDeObra(Turno* unidad);
  void QuitarUnidadDeObraDePartida(Turno* unidad);
  int NumeroUnidadesSinPartidas() { return ModoPorPartidas() ? 0 : unidades_.GetNum(); }
  int NumeroUnidadesConPartidas() { return ModoPorPartidas() ? unidades_.GetNum() : 0; }
  TurnoOnDemandLSet* ObtenerUnidadesSinPartidas() { return ModoPorPartidas() ? nullptr : &unidades_; }
  TurnoOnDemandLSet* ObtenerUnidadesConPartidas() { return ModoPorPartidas() ? &unidades_ : nullptr; }
  void AnadirMedicion(Turno* medicion);
  int InsertarMedicion(Turno* medicion, int posicion);
  void AnadirMedicionDePartida(Turno* medicion);
  int InsertarMedicionDePartida(Turno* medicion, int posicion);
  void AnadirMedicionDePartida2(Turno* medicion);
  int InsertarMedicionDePartida2(Turno* medicion, int posicion);
  void QuitarMedicion(Turno* medicion);
  void QuitarMedicionDePartida(Turno* medicion);
  void QuitarMedicionDePartida2(Turno* medicion);
  void QuitarMediciones();
  int NumeroMedicionesSinPartidas() { return ModoPorPartidas() ? 0 : mediciones_.GetNum(); }
  int NumeroMedicionesConPartidas() { return ModoPorPartidas() ? mediciones_.GetNum() : 0; }
  int NumeroMediciones2() { return mediciones2_.GetNum(); }
  TurnoOnDemandLSet* ObtenerMedicionesSinPartidas() { return ModoPorPartidas() ? nullptr : &mediciones_; }
  TurnoOnDemandLSet* ObtenerMedicionesDePartidas() { return ModoPorPartidas() ? &mediciones_ : nullptr; }
  TurnoOnDemandLSet& ObtenerMediciones2() { return mediciones2_; }
  bool PartidaConMediciones(Turno* partida);
  bool PartidaConMediciones2(Turno* partida);
  // The total of the i-th measurement (0 when there is none).
  double TotalMedicion(int i);
  // Mode by units: the sum of the measurements' totals; 0 in mode by items.
  double TotalMediciones();
  void AsignarTotalMedicion(int i, double total);
  void SumarATotalMedicion(int i, double cantidad);
  // Mode by units: the measurements give way to one new measurement of the total. Mode by items:
  // nothing (a measurement there would be referred to by nothing).
  void AsignarCantidad(double total);
  // The factor at the item's position (1.0 when not listed); the factors are padded with 1.0 first.
  float ObtenerFactorPartida(Turno* partida);
  void AsignarFactorPartida(Turno* partida, float factor);

  // --- budget references and stored values ---
  TurnoOnDemandLSet& ListaPartidas() { return partidas_; }
  TurnoOnDemandLSet& ListaUnidades() { return unidades_; }
  TurnoOnDemandLSet& ListaMediciones() { return mediciones_; }
  TurnoOnDemandLSet& ListaMediciones2() { return mediciones2_; }
  floatLSet& Factores() { return factores_; }
  floatLSet& Valores2() { return valores2_; }
  // The kept amounts; a euro-kind bank's activity keeps them in pesetas (the setters convert, the
  // amounts kept by hand above convert back). The setters do not store the activity.
  void AsignarImporteManual1(const Dinero& importe) { Asignar(importeManual1_, AGuardar(importe)); }
  const Dinero& ImporteManual1Guardado() const { return importeManual1_; }
  void AsignarImporteManual2(const Dinero& importe) { Asignar(importeManual2_, AGuardar(importe)); }
  const Dinero& ImporteManual2Guardado() const { return importeManual2_; }
  void AsignarImporteManual3(const Dinero& importe) { Asignar(importeManual3_, AGuardar(importe)); }
  const Dinero& ImporteManual3Guardado() const { return importeManual3_; }

 private:
  friend class CopiaTareas;
  // The amount with its own decimals (a Dinero assignment keeps the target's decimals).
  static void Asignar(Dinero& destino, const Dinero& importe) {
    destino.PonerDecimales(importe.Decimales());
    destino = importe;
  }
  // The amount as kept: in pesetas for a euro-kind bank; and the kept amount read back.
  Dinero AGuardar(const Dinero& importe);
  Dinero& Leido(Dinero& importe, const Dinero& guardado);
  // The list's entry at i (a measurement, unit or item), held by the caller; null when empty or
  // gone (a gone entry is removed and the activity stored).
  Turno* Entrada(TurnoOnDemandLSet& lista, int i);
  // The item measurements of `origen` for amount 1 (`mediciones`) or 2 (`mediciones2`) taken over
  // in mode by items (RecibirMediciones).
  void RecibirMedicionesDePartidas(Tarea& origen, bool segunda);
  // Takes over what `origen` executes of the item `partida` (of every item when null): the item with
  // its factor and the measurements of it in both lists, as a breakdown hands them on.
  void HeredarPartidas(Tarea& origen, Turno* partida);
  // The dates as day positions for the amounts between dates; and the working days of the activity
  // between them (the plan's calendar, or one that works every day).
  void PosicionesDeFechas(const PtDate& desde, const PtDate& hasta, float& a, float& b, bool marcaIgual);
  float DiasLaborables(const PtDate& desde, const PtDate& hasta);
  // The shared steps of the forecasts: executed and remaining amounts and the period's dates.
  using PeriodoObra = std::function<void(Obra&, PtDate&, PtDate&)>;
  float Proyectar(const Dinero& ejecutado, const Dinero& pendiente, const PeriodoObra& periodo,
                  float sinPlan);
  // Amount 2 or 3 within a window (the shared steps of Importe2EntreDias and Importe3EntreDias).
  Dinero& ImporteEntreDiasRepartido(Dinero& importe, float desde, float hasta, bool dos);
  // Puts the link into the list at `posicion` (appends with -1), sets its owner, stores it and the
  // predecessor, which gains this successor; `comprobarCiclo` false only for a predecessor that
  // has no links of its own yet (nothing reaches it).
  void Enlazar(Predecesora& enlace, int posicion, bool comprobarCiclo);

  PtString resumen_;
  float duracion_ = 1.0F;
  float duracionReal_ = 1.0F;
  float inicioTemprano_ = 0.0F;
  float finTemprano_ = 0.0F;
  float inicioTardio_ = 0.0F;
  float finTardio_ = 0.0F;
  float inicioReal_ = 0.0F;
  float finReal_ = 0.0F;
  float inicioTardioReal_ = 0.0F;
  float finTardioReal_ = 0.0F;
  float holgura_ = 0.0F;
  float holguraReal_ = 0.0F;
  Dinero importeManual1_;
  Dinero importeManual2_;
  PredecesoraOnDemandLSet predecesoras_;
  TareaOnDemandLSet sucesoras_;
  TurnoOnDemandLSet partidas_;
  TurnoOnDemandLSet unidades_;
  TurnoOnDemandLSet mediciones_;
  TurnoOnDemandLSet mediciones2_;
  floatLSet factores_;
  floatLSet valores2_;
  PtDate fechaInicioReal_;
  PtDate fechaFinReal_;
  PtDate fecha3_;
  PtDate fecha4_;
  int32_t orden_ = -1;
  int32_t entero2_ = 0;
  int32_t entero3_ = 0;
  Dinero importeManual3_;   // not stored
  PtOnDemandSet consumos_;  // not stored: the resource lines
};

// Query over activities: the generic conditions and sorts, and the named ones of the plan.
template <class T>
class ConsultaTareaDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  // The referred budget items hold the object.
  int FiltrarPorObjetoReferido(const PtObject* objeto) { return Contiene(Tarea::kPartidas, objeto); }
  // The predecessor links / successors hold the object.
  int CondicionPredecesora(const PtObject* enlace) { return Contiene(Tarea::kPredecesoras, enlace); }
  int CondicionSucesora(const PtObject* tarea) { return Contiene(Tarea::kSucesoras, tarea); }
  // Code (the interval's member 0) compared with the text; "*" in it is a pattern.
  int FiltrarCodigo(const PtString& codigo, int comparacion = 1) {
    return this->PutMember(IdIntervalo(), Intervalo::kCodigo, 11, 1, pt::Value(codigo), comparacion, 1, 0);
  }
  int OrdenarPorCodigo(int orden = 0) {
    return this->PutSortMember(IdIntervalo(), Intervalo::kCodigo, 11, 1, orden);
  }
  int OrdenarPorInicioTemprano(int orden = 0) { return this->Ordenar(Tarea::kInicioTemprano, orden); }
  int OrdenarPorFinTemprano(int orden = 0) { return this->Ordenar(Tarea::kFinTemprano, orden); }
  int OrdenarPorInicioTardio(int orden = 0) { return this->Ordenar(Tarea::kInicioTardio, orden); }
  int OrdenarPorInicioReal(int orden = 0) { return this->Ordenar(Tarea::kInicioReal, orden); }
  int OrdenarPorFinReal(int orden = 0) { return this->Ordenar(Tarea::kFinReal, orden); }
  int OrdenarPorFechaInicioReal(int orden = 0) { return this->Ordenar(Tarea::kFechaInicioReal, orden); }
  int OrdenarPorFechaFinReal(int orden = 0) { return this->Ordenar(Tarea::kFechaFinReal, orden); }
  int OrdenarPorOrden(int orden = 0) { return this->Ordenar(Tarea::kOrden, orden); }

 private:
  static const PtClassIdentifier& IdIntervalo() { return PtQueryOf<Intervalo>::Identifier(); }
  int Contiene(int m, const PtObject* objeto) { return this->FiltrarObjeto(m, 1, 5, objeto); }
};
