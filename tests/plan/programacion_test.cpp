// The plan's schedule: precedence numbering, the planned and actual passes, the slacks, and the
// change tracking that spares a schedule computed since the last change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "plan/cambios_plan.h"
#include "tests/plan/plan_prueba.h"

namespace {

class ProgramacionTest : public PlanPrueba {
 protected:
  struct Soltar {
    void operator()(PtObject* o) const { o->Forget(); }
  };
  void SetUp() override {
    PlanPrueba::SetUp();
    base_ = CrearBase("programa");
    plan_.reset(Guardado(base_, new Plan()));
  }
  void TearDown() override {
    tareas_.clear();
    plan_.reset();
    CerrarBase(base_);
    PlanPrueba::TearDown();
  }
  // A loose activity of the plan with the duration.
  Tarea* Actividad(const char* codigo, float duracion) {
    Tarea* t = NuevaTarea(base_, codigo);
    tareas_.emplace_back(t);
    t->AsignarDuracion(duracion);
    EXPECT_EQ(plan_->AnadirTarea(t), 0);
    EXPECT_EQ(plan_->Store(0), 0);
    return t;
  }
  // A (5), B (3) after A finish to start, C (2) after A start to start with lag 1.
  void Ejemplo() {
    a_ = Actividad("A", 5.0F);
    b_ = Actividad("B", 3.0F);
    c_ = Actividad("C", 2.0F);
    b_->AnadirPredecesora(a_, Tarea::kFinComienzo, 0.0F);
    c_->AnadirPredecesora(a_, Tarea::kComienzoComienzo, 1.0F);
  }
  static std::vector<float> Valores(const std::vector<Tarea*>& tareas, float (Tarea::*valor)()) {
    std::vector<float> v;
    for (Tarea* t : tareas) v.push_back((t->*valor)());
    return v;
  }
  // The Monday 2024-03-04 plan with a Saturday-Sunday weekend.
  void CalendarioSemanal() {
    Retenido<Calendario> calendario(new Calendario());
    calendario->AnadirDiaSemanaNoLaborable(PtSaturday);
    calendario->AnadirDiaSemanaNoLaborable(PtSunday);
    Guardado(base_, calendario.get());
    plan_->AsignarFecha(PtDate(4, 3, 2024));
    plan_->AsignarFechaIntervalo(PtDate(4, 3, 2024));
    plan_->AsignarCalendario(calendario.get());
    EXPECT_EQ(plan_->Store(0), 0);
  }

  PtBase* base_ = nullptr;
  std::unique_ptr<Plan, Soltar> plan_;
  std::vector<std::unique_ptr<Tarea, Soltar>> tareas_;
  Tarea* a_ = nullptr;
  Tarea* b_ = nullptr;
  Tarea* c_ = nullptr;
};

TEST_F(ProgramacionTest, AnEmptyPlanLastsNothing) {
  plan_->AsignarDuracion(4.0F);
  EXPECT_EQ(plan_->CalcularDuracion(), 0.0F);
  Reabrir(base_);
  plan_.reset();
  PlanAllSet planes(base_);
  Retenido<Plan> leido;
  ASSERT_EQ(planes.Get(leido.Recibir(), 0), 0);
  EXPECT_EQ(leido->ObtenerDuracionTotal(), 0.0F);
}

TEST_F(ProgramacionTest, ForwardAndBackwardPasses) {
  Ejemplo();
  const std::vector<Tarea*> abc = {a_, b_, c_};
  EXPECT_EQ(plan_->CalcularDuracion(), 8.0F);
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerInicio), std::vector<float>({0, 5, 1}));
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerFin), std::vector<float>({5, 8, 3}));
  EXPECT_EQ(std::vector<int>({a_->ObtenerOrden(), b_->ObtenerOrden(), c_->ObtenerOrden()}),
            std::vector<int>({0, 1, 2}));
  plan_->AsignarPasadaTardia(1);
  EXPECT_EQ(plan_->CalcularDuracion(), 8.0F);
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerFinTardio), std::vector<float>({5, 8, 8}));
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerHolgura), std::vector<float>({0, 0, 5}));
  // The plan grows to 12: the first backward pass is bounded by 12 already.
  b_->AsignarDuracion(7.0F);
  EXPECT_EQ(plan_->CalcularDuracion(), 12.0F);
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerFinTardio), std::vector<float>({5, 12, 12}));
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerHolgura), std::vector<float>({0, 0, 9}));
  // The slacks computed again by each activity give the same.
  plan_->CalcularHolguras();
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerFinTardio), std::vector<float>({5, 12, 12}));
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerHolgura), std::vector<float>({0, 0, 9}));
  // Without the backward pass the slacks are cleared.
  plan_->AsignarPasadaTardia(0);
  plan_->CalcularHolguras();
  EXPECT_EQ(Valores(abc, &Tarea::ObtenerHolgura), std::vector<float>({0, 0, 0}));
}

// Each activity's own late finish takes every successor, as the backward pass (S1 gives X 8, S2 7);
// the schedule that the next activity brings up to date writes the previous one's back.
TEST_F(ProgramacionTest, SlacksLeaveEveryActivityButTheLastWithTheSchedulesValues) {
  Actividad("L", 10.0F);
  Tarea* p = Actividad("P", 1.0F);
  Tarea* x = Actividad("X", 1.0F);
  Tarea* s1 = Actividad("S1", 2.0F);
  Tarea* s2 = Actividad("S2", 1.0F);
  x->AnadirPredecesora(p, Tarea::kFinComienzo, 0.0F);
  s1->AnadirPredecesora(x, Tarea::kFinComienzo, 0.0F);
  s2->AnadirPredecesora(x, Tarea::kFinFin, 3.0F);
  plan_->AsignarPasadaTardia(1);
  EXPECT_EQ(plan_->CalcularDuracion(), 10.0F);
  EXPECT_EQ(x->ObtenerFinTardio(), 7.0F);
  EXPECT_EQ(x->CalcularFinTardio(), 7.0F);  // S2's bound as well as S1's, as the pass
  // X comes before P (late finishes 7 and 6): P's schedule puts X's 7 back.
  plan_->CalcularHolguras();
  EXPECT_EQ(Valores({x, p}, &Tarea::ObtenerFinTardio), std::vector<float>({7, 6}));
  EXPECT_EQ(Valores({x, p}, &Tarea::ObtenerHolgura), std::vector<float>({5, 5}));
}

TEST_F(ProgramacionTest, LinkKindsAndLags) {
  struct Caso {
    const char* nombre;
    int tipo;
    float desfase;
    float inicio, fin;
  };
  // From a 10-day activity to a 2-day one.
  const std::vector<Caso> casos = {
      {"finish to start", Tarea::kFinComienzo, 1.0F, 11, 13},
      {"start to start", Tarea::kComienzoComienzo, 2.0F, 2, 4},
      {"finish to finish", Tarea::kFinFin, 0.0F, 8, 10},
      {"start to finish", Tarea::kComienzoFin, 4.0F, 2, 4},
      {"negative lag", Tarea::kComienzoComienzo, -3.0F, 0, 2},
      {"unknown kind", 7, 5.0F, 0, 2},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Tarea* x = Actividad("X", 10.0F);
    Tarea* y = Actividad("Y", 2.0F);
    y->AnadirPredecesora(x, caso.tipo, caso.desfase);
    plan_->CalcularDuracion();
    EXPECT_EQ(y->ObtenerInicio(), caso.inicio);
    EXPECT_EQ(y->ObtenerFin(), caso.fin);
    y->Delete(0);
    x->Delete(0);
  }
}

// A network with every link kind and negative lags, worked by hand. Forward: A 0-4; B start to
// start +2: 2-5; C finish to finish -1: 1-3; D start to finish +6 after B: 3-8; E finish to start -1
// after C and 0 after D: 8-9. Backward from 9: E 9; D 8 (E's late start); C 9 (E's late start + 1);
// B 5 (D's late finish - 6 + B's 3 days); A 4 (B's late start - 2 + A's 4 days; C gives 10).
TEST_F(ProgramacionTest, TheBackwardPassOverEveryLinkKindAndNegativeLags) {
  Tarea* a = Actividad("A", 4.0F);
  Tarea* b = Actividad("B", 3.0F);
  Tarea* c = Actividad("C", 2.0F);
  Tarea* d = Actividad("D", 5.0F);
  Tarea* e = Actividad("E", 1.0F);
  b->AnadirPredecesora(a, Tarea::kComienzoComienzo, 2.0F);
  c->AnadirPredecesora(a, Tarea::kFinFin, -1.0F);
  d->AnadirPredecesora(b, Tarea::kComienzoFin, 6.0F);
  e->AnadirPredecesora(c, Tarea::kFinComienzo, -1.0F);
  e->AnadirPredecesora(d, Tarea::kFinComienzo, 0.0F);
  plan_->AsignarPasadaTardia(1);
  EXPECT_EQ(plan_->CalcularDuracion(), 9.0F);
  const std::vector<Tarea*> todas = {a, b, c, d, e};
  EXPECT_EQ(Valores(todas, &Tarea::ObtenerInicioTemprano), std::vector<float>({0, 2, 1, 3, 8}));
  EXPECT_EQ(Valores(todas, &Tarea::ObtenerFinTardio), std::vector<float>({4, 5, 9, 8, 9}));
  EXPECT_EQ(Valores(todas, &Tarea::ObtenerInicioTardio), std::vector<float>({0, 2, 7, 3, 8}));
  EXPECT_EQ(Valores(todas, &Tarea::ObtenerHolgura), std::vector<float>({0, 0, 6, 0, 0}));
}

// Two links between the same pair: both bound the predecessor. A (2); B (2) after A finish to start
// with lags 0 and 3: B 5-7; L (10) alone. By hand A's late finish is 5 (B's late start 8 - 3) and
// its slack 3, in the plan's backward pass and in the activity's own computation.
TEST_F(ProgramacionTest, TwoLinksToOnePredecessorBothBoundItsLateFinish) {
  Tarea* a = Actividad("A", 2.0F);
  Tarea* b = Actividad("B", 2.0F);
  Actividad("L", 10.0F);
  b->AnadirPredecesora(a, Tarea::kFinComienzo, 0.0F);
  b->AnadirPredecesora(a, Tarea::kFinComienzo, 3.0F);
  plan_->AsignarPasadaTardia(1);
  EXPECT_EQ(plan_->CalcularDuracion(), 10.0F);
  EXPECT_EQ(b->ObtenerInicioTemprano(), 5.0F);
  EXPECT_EQ(a->ObtenerFinTardio(), 5.0F);
  EXPECT_EQ(a->ObtenerHolgura(), 3.0F);
  EXPECT_EQ(a->CalcularFinTardio(), 5.0F);
  plan_->CalcularHolguras();
  EXPECT_EQ(a->ObtenerFinTardio(), 5.0F);
  EXPECT_EQ(a->ObtenerHolgura(), 3.0F);
}

// An activity's late finish, late start and slack.
struct ValoresTardios {
  float fin, inicio, holgura;
  bool operator==(const ValoresTardios&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const ValoresTardios& v) {
    return os << "late finish " << v.fin << ", late start " << v.inicio << ", slack " << v.holgura;
  }
};

// An activity's own late finish takes every successor's bound with the backward pass's formulas:
// A (2) with two successors B and C of the kinds, lags and durations below, and L (10) alone. By
// hand, B (2) finish to start 0 and C (1) finish to start 5 give A min(8 - 0, 9 - 5) = 4 (the walk
// that stopped at B, first by late start, gave 8). In every case `CalcularFinTardio` (with or
// without the plan's backward pass set), `CalcularHolguraYFinTardio` and `CalcularHolguras` leave
// each activity the late finish, late start and slack of the full backward pass, also after
// reopening.
TEST_F(ProgramacionTest, AnActivitysLateFinishTakesEverySuccessorAsTheBackwardPassDoes) {
  struct Enlace {
    int tipo;
    float desfase;
    float duracion;
  };
  struct Caso {
    const char* nombre;
    Enlace b, c;
    float finTardioA;  // by hand; -1 where only the pass is compared
  };
  const std::vector<Caso> casos = {
      {"finish to start 0 and 5", {Tarea::kFinComienzo, 0, 2}, {Tarea::kFinComienzo, 5, 1}, 4},
      {"the same added the other way", {Tarea::kFinComienzo, 5, 1}, {Tarea::kFinComienzo, 0, 2}, 4},
      {"finish to start, then start to start",
       {Tarea::kFinComienzo, 0, 2},
       {Tarea::kComienzoComienzo, 7, 1},
       4},
      {"finish to start, then finish to finish", {Tarea::kFinComienzo, 0, 2}, {Tarea::kFinFin, 6, 1}, 4},
      {"finish to start, then start to finish", {Tarea::kFinComienzo, 0, 2}, {Tarea::kComienzoFin, 8, 1}, 4},
      {"start to start, then finish to start",
       {Tarea::kComienzoComienzo, 1, 3},
       {Tarea::kFinComienzo, 2, 1},
       -1},
      {"finish to finish and start to finish", {Tarea::kFinFin, 2, 2}, {Tarea::kComienzoFin, 3, 4}, -1},
      {"negative lags", {Tarea::kFinComienzo, -1, 2}, {Tarea::kFinFin, -3, 5}, -1},
      {"a lag past the plan's end", {Tarea::kFinComienzo, 0, 1}, {Tarea::kFinComienzo, 9, 1}, -1},
      {"an unknown kind", {Tarea::kFinComienzo, 0, 2}, {7, 5, 1}, 8},
  };
  using Valores = ValoresTardios;
  for (size_t i = 0; i < casos.size(); ++i) {
    const Caso& caso = casos[i];
    SCOPED_TRACE(caso.nombre);
    PtBase* base = CrearBase("tardio" + std::to_string(i));
    const std::vector<std::pair<const char*, float>> actividades = {
        {"A", 2.0F}, {"B", caso.b.duracion}, {"C", caso.c.duracion}, {"L", 10.0F}};
    const auto leer = [](Tarea& t) {
      return Valores{t.ObtenerFinTardio(), t.ObtenerInicioTardio(), t.ObtenerHolgura()};
    };
    std::vector<Valores> pasada;
    {
      Retenido<Plan> plan(Guardado(base, new Plan()));
      std::vector<Retenido<Tarea>> t;
      for (const auto& [codigo, duracion] : actividades) {
        t.emplace_back(NuevaTarea(base, codigo));
        t.back()->AsignarDuracion(duracion);
        plan->AnadirTarea(t.back().get());
      }
      ASSERT_EQ(plan->Store(0), 0);
      t[1]->AnadirPredecesora(t[0].get(), caso.b.tipo, caso.b.desfase);
      t[2]->AnadirPredecesora(t[0].get(), caso.c.tipo, caso.c.desfase);
      // Without the backward pass set, the successors' late values are brought up to date first.
      const float sinPasada = t[0]->CalcularFinTardio();
      plan->AsignarPasadaTardia(1);
      plan->CalcularDuracion();
      for (const Retenido<Tarea>& tarea : t) pasada.push_back(leer(*tarea));
      if (caso.finTardioA >= 0) {
        EXPECT_EQ(pasada[0].fin, caso.finTardioA);
      }
      EXPECT_EQ(sinPasada, pasada[0].fin);
      EXPECT_EQ(t[0]->CalcularFinTardio(), pasada[0].fin);
      EXPECT_EQ(leer(*t[0]), pasada[0]);
      t[0]->CalcularHolguraYFinTardio();
      EXPECT_EQ(leer(*t[0]), pasada[0]);
      plan->CalcularHolguras();
      for (size_t k = 0; k < t.size(); ++k) EXPECT_EQ(leer(*t[k]), pasada[k]) << actividades[k].first;
      // The record holds together: late start and slack from the late finish.
      EXPECT_EQ(pasada[0].inicio, pasada[0].fin - 2.0F);
      EXPECT_EQ(pasada[0].holgura, pasada[0].fin - t[0]->ObtenerFinTemprano());
    }
    Reabrir(base);
    for (size_t k = 0; k < actividades.size(); ++k) {
      const Retenido<Tarea> leida(BuscarTarea(base, actividades[k].first));
      EXPECT_EQ(leer(*leida), pasada[k]) << actividades[k].first;
    }
    CerrarBase(base);
  }
}

// A schedule computed inside a transaction that is then aborted is not answered afterwards: the
// abort put back the stored values it wrote. A (5), B (3); B after A committed; in a transaction B
// lasts 4 and the plan is scheduled; aborted, B starts at 5 and the plan lasts 8.
TEST_F(ProgramacionTest, AnAbortedTransactionLeavesNoStaleSchedule) {
  Tarea* a = Actividad("A", 5.0F);
  Tarea* b = Actividad("B", 3.0F);
  EXPECT_EQ(plan_->CalcularDuracion(), 5.0F);
  b->AnadirPredecesora(a, Tarea::kFinComienzo, 0.0F);
  ASSERT_EQ(base_->BeginTransaction(), 0);
  b->AsignarDuracion(4.0F);
  EXPECT_EQ(b->Store(0), 0);
  EXPECT_EQ(plan_->CalcularDuracion(), 9.0F);
  ASSERT_EQ(base_->AbortTransaction(), 0);
  EXPECT_EQ(b->ObtenerDuracion(), 3.0F);
  EXPECT_EQ(b->ObtenerInicio(), 5.0F);
  EXPECT_EQ(plan_->CalcularDuracion(), 8.0F);
  // The same through a transaction object that goes out of scope uncommitted.
  {
    PtTransaction transaccion(base_);
    b->AsignarDuracion(6.0F);
    EXPECT_EQ(b->Store(0), 0);
    EXPECT_EQ(plan_->CalcularDuracion(), 11.0F);
  }
  EXPECT_EQ(b->ObtenerFin(), 8.0F);
  EXPECT_EQ(plan_->CalcularDuracion(), 8.0F);
}

// The actual passes write the activities they compute and nothing else they reach: a change held
// in memory by the caller (a link's lag not stored) stays unwritten.
TEST_F(ProgramacionTest, TheActualPassesWriteOnlyTheActivitiesTheyCompute) {
  Tarea* a = Actividad("A", 5.0F);
  Tarea* b = Actividad("B", 3.0F);
  b->AnadirPredecesora(a, Tarea::kFinComienzo, 0.0F);
  Retenido<Predecesora> enlace(b->EnlaceConPredecesora(a));
  ASSERT_TRUE(enlace);
  enlace->AsignarDesfase(7.0F);  // in memory only
  EXPECT_EQ(plan_->CalcularDuracionReal(), 15.0F);
  ASSERT_EQ(enlace->Refresh(), 0);
  EXPECT_EQ(enlace->ObtenerDesfase(), 0.0F);
}

// Stored links that form a cycle (X after Z, Y after X, Z after Y; W after Z) leave no schedule to
// compute: scheduling raises a data error naming the activities of the cycle. An activity linked to
// one outside the plan is numbered as one whose predecessors are all numbered, and those behind it
// after it.
TEST_F(ProgramacionTest, ActivitiesInACycleRaiseADataErrorNamingThem) {
  Tarea* w = Actividad("W", 1.0F);
  Tarea* x = Actividad("X", 2.0F);
  Tarea* y = Actividad("Y", 3.0F);
  Tarea* z = Actividad("Z", 4.0F);
  w->AnadirPredecesora(z, Tarea::kFinComienzo, 0.0F);
  y->AnadirPredecesora(x, Tarea::kFinComienzo, 0.0F);
  z->AnadirPredecesora(y, Tarea::kFinComienzo, 0.0F);
  // The link that closes the cycle, put in the lists by hand (the link operations refuse it).
  Retenido<Predecesora> cierre(new Predecesora(z, x, Tarea::kFinComienzo, 0.0F));
  Guardado(base_, cierre.get());
  ASSERT_EQ(x->ObtenerPredecesoras().Append(cierre.get()), 0);
  z->AnadirSucesora(x);
  ASSERT_EQ(x->Store(0), 0);
  ASSERT_EQ(z->Store(0), 0);
  for (const auto& [nombre, programar] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"CalcularDuracion", [&] { plan_->CalcularDuracion(); }},
           {"RecalcularDuracion", [&] { plan_->RecalcularDuracion(); }},
           {"CalcularHolguras", [&] { plan_->CalcularHolguras(); }},
           {"start of an activity", [&] { w->ObtenerInicio(); }}}) {
    SCOPED_TRACE(nombre);
    try {
      programar();
      ADD_FAILURE() << "no error";
    } catch (const error_datos& e) {
      EXPECT_EQ(e.ObtenerCodigo(), kErrorPrecedenciaCiclica);
      EXPECT_EQ(std::string(e.what()), "Las actividades forman un ciclo de precedencias: X, Y, Z");
    }
  }
  // The link taken out: the plan schedules (X 0-2, Y 2-5, Z 5-9, W 9-10).
  x->QuitarPredecesora(cierre.get());
  EXPECT_EQ(plan_->CalcularDuracion(), 10.0F);
  EXPECT_EQ(Valores({w, x, y, z}, &Tarea::ObtenerInicio), std::vector<float>({9, 0, 2, 5}));

  // A link to an activity of no plan: numbered in its turn, never an error.
  Retenido<Tarea> fuera(NuevaTarea(base_, "FUERA"));
  Tarea* v = Actividad("V", 1.0F);
  Tarea* u = Actividad("U", 1.0F);
  v->AnadirPredecesora(fuera.get(), Tarea::kFinComienzo, 0.0F);
  u->AnadirPredecesora(v, Tarea::kFinComienzo, 0.0F);
  EXPECT_EQ(plan_->CalcularDuracion(), 10.0F);
  EXPECT_EQ(std::vector<int>({v->ObtenerOrden(), u->ObtenerOrden(), w->ObtenerOrden()}),
            std::vector<int>({4, 5, 3}));
}

// Every computation that orders the plan's activities, each asked twice (a schedule that went
// round a cycle answered a longer duration on each call), raises the data error with `mensaje`.
void EsperarCiclo(Plan& plan, Tarea& tarea, const std::string& mensaje) {
  const std::vector<std::pair<const char*, std::function<void()>>> programas = {
      {"CalcularDuracion", [&] { plan.CalcularDuracion(); }},
      {"RecalcularDuracion", [&] { plan.RecalcularDuracion(); }},
      {"the plan's end", [&] { plan.ObtenerFin(); }},
      {"an activity's start", [&] { tarea.ObtenerInicio(); }},
      {"an activity's finish", [&] { tarea.ObtenerFin(); }},
      {"an activity's late finish", [&] { tarea.CalcularFinTardio(); }},
      {"CalcularDuracionReal", [&] { plan.CalcularDuracionReal(); }},
      {"RecalcularDuracionReal", [&] { plan.RecalcularDuracionReal(); }},
      {"ProyectarDuracionesReales1", [&] { plan.ProyectarDuracionesReales1(); }},
      {"CalcularHolguras", [&] { plan.CalcularHolguras(); }},
      {"with the backward pass",
       [&] {
         plan.AsignarPasadaTardia(1);
         plan.CalcularDuracion();
       }},
      {"CalcularHolguras with the backward pass", [&] { plan.CalcularHolguras(); }},
  };
  for (const auto& [nombre, programar] : programas) {
    SCOPED_TRACE(nombre);
    for (int vez = 0; vez < 2; ++vez) {
      try {
        programar();
        ADD_FAILURE() << "no error";
      } catch (const error_datos& e) {
        EXPECT_EQ(e.ObtenerCodigo(), kErrorPrecedenciaCiclica);
        EXPECT_EQ(std::string(e.what()), mensaje);
      }
    }
  }
  plan.AsignarPasadaTardia(0);
}

// A cycle closed in a plan that was numbered already: X (2) loose, Y (3) after X in chapter C, Z (4)
// after Y in C's sub-chapter S, scheduled once (9). However the closing link came, read back after
// reopening or still in memory, every computation that orders the activities raises the data error
// naming the cycle: the stored numbers do not stand for the links.
TEST_F(ProgramacionTest, ACycleClosedInANumberedPlanIsCaughtWhereverItCameFrom) {
  using Cerrar = std::function<void(Tarea & x, Tarea & y, Tarea & z)>;
  // Z -> X written as an old file holds it: the link and the lists stored without the link
  // operations (which refuse it), with or without the successor's entry.
  const auto aMano = [](bool conSucesora) -> Cerrar {
    return [conSucesora](Tarea& x, Tarea&, Tarea& z) {
      Retenido<Predecesora> cierre(new Predecesora(&z, &x, Tarea::kFinComienzo, 0.0F));
      Guardado(x.GetBase(), cierre.get());
      ASSERT_EQ(x.ObtenerPredecesoras().Append(cierre.get()), 0);
      if (conSucesora) z.AnadirSucesora(&x);
      ASSERT_EQ(x.Store(0), 0);
      ASSERT_EQ(z.Store(0), 0);
    };
  };
  // Y's link to X made to name Z: Y after Z after Y.
  const Cerrar otraPredecesora = [](Tarea& x, Tarea& y, Tarea& z) {
    Retenido<Predecesora> enlace(y.EnlaceConPredecesora(&x));
    ASSERT_TRUE(enlace);
    enlace->AsignarPredecesora(&z);
    ASSERT_EQ(enlace->Store(0), 0);
  };
  // X's successor list lost Y (a direct list operation): the link operations no longer see that
  // X comes before Z.
  const Cerrar anadida = [](Tarea& x, Tarea& y, Tarea& z) {
    x.QuitarSucesora(&y);
    ASSERT_EQ(x.Store(0), 0);
    EXPECT_EQ(x.AnadirPredecesora(&z, Tarea::kFinComienzo, 0.0F), 0);
  };
  const Cerrar enlazada = [](Tarea& x, Tarea& y, Tarea& z) {
    x.QuitarSucesora(&y);
    ASSERT_EQ(x.Store(0), 0);
    Retenido<Predecesora> cierre(new Predecesora(&z, Tarea::kComienzoComienzo, 1.0F));
    Guardado(x.GetBase(), cierre.get());
    x.AnadirEnlacePredecesora(cierre.get());
  };
  struct Caso {
    const char* nombre;
    Cerrar cerrar;
    bool reabrir;
    const char* ciclo;
  };
  const std::vector<Caso> casos = {
      {"stored by hand, reopened", aMano(true), true, "X, Y, Z"},
      {"stored by hand, in memory", aMano(true), false, "X, Y, Z"},
      {"stored by hand without the successor entry, reopened", aMano(false), true, "X, Y, Z"},
      {"a link's predecessor changed, in memory", otraPredecesora, false, "Y, Z"},
      {"a link's predecessor changed, reopened", otraPredecesora, true, "Y, Z"},
      {"added after a successor list lost its entry", anadida, false, "X, Y, Z"},
      {"added after a successor list lost its entry, reopened", anadida, true, "X, Y, Z"},
      {"attached after a successor list lost its entry, reopened", enlazada, true, "X, Y, Z"},
  };
  const std::string prefijo = "Las actividades forman un ciclo de precedencias: ";
  for (size_t i = 0; i < casos.size(); ++i) {
    const Caso& caso = casos[i];
    SCOPED_TRACE(caso.nombre);
    PtBase* base = CrearBase("ciclo" + std::to_string(i));
    {
      Retenido<Plan> plan(Guardado(base, new Plan()));
      Retenido<CapituloActividades> c(Guardado(base, new CapituloActividades()));
      Retenido<CapituloActividades> s(Guardado(base, new CapituloActividades()));
      plan->AnadirCapitulo(c.get());
      ASSERT_EQ(plan->Store(0), 0);
      c->AnadirSubcapitulo(s.get());
      ASSERT_EQ(c->Store(0), 0);
      Retenido<Tarea> x(NuevaTarea(base, "X"));
      Retenido<Tarea> y(NuevaTarea(base, "Y"));
      Retenido<Tarea> z(NuevaTarea(base, "Z"));
      x->AsignarDuracion(2.0F);
      y->AsignarDuracion(3.0F);
      z->AsignarDuracion(4.0F);
      plan->AnadirTarea(x.get());
      c->AnadirTarea(y.get());
      s->AnadirTarea(z.get());
      for (PtObject* o : {static_cast<PtObject*>(plan.get()), static_cast<PtObject*>(c.get()),
                          static_cast<PtObject*>(s.get())})
        ASSERT_EQ(o->Store(0), 0);
      y->AnadirPredecesora(x.get(), Tarea::kFinComienzo, 0.0F);
      z->AnadirPredecesora(y.get(), Tarea::kFinComienzo, 0.0F);
      ASSERT_EQ(plan->CalcularDuracion(), 9.0F);
      caso.cerrar(*x, *y, *z);
      if (!caso.reabrir) EsperarCiclo(*plan, *x, prefijo + caso.ciclo);
    }
    if (caso.reabrir) {
      Reabrir(base);
      PlanAllSet planes(base);
      Retenido<Plan> plan;
      ASSERT_EQ(planes.Get(plan.Recibir(), 0), 0);
      Retenido<Tarea> x(BuscarTarea(base, "X"));
      EsperarCiclo(*plan, *x, prefijo + caso.ciclo);
    }
    CerrarBase(base);
  }
}

// A long cycle is named by its first ten activities and its length, not by every code.
TEST_F(ProgramacionTest, ALongCycleIsNamedByItsFirstActivitiesAndItsLength) {
  const std::string prefijo = "Las actividades forman un ciclo de precedencias: ";
  const std::string diez = "C000, C001, C002, C003, C004, C005, C006, C007, C008, C009";
  const std::vector<std::pair<int, std::string>> casos = {
      {2, "C000, C001"},
      {10, diez},
      {11, diez + ", ... (11 actividades en el ciclo)"},
      {400, diez + ", ... (400 actividades en el ciclo)"},
  };
  for (const auto& [longitud, ciclo] : casos) {
    SCOPED_TRACE(longitud);
    PtBase* base = CrearBase("largo" + std::to_string(longitud));
    {
      Retenido<Plan> plan(Guardado(base, new Plan()));
      std::vector<Retenido<Tarea>> cadena;
      for (int i = 0; i < longitud; ++i) {
        std::string codigo = std::to_string(i);
        codigo = "C" + std::string(3 - codigo.size(), '0') + codigo;
        cadena.emplace_back(NuevaTarea(base, codigo.c_str()));
        plan->AnadirTarea(cadena.back().get());
        if (i > 0)
          cadena.back()->AnadirPredecesora(cadena[static_cast<size_t>(i) - 1].get(), Tarea::kFinComienzo,
                                           0.0F);
      }
      ASSERT_EQ(plan->Store(0), 0);
      plan->CalcularDuracion();
      Tarea& primera = *cadena.front();
      Tarea& ultima = *cadena.back();
      Retenido<Predecesora> cierre(new Predecesora(&ultima, &primera, Tarea::kFinComienzo, 0.0F));
      Guardado(base, cierre.get());
      ASSERT_EQ(primera.ObtenerPredecesoras().Append(cierre.get()), 0);
      ultima.AnadirSucesora(&primera);
      ASSERT_EQ(primera.Store(0), 0);
      ASSERT_EQ(ultima.Store(0), 0);
    }
    Reabrir(base);
    {
      PlanAllSet planes(base);
      Retenido<Plan> plan;
      ASSERT_EQ(planes.Get(plan.Recibir(), 0), 0);
      Retenido<Tarea> primera(BuscarTarea(base, "C000"));
      EsperarCiclo(*plan, *primera, prefijo + ciclo);
    }
    CerrarBase(base);
  }
}

TEST_F(ProgramacionTest, NumberingFollowsTheListOrderOfReadyActivities) {
  // Listed: D after C, B, C after A, A; numbered A's chain as it becomes ready in list order.
  Tarea* d = Actividad("D", 1.0F);
  Tarea* b = Actividad("B", 1.0F);
  Tarea* c = Actividad("C", 1.0F);
  Tarea* a = Actividad("A", 1.0F);
  Tarea* e = Actividad("E", 1.0F);
  d->AnadirPredecesora(c, Tarea::kFinComienzo, 0.0F);
  c->AnadirPredecesora(a, Tarea::kFinComienzo, 0.0F);
  e->AnadirPredecesora(b, Tarea::kFinComienzo, 0.0F);
  e->AnadirPredecesora(d, Tarea::kFinComienzo, 0.0F);
  plan_->OrdenarTareas();
  EXPECT_EQ(std::vector<int>({d->ObtenerOrden(), b->ObtenerOrden(), c->ObtenerOrden(), a->ObtenerOrden(),
                              e->ObtenerOrden()}),
            std::vector<int>({3, 0, 2, 1, 4}));
}

// A predecessor outside the plan (in another plan that never computed its schedule, or in none,
// or a link without a predecessor) is a given: the activities after it are numbered in precedence
// order like any other. Whatever the list order, every computation answers the hand-worked schedule
// (A 0-1, B 1-3, C 3-6), also after reopening, and a numbering that still holds is not made again.
TEST_F(ProgramacionTest, APredecessorOutsideThePlanLeavesTheScheduleAsWorkedByHand) {
  const std::vector<std::vector<int>> ordenes = {{2, 1, 0}, {0, 1, 2}, {1, 2, 0}};
  int caso = 0;
  for (const char* fuera : {"another plan", "no plan", "no predecessor"}) {
    for (const std::vector<int>& orden : ordenes) {
      SCOPED_TRACE(std::string(fuera) + " " + std::to_string(orden[0]) + std::to_string(orden[1]) +
                   std::to_string(orden[2]));
      PtBase* base = CrearBase("fuera" + std::to_string(caso++));
      Retenido<Plan> plan(Guardado(base, new Plan()));
      Retenido<Plan> otro(Guardado(base, new Plan()));
      otro->AsignarCodigo("OTRO");
      Retenido<Tarea> q(NuevaTarea(base, "Q"));
      q->AsignarDuracion(4.0F);
      if (std::string(fuera) == "another plan") {
        EXPECT_EQ(otro->AnadirTarea(q.get()), 0);
      }
      EXPECT_EQ(otro->Store(0), 0);
      const char* codigos[] = {"A", "B", "C"};
      const float duraciones[] = {1.0F, 2.0F, 3.0F};
      std::vector<Retenido<Tarea>> t(3);
      for (int i = 0; i < 3; ++i) {
        t[i] = Retenido<Tarea>(NuevaTarea(base, codigos[i]));
        t[i]->AsignarDuracion(duraciones[i]);
      }
      for (const int i : orden) EXPECT_EQ(plan->AnadirTarea(t[i].get()), 0);
      t[1]->AnadirPredecesora(t[0].get(), Tarea::kFinComienzo, 0.0F);
      if (std::string(fuera) == "no predecessor") {
        Retenido<Predecesora> vacio(new Predecesora(nullptr, t[1].get(), Tarea::kFinComienzo, 0.0F));
        Guardado(base, vacio.get());
        ASSERT_EQ(t[1]->ObtenerPredecesoras().Append(vacio.get()), 0);
        ASSERT_EQ(t[1]->Store(0), 0);
      } else {
        t[1]->AnadirPredecesora(q.get(), Tarea::kFinComienzo, 0.0F);
      }
      t[2]->AnadirPredecesora(t[1].get(), Tarea::kFinComienzo, 0.0F);
      EXPECT_EQ(plan->Store(0), 0);
      for (int vez = 0; vez < 3; ++vez) EXPECT_EQ(plan->RecalcularDuracion(), 6.0F) << "computation " << vez;
      EXPECT_EQ(plan->CalcularDuracion(), 6.0F);
      // A numbering that still orders every link of the plan is kept: no computation renumbers.
      {
        const ProgramacionEnCurso plantados;
        for (int i = 0; i < 3; ++i) t[i]->AsignarOrden(10 * (i + 1));
      }
      EXPECT_EQ(plan->RecalcularDuracion(), 6.0F);
      EXPECT_EQ(std::vector<int>({t[0]->ObtenerOrden(), t[1]->ObtenerOrden(), t[2]->ObtenerOrden()}),
                std::vector<int>({10, 20, 30}));
      for (Retenido<Tarea>& tarea : t) tarea.Soltar();
      q.Soltar();
      otro.Soltar();
      plan.Soltar();
      Reabrir(base);
      {
        PlanAllSet planes(base);
        Retenido<Plan> leido;
        ASSERT_EQ(planes.Get(leido.Recibir(), 0), 0);
        EXPECT_EQ(leido->ObtenerDuracionTotal(), 6.0F);
        std::vector<float> inicios;
        for (const char* codigo : codigos) {
          Retenido<Tarea> tarea(BuscarTarea(base, codigo));
          inicios.push_back(tarea->ObtenerInicioTemprano());
        }
        EXPECT_EQ(inicios, std::vector<float>({0, 1, 3}));
        EXPECT_EQ(leido->CalcularDuracion(), 6.0F);
        EXPECT_EQ(leido->RecalcularDuracion(), 6.0F);
      }
      CerrarBase(base);
    }
  }
}

TEST_F(ProgramacionTest, NoPassRunsWhileRecalcularIsOff) {
  Ejemplo();
  plan_->CalcularDuracion();
  plan_->AsignarRecalcular(0);
  b_->AsignarDuracion(7.0F);
  EXPECT_EQ(plan_->CalcularDuracion(), 8.0F);
  EXPECT_EQ(b_->ObtenerFinTemprano(), 8.0F);
  EXPECT_EQ(b_->ObtenerFin(), 8.0F);
}

TEST_F(ProgramacionTest, TheActualScheduleThroughTheCalendar) {
  CalendarioSemanal();
  Tarea* a = Actividad("A", 5.0F);
  Tarea* b = Actividad("B", 3.0F);
  Tarea* d = Actividad("D", 1.0F);
  b->AnadirPredecesora(a, Tarea::kFinComienzo, 0.0F);
  a->AsignarFechaInicio(PtDate(6, 3, 2024));  // Wednesday
  // B comes after A even though it started before A's end.
  d->AnadirPredecesora(a, Tarea::kFinComienzo, 5.0F);
  d->AsignarFechaInicio(PtDate(5, 3, 2024));
  EXPECT_EQ(a->Store(0), 0);
  EXPECT_EQ(d->Store(0), 0);
  // The actual passes do not number the activities: the planned schedule does.
  plan_->CalcularDuracion();
  EXPECT_EQ(plan_->CalcularDuracionReal(), 10.0F);
  const std::vector<Tarea*> abd = {a, b, d};
  EXPECT_EQ(Valores(abd, &Tarea::ObtenerInicioReal), std::vector<float>({2, 7, 1}));
  EXPECT_EQ(Valores(abd, &Tarea::ObtenerFinReal), std::vector<float>({7, 10, 2}));
  // Bounded by the 10 days just computed on the first call; D's lag pulls A's late finish to 4.
  EXPECT_EQ(Valores(abd, &Tarea::ObtenerFinTardioReal), std::vector<float>({4, 10, 10}));
  EXPECT_EQ(Valores(abd, &Tarea::ObtenerHolguraReal), std::vector<float>({0, 0, 8}));
  EXPECT_EQ(a->ObtenerInicioTardioReal(), -1.0F);
  // Detached, D's link no longer counts, though its record stays.
  Retenido<Predecesora> enlace(d->EnlaceConPredecesora(a));
  ASSERT_TRUE(enlace);
  d->QuitarPredecesora(enlace.get());
  EXPECT_EQ(PredecesoraAllSet(base_).GetNum(), 2);
  plan_->CalcularDuracion();
  EXPECT_EQ(plan_->CalcularDuracionReal(), 10.0F);
  EXPECT_EQ(Valores(abd, &Tarea::ObtenerFinTardioReal), std::vector<float>({7, 10, 10}));
  EXPECT_EQ(Valores(abd, &Tarea::ObtenerHolguraReal), std::vector<float>({0, 0, 8}));
  // Only the forward pass: a later actual start date moves the activity.
  a->AsignarFechaInicio(PtDate(7, 3, 2024));
  EXPECT_EQ(a->Store(0), 0);
  EXPECT_EQ(plan_->RecalcularDuracionReal(), 11.0F);
  EXPECT_EQ(a->ObtenerInicioReal(), 3.0F);
  EXPECT_EQ(a->ObtenerFinTardioReal(), 7.0F);
}

TEST_F(ProgramacionTest, WithoutACalendarTheActualPassesCountCalendarDays) {
  plan_->AsignarFecha(PtDate(4, 3, 2024));
  plan_->AsignarFechaIntervalo(PtDate(4, 3, 2024));
  Tarea* a = Actividad("A", 5.0F);
  a->AsignarFechaInicio(PtDate(9, 3, 2024));  // Saturday
  EXPECT_EQ(a->Store(0), 0);
  EXPECT_EQ(plan_->CalcularDuracionReal(), 10.0F);
  EXPECT_EQ(a->ObtenerInicioReal(), 5.0F);
}

// The schedule is not computed again while nothing it depends on changed; a change through each
// operation is seen by the next answer.
TEST_F(ProgramacionTest, ARecomputationIsSkippedUntilSomethingChanges) {
  Ejemplo();
  Retenido<Tarea> d(NuevaTarea(base_, "D"));
  Retenido<CapituloActividades> capitulo(Guardado(base_, new CapituloActividades()));
  Retenido<Calendario> calendario(Guardado(base_, new Calendario()));
  plan_->AnadirCapitulo(capitulo.get());
  EXPECT_EQ(plan_->Store(0), 0);
  // A value planted without a change: a pass would overwrite it.
  const auto plantar = [&] {
    const ProgramacionEnCurso silencio;
    a_->AsignarInicioTemprano(99.0F);
  };
  EXPECT_EQ(a_->ObtenerInicio(), 0.0F);
  plantar();
  EXPECT_EQ(a_->ObtenerInicio(), 99.0F);
  EXPECT_EQ(plan_->CalcularDuracion(), 8.0F);
  EXPECT_EQ(a_->ObtenerInicioTemprano(), 99.0F);

  Retenido<Predecesora> enlace(b_->EnlaceConPredecesora(a_));
  const std::vector<std::pair<const char*, std::function<void()>>> cambios = {
      {"planned duration", [&] { c_->AsignarDuracion(2.0F); }},
      {"actual duration", [&] { c_->AsignarDuracionReal(2.0F); }},
      {"stoppage", [&] { c_->AnadirParoPrevisto(Paro(0, 0)); }},
      {"stoppage change", [&] { c_->CambiarDuracionParoPrevisto(0, 0); }},
      {"stoppage removed", [&] { c_->QuitarParoPrevisto(0); }},
      {"lag", [&] { b_->AsignarDesfasePredecesora(enlace.get(), 0.0F); }},
      {"kind", [&] { b_->AsignarTipoPredecesora(enlace.get(), Tarea::kFinComienzo); }},
      {"link added", [&] { d->AnadirPredecesora(c_, Tarea::kFinComienzo, -2.0F); }},
      {"link detached", [&] { d->QuitarPredecesoras(); }},
      {"actual start date", [&] { c_->AsignarFechaInicio(PtDate()); }},
      {"actual end date", [&] { c_->AsignarFechaFin(PtDate()); }},
      {"loose activity added", [&] { plan_->AnadirTarea(d.get()); }},
      {"loose activity taken out", [&] { plan_->QuitarTarea(d.get()); }},
      {"chapter activity added", [&] { capitulo->AnadirTarea(d.get()); }},
      {"chapter activity taken out", [&] { capitulo->QuitarTarea(d.get()); }},
      {"reference date", [&] { plan_->AsignarFecha(plan_->ObtenerFecha()); }},
      {"calendar", [&] { plan_->AsignarCalendario(calendario.get()); }},
      {"calendar rule", [&] { calendario->AnadirDiaSemanaNoLaborable(PtSunday); }},
      {"schedule value written", [&] { c_->AsignarFinTemprano(1.0F); }},
  };
  for (const auto& [nombre, cambio] : cambios) {
    SCOPED_TRACE(nombre);
    plantar();
    cambio();
    EXPECT_EQ(a_->ObtenerInicio(), 0.0F);
  }
  // A closed database: the same plan read again computes its schedule again.
  plantar();
  EXPECT_EQ(a_->Store(0), 0);
  d.Soltar();
  enlace.Soltar();
  capitulo.Soltar();
  calendario.Soltar();
  tareas_.clear();
  plan_.reset();
  Reabrir(base_);
  Retenido<Tarea> a(BuscarTarea(base_, "A"));
  EXPECT_EQ(a->ObtenerInicioTemprano(), 99.0F);
  EXPECT_EQ(a->ObtenerInicio(), 0.0F);
}

}  // namespace
