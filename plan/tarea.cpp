// Tarea: declaration, durations and actual dates, schedule values, kind keywords, placement in the
// plan and the delete that takes the activity out of links, chapters and plans.
#include "plan/tarea.h"

#include <algorithm>

#include "persistence/retenido.h"
#include "plan/capitulo_actividades.h"
#include "plan/clases_plan.h"
#include "plan/listas_plan.h"
#include "plan/plan.h"
#include "plan/predecesora.h"

// Implements an activity's ties to its plan: finding its plan and chapter by database queries,
// keeping durations and actual dates in step with the plan's working-day positions, resetting and
// computing schedule values, and comparing keywords and overlaps. Setters mark the change through
// CambioEnPlan or CambioDeProgramacion before writing. Delete runs in one transaction: links
// naming the activity as predecessor are deleted, its predecessors drop it as successor, and
// chapters and plans drop it from their task lists. Only then is the interval itself deleted.
KALVIO_CLASE(Tarea, Intervalo);

Tarea::Tarea() { AsignarCadena1Numero(1.0); }

void Tarea::Activate() {
  Intervalo::Activate();
  // Amount 3 is not stored, so every activation restarts it from a default Dinero.
  importeManual3_ = Dinero();
}

void Tarea::ObtenerTareas(TareaOnDemandLSet& tareas) { Comprobar(tareas.Append(this)); }

void Tarea::ObtenerPlan(Plan*& plan) {
  plan = nullptr;
  // An unstored activity, or one without a database, cannot be found by a query, so the plan stays
  // null.
  if (!GetBase() || !IsStored()) return;
  PlanQuery consulta(GetBase());
  consulta.CondicionTarea(this);
  plan = PrimeroQue<Plan>(*this, consulta);
  if (plan) return;
  // The chapter is held only while its plan is looked up; the plan found is handed on held to the
  // caller.
  const Retenido<CapituloActividades> capitulo(ObtenerCapitulo());
  if (capitulo) capitulo->ObtenerPlan(plan);
}

CapituloActividades* Tarea::ObtenerCapitulo() {
  if (!GetBase() || !IsStored()) return nullptr;
  CapituloActividadesQuery consulta(GetBase());
  consulta.CondicionTarea(this);
  return PrimeroQue<CapituloActividades>(*this, consulta);
}

int Tarea::AsignarDuracion(float dias) {
  CambioEnPlan();
  duracion_ = dias;
  // Once an actual start date exists, the actual duration follows the end date instead, and 0 is
  // answered.
  if (!fechaInicioReal_.IsEmpty()) return 0;
  duracionReal_ = dias;
  return 1;
}

void Tarea::AsignarFechaInicio(const PtDate& fecha) {
  CambioEnPlan();
  fechaInicioReal_ = fecha;
  // Clearing the date leaves the actual start position as it was.
  if (fecha.IsEmpty()) return;
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  if (plan) inicioReal_ = plan->PosicionDeFecha(fecha, true);
}

void Tarea::AsignarFechaFin(const PtDate& fecha) {
  CambioEnPlan();
  fechaFinReal_ = fecha;
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  // Without both dates there is no period to count.
  if (!plan || fecha.IsEmpty() || fechaInicioReal_.IsEmpty()) return;
  // Dates four days apart with one non-working day between them give 4 - 1 + 1 = 4; an end three
  // days before the start gives -2, which is kept as 0.
  const float dias = static_cast<float>(fecha - fechaInicioReal_) -
                     plan->DiasNoLaborablesEntre(fechaInicioReal_, fecha) + 1.0F;
  duracionReal_ = std::max(0.0F, dias);
}

float Tarea::ObtenerFinTardioReal() {
  if (fechaFinReal_.IsEmpty()) return finTardioReal_;
  Plan* p = nullptr;
  ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  return plan ? plan->PosicionDeFecha(fechaFinReal_, false) : 0.0F;
}

void Tarea::ReiniciarPlanificacion() {
  CambioDeProgramacion();
  inicioTemprano_ = 0.0F;
  finTardio_ = 0.0F;
  holgura_ = 0.0F;
}

float Tarea::CalcularHolgura() {
  CambioDeProgramacion();
  // A late start of 8 and an early start of 5 store and answer a slack of 3.
  return holgura_ = ObtenerInicioTardio() - ObtenerInicioTemprano();
}

bool Tarea::TieneClave(const PtString& clave) {
  const std::string& buscada = clave.Narrow();
  PtStringLSet& claves = ObtenerClaves();
  // An activity without keywords matches nothing.
  return std::ranges::any_of(claves.Items(), [&](const PtString& c) { return c.Narrow() == buscada; });
}

bool Tarea::MismasClaves(Tarea& otra) {
  const auto& mias = ObtenerClaves().Items();
  const auto& suyas = otra.ObtenerClaves().Items();
  // Lists of different lengths, or with the same keywords in another order, differ.
  return std::ranges::equal(mias, suyas,
                            [](const PtString& a, const PtString& b) { return a.Narrow() == b.Narrow(); });
}

bool Tarea::SeSolapaCon(Tarea& otra) {
  // Bounds are included: an activity ending at 5 overlaps one starting at 5.
  const bool enTiempo = std::max(ObtenerInicioTemprano(), otra.ObtenerInicioTemprano()) <=
                        std::min(ObtenerFinTemprano(), otra.ObtenerFinTemprano());
  const bool enPosicion = std::max(ObtenerPosicionInicial(), otra.ObtenerPosicionInicial()) <=
                          std::min(ObtenerPosicionFinal(), otra.ObtenerPosicionFinal());
  return enTiempo && enPosicion;
}

int Tarea::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtBase* base = GetBase();
  CambioEnPlan();
  // Without a database there is nothing to unlink and no transaction.
  if (!base) return Intervalo::Delete(profundidad, bloqueo, vigilancia);
  PtTransaction transaccion(base);
  if (IsStored()) {
    // a. The links that name it as predecessor go (each detaches itself from its owners).
    PredecesoraQuery porPredecesora(base);
    porPredecesora.CondicionPredecesora(this);
    PredecesoraOnDemandLSet enlaces(base);
    ConsultarExtension<Predecesora>(*this, porPredecesora, enlaces);
    RecorrerLista(*this, enlaces, [&](Predecesora& enlace) {
      if (enlace.IsStored()) enlace.Delete();
      return true;
    });
    // b. Its predecessors lose it as successor.
    RecorrerLista(*this, predecesoras_, [&](Predecesora& enlace) {
      const Retenido<Tarea> predecesora(enlace.ObtenerPredecesora());
      if (predecesora && predecesora->sucesoras_.Find(this) == 0) {
        predecesora->QuitarSucesora(this);
        Comprobar(predecesora->Store(0));
      }
      return true;
    });
    // c. Its chapters and plans let it go.
    CapituloActividadesQuery porTarea(base);
    porTarea.CondicionTarea(this);
    CapituloActividadesOnDemandLSet capitulos(base);
    ConsultarExtension<CapituloActividades>(*this, porTarea, capitulos);
    RecorrerLista(*this, capitulos, [&](CapituloActividades& capitulo) {
      capitulo.QuitarTarea(this);
      Comprobar(capitulo.Store(0));
      return true;
    });
    PlanQuery porTareaSuelta(base);
    porTareaSuelta.CondicionTarea(this);
    PlanOnDemandLSet planes(base);
    ConsultarExtension<Plan>(*this, porTareaSuelta, planes);
    RecorrerLista(*this, planes, [&](Plan& plan) {
      plan.QuitarTarea(this);
      Comprobar(plan.Store(0));
      return true;
    });
  }
  // d. The activity itself, with its symbol.
  const int estado = Intervalo::Delete(profundidad, bloqueo, vigilancia);
  Comprobar(transaccion.Commit());
  return estado;
}
