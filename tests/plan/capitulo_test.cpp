// Chapters of activities: levels and lists, numbering, the links they make, their answers without
// activities, the cascading delete and the guard against a chapter listed below itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "tests/plan/plan_prueba.h"
#include "tests/support/pila_acotada.h"

namespace {

class CapituloTest : public PlanPrueba {
 protected:
  void SetUp() override {
    PlanPrueba::SetUp();
    base_ = CrearBase("capitulos");
    plan_.reset(new Plan());
    Guardado(base_, plan_.get());
  }
  void TearDown() override {
    retenidos_.clear();
    plan_.reset();
    CerrarBase(base_);
    PlanPrueba::TearDown();
  }

  struct Soltar {
    void operator()(PtObject* o) const { o->Forget(); }
  };
  template <class T>
  T* Retener(T* objeto) {
    retenidos_.emplace_back(objeto);
    return objeto;
  }
  // Lets go of everything held, reopens the database and takes its plan again.
  void ReabrirConPlan() {
    retenidos_.clear();
    plan_.reset();
    Reabrir(base_);
    PlanAllSet planes(base_);
    Plan* p = nullptr;
    ASSERT_EQ(planes.Get(p, 0), 0);
    plan_.reset(p);
  }
  CapituloActividades* Capitulo(const char* codigo) {
    auto* c = new CapituloActividades();
    c->AsignarCodigo(codigo);
    return Retener(Guardado(base_, c));
  }
  // A chain of `niveles` chapters N0, N1, ... hung one below the other from the plan, each stored.
  std::vector<CapituloActividades*> Cadena(int niveles) {
    std::vector<CapituloActividades*> capitulos;
    for (int i = 0; i < niveles; ++i) {
      CapituloActividades* c = Capitulo(("N" + std::to_string(i)).c_str());
      if (i == 0) {
        plan_->AnadirCapitulo(c);
        EXPECT_EQ(plan_->Store(0), 0);
      } else {
        capitulos.back()->AnadirSubcapitulo(c);
        EXPECT_EQ(capitulos.back()->Store(0), 0);
      }
      EXPECT_EQ(c->Store(0), 0);
      capitulos.push_back(c);
    }
    return capitulos;
  }
  Tarea* Nueva(const char* codigo, const char* clave = nullptr) {
    Tarea* t = Retener(NuevaTarea(base_, codigo));
    if (clave) {
      t->AnadirClave(clave);
      EXPECT_EQ(t->Store(0), 0);
    }
    return t;
  }
  // The codes of the predecessors of each activity, as "A<B,C".
  static std::string Enlaces(Tarea* t) {
    std::string texto = t->ObtenerCodigo().Narrow() + "<";
    PredecesoraOnDemandLSet& enlaces = t->ObtenerPredecesoras();
    for (int i = 0; i < enlaces.GetNum(); ++i) {
      Retenido<Predecesora> enlace;
      EXPECT_EQ(enlaces.Get(enlace.Recibir(), i), 0);
      const Retenido<Tarea> p(enlace->ObtenerPredecesora());
      texto += (i ? "," : "") + p->ObtenerCodigo().Narrow() + ":" + std::to_string(enlace->ObtenerTipo());
    }
    return texto;
  }
  template <class T>
  int Numero() {
    return PtAllSetOf<T>(base_).GetNum();
  }

  PtBase* base_ = nullptr;
  std::unique_ptr<Plan, Soltar> plan_;
  std::vector<std::unique_ptr<PtObject, Soltar>> retenidos_;
};

TEST_F(CapituloTest, LevelsSlackAndStoringFollowThePlan) {
  plan_->AsignarDuracion(10.0F);
  CapituloActividades* c = Capitulo("C");
  CapituloActividades* s = Capitulo("S");
  CapituloActividades* ss = Capitulo("SS");
  Tarea* propia = Nueva("T1");
  Tarea* honda = Nueva("T2");
  // Outside a plan: no slack, no store.
  propia->AsignarDuracion(3.0F);
  EXPECT_EQ(s->AnadirTarea(propia), 0);
  EXPECT_EQ(propia->ObtenerHolgura(), 0.0F);
  EXPECT_EQ(ss->AnadirTarea(honda), 0);
  s->AnadirSubcapitulo(ss);
  plan_->AnadirCapitulo(c);
  c->AnadirSubcapitulo(s);
  EXPECT_EQ(plan_->Store(0), 0);
  EXPECT_EQ(c->Store(0), 0);
  EXPECT_EQ(s->Store(0), 0);
  EXPECT_EQ(ss->Store(0), 0);
  EXPECT_EQ(std::vector<int>({c->ObtenerNivel(), s->ObtenerNivel(), ss->ObtenerNivel()}),
            std::vector<int>({1, 2, 1}));
  // The chapter's own activities took the level below the parent; deeper ones kept theirs.
  EXPECT_EQ(propia->ObtenerNivel(), 3);
  EXPECT_EQ(honda->ObtenerNivel(), 2);
  // Hung on the plan: the slack the plan's duration leaves, and stored.
  Tarea* t3 = Nueva("T3");
  t3->AsignarDuracion(4.0F);
  s->AsignarPosicionInicial(2.0F);
  s->AsignarPosicionFinal(9.0F);
  t3->AsignarPosicionFinal(5.0F);
  EXPECT_EQ(s->AnadirTarea(t3), 0);
  EXPECT_EQ(t3->ObtenerHolgura(), 6.0F);
  EXPECT_EQ(t3->ObtenerPosicionInicial(), 2.0F);
  EXPECT_EQ(t3->ObtenerPosicionFinal(), 5.0F);
  Reabrir(base_);
  plan_.reset();
  retenidos_.clear();
  const Retenido<Tarea> leida(BuscarTarea(base_, "T3"));
  EXPECT_EQ(leida->ObtenerNivel(), 3);
  EXPECT_EQ(leida->ObtenerHolgura(), 6.0F);
}

TEST_F(CapituloTest, PositionsOfInsertion) {
  CapituloActividades* c = Capitulo("C");
  Tarea* a = Nueva("A");
  Tarea* b = Nueva("B");
  c->AnadirTarea(a);
  EXPECT_EQ(c->InsertarTarea(b, 2), 1);  // beyond the count
  EXPECT_EQ(c->InsertarTarea(b, 1), 0);  // the count appends
  EXPECT_EQ(c->ObtenerListaTareas()->GetNum(), 2);
  CapituloActividades* s1 = Capitulo("S1");
  CapituloActividades* s2 = Capitulo("S2");
  c->AnadirSubcapitulo(s1);
  EXPECT_EQ(c->InsertarSubcapitulo(s2, 1), 1);  // the count is refused
  EXPECT_EQ(c->InsertarSubcapitulo(s2, 0), 0);
  Retenido<CapituloActividades> primero;
  ASSERT_EQ(c->ObtenerSubcapitulos()->Get(primero.Recibir(), 0), 0);
  EXPECT_EQ(primero->ObtenerCodigo(), "S2");
  EXPECT_NE(c->QuitarSubcapitulo(Capitulo("X")), 0);
  EXPECT_EQ(c->QuitarSubcapitulo(s2), 0);
  EXPECT_EQ(s2->ObtenerNivel(), 0);
}

TEST_F(CapituloTest, NumberingAfterTheChapterCode) {
  CapituloActividades* c = Capitulo("C1.");
  for (int i = 0; i < 100; ++i) c->AnadirTarea(Nueva("x"));
  c->NumerarTareas();
  std::vector<std::string> codigos;
  for (int i : {0, 8, 9, 11, 99}) {
    Retenido<Tarea> t;
    ASSERT_EQ(c->ObtenerListaTareas()->Get(t.Recibir(), i), 0);
    codigos.push_back(t->ObtenerCodigo().Narrow());
  }
  EXPECT_EQ(codigos, (std::vector<std::string>{"C1.01", "C1.09", "C1.10", "C1.12", "C1.100"}));
}

TEST_F(CapituloTest, CutAndFillActivitiesAreChained) {
  CapituloActividades* c = Capitulo("C");
  // 0 fill, 1 cut, 2 other, 3 cut, 4 fill, 5 fill already linked, 6 cut, 7 fill.
  std::vector<Tarea*> t = {
      Nueva("F0", "terrapl\xE9n"), Nueva("D1", "desmonte"),     Nueva("O2"),
      Nueva("D3", "desmonte"),     Nueva("F4", "terrapl\xE9n"), Nueva("F5", "terrapl\xE9n"),
      Nueva("D6", "desmonte"),     Nueva("F7", "terrapl\xE9n")};
  t[5]->AnadirPredecesora(t[2], Tarea::kComienzoComienzo, 0.0F);
  for (Tarea* x : t) c->AnadirTarea(x);
  c->EncadenarTareas();
  c->EnlazarTareasSinPredecesora();
  std::vector<std::string> enlaces;
  for (Tarea* x : t) enlaces.push_back(Enlaces(x));
  EXPECT_EQ(enlaces, (std::vector<std::string>{"F0<", "D1<", "O2<", "D3<D1:0", "F4<D3:2", "F5<O2:1",
                                               "D6<D3:0", "F7<D6:2"}));
}

TEST_F(CapituloTest, SubChaptersAreLinkedOnceFromTheLastPair) {
  CapituloActividades* c = Capitulo("C");
  EXPECT_EQ(c->EnlazarSubcapitulos(), 0);
  CapituloActividades* s[3] = {Capitulo("S1"), Capitulo("S2"), Capitulo("S3")};
  c->AnadirSubcapitulo(s[0]);
  EXPECT_EQ(c->EnlazarSubcapitulos(), 0);
  // Early schedules 0-5 in each, positions: S1 0-10, S2 20-30 (no overlap with S1), S3 25-40.
  const float posiciones[3][2] = {{0, 10}, {20, 30}, {25, 40}};
  std::vector<Tarea*> tareas;
  for (int i = 0; i < 3; ++i) {
    for (const char* sufijo : {"a", "b"}) {
      Tarea* x = Nueva((s[i]->ObtenerCodigo().Narrow() + sufijo).c_str());
      x->AsignarInicioTemprano(0.0F);
      x->AsignarFinTemprano(5.0F);
      x->AsignarPosicionInicial(posiciones[i][0]);
      x->AsignarPosicionFinal(posiciones[i][1]);
      s[i]->AnadirTarea(x);
      tareas.push_back(x);
    }
  }
  c->AnadirSubcapitulo(s[1]);
  EXPECT_EQ(c->EnlazarSubcapitulos(), 0);  // S1 and S2 do not overlap
  c->AnadirSubcapitulo(s[2]);
  EXPECT_EQ(c->EnlazarSubcapitulos(), 1);
  // One link: S3's first activity after S2's last.
  EXPECT_EQ(Enlaces(tareas[4]), "S3a<S2b:0");
  EXPECT_EQ(Enlaces(tareas[5]), "S3b<");
  EXPECT_EQ(Enlaces(tareas[2]), "S2a<");
  // The plan links nothing while it has a loose activity.
  plan_->AnadirCapitulo(c);
  plan_->AnadirTarea(Nueva("SUELTA"));
  EXPECT_EQ(plan_->EnlazarCapitulos(), 0);
  EXPECT_EQ(Enlaces(tareas[5]), "S3b<");
}

TEST_F(CapituloTest, AChapterWithoutActivities) {
  CapituloActividades* c = Capitulo("C");
  EXPECT_EQ(std::vector<float>({c->ObtenerInicio(), c->ObtenerFin(), c->ObtenerInicioReal(),
                                c->ObtenerFinReal(), c->ObtenerDuracionTotal(), c->ObtenerDuracionTotalReal(),
                                c->ObtenerAmplitudPrevista(), c->ObtenerAmplitudReal()}),
            std::vector<float>(8, 0.0F));
  EXPECT_EQ(c->ObtenerFechaInicio().ToInt(), Hoy().ToInt());
  EXPECT_EQ(c->ObtenerFechaFin().ToInt(), Hoy().ToInt());
}

TEST_F(CapituloTest, ParentDepthAndOwningPlan) {
  CapituloActividades* c = Capitulo("C");
  CapituloActividades* s = Capitulo("S");
  c->AnadirSubcapitulo(s);
  plan_->AnadirCapitulo(c);
  EXPECT_EQ(c->Store(0), 0);
  EXPECT_EQ(plan_->Store(0), 0);
  const Retenido<CapituloActividades> padre(s->ObtenerPadre());
  EXPECT_EQ(padre.get(), c);
  EXPECT_EQ(s->ObtenerProfundidad(), 2);
  EXPECT_EQ(c->ObtenerProfundidad(), 1);
  Plan* p = nullptr;
  s->ObtenerPlan(p);
  const Retenido<Plan> plan(p);
  EXPECT_EQ(plan.get(), plan_.get());
}

TEST_F(CapituloTest, DeletingATreeLeavesNothingBehind) {
  // The plan: C1 (T1, T2, S1 (T3, S2 (T4))), C2 (T5); T5 after T4.
  CapituloActividades* c1 = Capitulo("C1");
  CapituloActividades* c2 = Capitulo("C2");
  CapituloActividades* s1 = Capitulo("S1");
  CapituloActividades* s2 = Capitulo("S2");
  plan_->AnadirCapitulo(c1);
  plan_->AnadirCapitulo(c2);
  EXPECT_EQ(plan_->Store(0), 0);
  c1->AnadirSubcapitulo(s1);
  s1->AnadirSubcapitulo(s2);
  for (CapituloActividades* c : {c1, c2, s1, s2}) EXPECT_EQ(c->Store(0), 0);
  Tarea* t4 = Nueva("T4");
  c1->AnadirTarea(Nueva("T1"));
  c1->AnadirTarea(Nueva("T2"));
  s1->AnadirTarea(Nueva("T3"));
  s2->AnadirTarea(t4);
  Tarea* t5 = Nueva("T5");
  c2->AnadirTarea(t5);
  t5->AnadirPredecesora(t4, Tarea::kFinComienzo, 0.0F);
  for (CapituloActividades* c : {c1, c2, s1, s2}) EXPECT_EQ(c->Store(0), 0);
  ASSERT_NO_FATAL_FAILURE(ReabrirConPlan());
  // S1 alone first: its parent lets it go.
  {
    CapituloActividadesAllSet todos(base_);
    IteradorCapituloActividades cursor(&todos);
    CapituloActividades* s = static_cast<CapituloActividades*>(cursor.BuscarCodigo("S1"));
    ASSERT_NE(s, nullptr);
    s->Remember();
    const Retenido<CapituloActividades> retenido(s);
    EXPECT_EQ(s->Delete(0), 0);
  }
  EXPECT_EQ(Numero<CapituloActividades>(), 2);
  EXPECT_EQ(Numero<Tarea>(), 3);
  // Then the plan's chapters, always the one at position 0.
  PtObjectSet& capitulos = *plan_->ObtenerCapitulos();
  for (int n = 0; n < 2; ++n) {
    Retenido<CapituloActividades> c;
    ASSERT_EQ(plan_->ObtenerCapitulos()->Get(c.Recibir(), 0), 0);
    EXPECT_EQ(c->Delete(1), 0);
  }
  EXPECT_EQ(capitulos.GetNum(), 0);
  EXPECT_EQ(Numero<CapituloActividades>(), 0);
  EXPECT_EQ(Numero<Tarea>(), 0);
  EXPECT_EQ(Numero<Predecesora>(), 0);
  Reabrir(base_);
  plan_.reset();
  PlanAllSet planes(base_);
  Retenido<Plan> leido;
  ASSERT_EQ(planes.Get(leido.Recibir(), 0), 0);
  EXPECT_EQ(leido->ObtenerCapitulos()->GetNum(), 0);
}

TEST_F(CapituloTest, ASubChapterListHoldingAnAncestorRaisesAndChangesNothing) {
  CapituloActividades* a = Capitulo("A");
  CapituloActividades* b = Capitulo("B");
  plan_->AnadirCapitulo(a);
  EXPECT_EQ(plan_->Store(0), 0);
  a->AnadirSubcapitulo(b);
  a->AnadirTarea(Nueva("TA"));
  b->AnadirTarea(Nueva("TB"));
  // B lists its own parent, as a file written without the chapter's operations holds it (they
  // refuse it).
  ASSERT_EQ(b->ObtenerSubcapitulos()->Append(a), 0);
  EXPECT_EQ(a->Store(0), 0);
  EXPECT_EQ(b->Store(0), 0);
  TareaOnDemandLSet tareas(base_);
  EXPECT_THROW(a->ObtenerTareas(tareas), error_datos);
  EXPECT_THROW(plan_->ObtenerTareas(tareas), error_datos);
  PtObjectSet intervalos(base_);
  EXPECT_THROW(a->ObtenerIntervalos(intervalos), error_datos);
  try {
    b->Delete(0);
    ADD_FAILURE() << "no error";
  } catch (const error_datos& e) {
    EXPECT_EQ(e.ObtenerCodigo(), kErrorEstructuraCiclica);
  }
  EXPECT_EQ(Numero<CapituloActividades>(), 2);
  EXPECT_EQ(Numero<Tarea>(), 2);
  EXPECT_EQ(a->ObtenerSubcapitulos()->GetNum(), 1);
  EXPECT_EQ(b->ObtenerListaTareas()->GetNum(), 1);
  // Upwards as well: a chapter below the circle finds no plan but the error.
  CapituloActividades* c = Capitulo("C");
  b->AnadirSubcapitulo(c);
  EXPECT_EQ(b->Store(0), 0);
  plan_->QuitarCapitulo(a);
  EXPECT_EQ(plan_->Store(0), 0);
  Plan* p = nullptr;
  EXPECT_THROW(c->ObtenerPlan(p), error_datos);
  EXPECT_THROW(c->Delete(0), error_datos);
  EXPECT_EQ(Numero<CapituloActividades>(), 3);
}

// A chapter has one parent: a chapter or the plan. Hung already, it is refused by every path that
// hangs a chapter, with a data error naming it, and no list changes (also after reopening); a
// chapter hung below itself is refused as a circular structure.
// Hanging a chapter and storing its parent later is the ordinary order of calls: a parent whose
// list holds the chapter in memory only (a chapter never stored, a stored chapter or the plan whose
// list change is not stored yet) counts as its parent. The chapter may be new itself. After the
// refusal and the stores, the chapter hangs in the first list alone, also after reopening. A
// parent that let the chapter go again, or that went without being stored, holds nothing.
TEST_F(CapituloTest, AParentWhoseListIsNotStoredYetCountsAsAParent) {
  // A chapter made and assigned; stored when `guardar`.
  const auto capitulo = [&](const char* codigo, bool guardar) {
    auto* c = new CapituloActividades();
    c->AsignarCodigo(codigo);
    EXPECT_EQ(c->Assign(base_), 0);
    if (guardar) {
      EXPECT_EQ(c->Store(0), 0);
    }
    return Retener(c);
  };
  struct Primero {
    const char* nombre;
    std::function<void(CapituloActividades*)> colgar;
  };
  const std::vector<Primero> primeros = {
      {"a chapter never stored", [&](CapituloActividades* t) { capitulo("P", false)->AnadirSubcapitulo(t); }},
      {"a stored chapter, its list not stored",
       [&](CapituloActividades* t) { capitulo("P", true)->AnadirSubcapitulo(t); }},
      {"a chapter never stored, inserted",
       [&](CapituloActividades* t) {
         CapituloActividades* p = capitulo("P", false);
         p->AnadirSubcapitulo(capitulo("P1", false));
         EXPECT_EQ(p->InsertarSubcapitulo(t, 0), 0);
       }},
      {"the plan, its list not stored", [&](CapituloActividades* t) { plan_->AnadirCapitulo(t); }},
      {"the plan, inserted, its list not stored",
       [&](CapituloActividades* t) {
         plan_->AnadirCapitulo(capitulo("R", true));
         EXPECT_EQ(plan_->Store(0), 0);
         plan_->InsertarCapitulo(t, 0);
       }},
  };
  const std::vector<std::pair<const char*, std::function<void(CapituloActividades*)>>> segundos = {
      {"appended to another chapter",
       [&](CapituloActividades* t) { capitulo("Q", true)->AnadirSubcapitulo(t); }},
      {"appended to another chapter never stored",
       [&](CapituloActividades* t) { capitulo("Q", false)->AnadirSubcapitulo(t); }},
      {"inserted into another chapter",
       [&](CapituloActividades* t) {
         CapituloActividades* q = capitulo("Q", true);
         q->AnadirSubcapitulo(capitulo("Q1", true));
         q->InsertarSubcapitulo(t, 0);
       }},
      {"appended to the plan", [&](CapituloActividades* t) { plan_->AnadirCapitulo(t); }},
  };
  // Every list of the database that holds T, as "owner".
  const auto duenos = [&] {
    std::vector<std::string> encontrados;
    const auto anotar = [&](const std::string& duena, CapituloActividadesOnDemandLSet& lista) {
      for (int i = 0; i < lista.GetNum(); ++i) {
        Retenido<CapituloActividades> c;
        EXPECT_EQ(lista.Get(c.Recibir(), i), 0);
        if (c->ObtenerCodigo() == "T") encontrados.push_back(duena);
      }
    };
    PlanAllSet planes(base_);
    Retenido<Plan> plan;
    EXPECT_EQ(planes.Get(plan.Recibir(), 0), 0);
    anotar("plan", *plan->ObtenerCapitulos());
    CapituloActividadesAllSet capitulos(base_);
    for (int i = 0; i < capitulos.GetNum(); ++i) {
      Retenido<CapituloActividades> c;
      EXPECT_EQ(capitulos.Get(c.Recibir(), i), 0);
      anotar(c->ObtenerCodigo().Narrow(), *c->ObtenerSubcapitulos());
    }
    return encontrados;
  };
  const auto vaciar = [&] {
    ASSERT_NO_FATAL_FAILURE(ReabrirConPlan());
    while (plan_->ObtenerCapitulos()->GetNum() > 0) {
      ASSERT_EQ(plan_->ObtenerCapitulos()->Seek(0), 0);
      ASSERT_EQ(plan_->ObtenerCapitulos()->Delete(), 0);
    }
    EXPECT_EQ(plan_->Store(0), 0);
    while (CapituloActividadesAllSet(base_).GetNum() > 0) {
      CapituloActividadesAllSet todos(base_);
      Retenido<CapituloActividades> c;
      ASSERT_EQ(todos.Get(c.Recibir(), 0), 0);
      EXPECT_EQ(c->Delete(0), 0);
    }
  };
  for (const bool tGuardado : {true, false}) {
    for (const Primero& primero : primeros) {
      for (const auto& [segundo, colgarSegundo] : segundos) {
        SCOPED_TRACE(std::string(tGuardado ? "stored T, " : "new T, ") + primero.nombre + ", then " +
                     segundo);
        const std::string esperado = std::string(primero.nombre).starts_with("the plan") ? "plan" : "P";
        if (esperado == "plan" && std::string(segundo) == "appended to the plan") continue;
        CapituloActividades* t = capitulo("T", tGuardado);
        primero.colgar(t);
        try {
          colgarSegundo(t);
          ADD_FAILURE() << "no error";
        } catch (const error_datos& e) {
          EXPECT_EQ(e.ObtenerCodigo(), kErrorCapituloConPadre);
          EXPECT_EQ(std::string(e.what()), "El cap\xEDtulo ya pertenece a otro cap\xEDtulo o al plan: T");
        }
        EXPECT_EQ(plan_->Store(0), 0);
        for (auto& retenido : retenidos_) EXPECT_EQ(retenido->Store(0), 0);
        EXPECT_EQ(duenos(), std::vector<std::string>({esperado}));
        ASSERT_NO_FATAL_FAILURE(ReabrirConPlan());
        EXPECT_EQ(duenos(), std::vector<std::string>({esperado}));
        ASSERT_NO_FATAL_FAILURE(vaciar());
      }
    }
  }
  // Let go again before any store, or gone unstored: the chapter hangs elsewhere.
  for (const bool soltado : {true, false}) {
    SCOPED_TRACE(soltado ? "taken out again" : "parent gone");
    CapituloActividades* t = capitulo("T", true);
    auto* p = new CapituloActividades();
    p->AsignarCodigo("P");
    EXPECT_EQ(p->Assign(base_), 0);
    p->AnadirSubcapitulo(t);
    if (soltado) {
      EXPECT_EQ(p->QuitarSubcapitulo(t), 0);
      Retener(p);
    } else {
      p->Forget();
    }
    CapituloActividades* q = capitulo("Q", true);
    q->AnadirSubcapitulo(t);
    for (auto& retenido : retenidos_) EXPECT_EQ(retenido->Store(0), 0);
    ASSERT_NO_FATAL_FAILURE(ReabrirConPlan());
    EXPECT_EQ(duenos(), std::vector<std::string>({"Q"}));
    ASSERT_NO_FATAL_FAILURE(vaciar());
  }
}

TEST_F(CapituloTest, ASecondParentIsRefused) {
  const std::vector<std::pair<const char*, std::function<void(CapituloActividades*)>>> primeros = {
      {"a chapter",
       [&](CapituloActividades* s) {
         CapituloActividades* p = Capitulo("P");
         p->AnadirSubcapitulo(s);
         EXPECT_EQ(p->Store(0), 0);
       }},
      {"the plan",
       [&](CapituloActividades* s) {
         plan_->AnadirCapitulo(s);
         EXPECT_EQ(plan_->Store(0), 0);
       }},
  };
  // The second parent: another chapter (appended, inserted), the same chapter again, the plan;
  // each with what it needs made first.
  struct Segundo {
    const char* nombre;
    std::function<void()> preparar;
    std::function<void(CapituloActividades*)> colgar;
  };
  CapituloActividades* q = nullptr;
  const auto otro = [&] { q = Capitulo("Q"); };
  const auto otroConUno = [&] {
    q = Capitulo("Q");
    q->AnadirSubcapitulo(Capitulo("Q1"));
    EXPECT_EQ(q->Store(0), 0);
  };
  const auto planConUno = [&] {
    plan_->AnadirCapitulo(Capitulo("R"));
    EXPECT_EQ(plan_->Store(0), 0);
  };
  const std::vector<Segundo> segundos = {
      {"appended to another chapter", otro, [&](CapituloActividades* s) { q->AnadirSubcapitulo(s); }},
      {"inserted into another chapter", otroConUno,
       [&](CapituloActividades* s) { q->InsertarSubcapitulo(s, 0); }},
      {"appended to its parent again", [] {},
       [&](CapituloActividades* s) {
         const Retenido<CapituloActividades> padre(s->BuscarPadre());
         if (padre) {
           padre->AnadirSubcapitulo(s);
         } else {
           plan_->AnadirCapitulo(s);
         }
       }},
      {"appended to the plan", [] {}, [&](CapituloActividades* s) { plan_->AnadirCapitulo(s); }},
      {"inserted into the plan", planConUno, [&](CapituloActividades* s) { plan_->InsertarCapitulo(s, 0); }},
  };
  // Every list of the database that holds a chapter, as "owner:entry".
  const auto listas = [&] {
    std::vector<std::string> entradas;
    const auto anotar = [&](const std::string& duena, CapituloActividadesOnDemandLSet& lista) {
      for (int i = 0; i < lista.GetNum(); ++i) {
        Retenido<CapituloActividades> c;
        EXPECT_EQ(lista.Get(c.Recibir(), i), 0);
        entradas.push_back(duena + ":" + c->ObtenerCodigo().Narrow());
      }
    };
    PlanAllSet planes(base_);
    Retenido<Plan> plan;
    EXPECT_EQ(planes.Get(plan.Recibir(), 0), 0);
    anotar("plan", *plan->ObtenerCapitulos());
    CapituloActividadesAllSet capitulos(base_);
    for (int i = 0; i < capitulos.GetNum(); ++i) {
      Retenido<CapituloActividades> c;
      EXPECT_EQ(capitulos.Get(c.Recibir(), i), 0);
      anotar(c->ObtenerCodigo().Narrow(), *c->ObtenerSubcapitulos());
    }
    return entradas;
  };
  for (const auto& [primero, colgarPrimero] : primeros) {
    for (const Segundo& segundo : segundos) {
      SCOPED_TRACE(std::string(primero) + ", then " + segundo.nombre);
      CapituloActividades* s = Capitulo("S");
      colgarPrimero(s);
      segundo.preparar();
      const std::vector<std::string> antes = listas();
      try {
        segundo.colgar(s);
        ADD_FAILURE() << "no error";
      } catch (const error_datos& e) {
        EXPECT_EQ(e.ObtenerCodigo(), kErrorCapituloConPadre);
        EXPECT_EQ(std::string(e.what()), "El cap\xEDtulo ya pertenece a otro cap\xEDtulo o al plan: S");
      }
      // Nothing changed, in memory (the lists read back as they were) and stored.
      for (PtObject* o : {static_cast<PtObject*>(plan_.get())}) EXPECT_EQ(o->Store(0), 0);
      for (auto& retenido : retenidos_) EXPECT_EQ(retenido->Store(0), 0);
      EXPECT_EQ(listas(), antes);
      ASSERT_NO_FATAL_FAILURE(ReabrirConPlan());
      EXPECT_EQ(listas(), antes);
      // Emptied for the next case.
      while (plan_->ObtenerCapitulos()->GetNum() > 0) {
        Retenido<CapituloActividades> c;
        ASSERT_EQ(plan_->ObtenerCapitulos()->Get(c.Recibir(), 0), 0);
        EXPECT_EQ(c->Delete(0), 0);
      }
      while (CapituloActividadesAllSet(base_).GetNum() > 0) {
        CapituloActividadesAllSet todos(base_);
        Retenido<CapituloActividades> c;
        ASSERT_EQ(todos.Get(c.Recibir(), 0), 0);
        EXPECT_EQ(c->Delete(0), 0);
      }
    }
  }
  // Below itself: a chapter of no parent hung under its own sub-chapter, or under itself.
  CapituloActividades* a = Capitulo("A");
  CapituloActividades* b = Capitulo("B");
  a->AnadirSubcapitulo(b);
  EXPECT_EQ(a->Store(0), 0);
  for (const auto& [nombre, colgar] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"under its sub-chapter", [&] { b->AnadirSubcapitulo(a); }},
           {"under itself", [&] { a->AnadirSubcapitulo(a); }},
           {"inserted under itself", [&] { a->InsertarSubcapitulo(a, 0); }}}) {
    SCOPED_TRACE(nombre);
    try {
      colgar();
      ADD_FAILURE() << "no error";
    } catch (const error_datos& e) {
      EXPECT_TRUE(e.ObtenerCodigo() == kErrorEstructuraCiclica || e.ObtenerCodigo() == kErrorCapituloConPadre)
          << e.ObtenerCodigo();
    }
  }
  EXPECT_EQ(a->ObtenerSubcapitulos()->GetNum(), 1);
  EXPECT_EQ(b->ObtenerSubcapitulos()->GetNum(), 0);
  // Taken out of its parent, it hangs elsewhere, before that parent is stored too.
  CapituloActividades* nuevoPadre = Capitulo("OTRO");
  EXPECT_EQ(a->QuitarSubcapitulo(b), 0);
  nuevoPadre->AnadirSubcapitulo(b);
  EXPECT_EQ(nuevoPadre->ObtenerSubcapitulos()->GetNum(), 1);
  EXPECT_EQ(b->ObtenerNivel(), 1);
}

// A stored tree where one sub-chapter X (its activity TX, its sub-chapter Y with UY) is listed by
// two parents, as data written without the chapter's operations holds it, deletes whole: the walks
// meet X once (its activities are collected once), and a parent outside the deleted tree lets it go.
TEST_F(CapituloTest, ASubChapterSharedByTwoParentsStillDeletesWhole) {
  struct Caso {
    const char* nombre;
    // The second list that holds X, given C (in the plan: S1 and S2 below it), S1, S2 and X.
    std::function<void(CapituloActividades& c, CapituloActividades& s1, CapituloActividades& s2,
                       CapituloActividades& x)>
        compartir;
    const char* borrado;              // the chapter deleted
    std::vector<std::string> quedan;  // the chapters left
  };
  const auto anadir = [](CapituloActividades& padre, CapituloActividades& x) {
    ASSERT_EQ(padre.ObtenerSubcapitulos()->Append(&x), 0);
    ASSERT_EQ(padre.Store(0), 0);
  };
  const std::vector<Caso> casos = {
      {"two sub-chapters of the tree", [&](auto&, auto&, auto& s2, auto& x) { anadir(s2, x); }, "C", {}},
      {"one parent twice", [&](auto&, auto& s1, auto&, auto& x) { anadir(s1, x); }, "C", {}},
      {"a parent and its sub-chapter", [&](auto& c, auto&, auto&, auto& x) { anadir(c, x); }, "C", {}},
      {"a parent outside the deleted tree",
       [&](auto&, auto&, auto& s2, auto& x) { anadir(s2, x); },
       "S1",
       {"C", "S2"}},
      {"the plan and a chapter",
       [&](auto&, auto&, auto&, auto& x) {
         ASSERT_EQ(plan_->ObtenerCapitulos()->Append(&x), 0);
         ASSERT_EQ(plan_->Store(0), 0);
       },
       "C",
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CapituloActividades* c = Capitulo("C");
    CapituloActividades* s1 = Capitulo("S1");
    CapituloActividades* s2 = Capitulo("S2");
    CapituloActividades* x = Capitulo("X");
    CapituloActividades* y = Capitulo("Y");
    plan_->AnadirCapitulo(c);
    EXPECT_EQ(plan_->Store(0), 0);
    c->AnadirSubcapitulo(s1);
    c->AnadirSubcapitulo(s2);
    s1->AnadirSubcapitulo(x);
    x->AnadirSubcapitulo(y);
    for (CapituloActividades* k : {c, s1, s2, x, y}) EXPECT_EQ(k->Store(0), 0);
    x->AnadirTarea(Nueva("TX"));
    y->AnadirTarea(Nueva("UY"));
    s2->AnadirTarea(Nueva("T2"));
    caso.compartir(*c, *s1, *s2, *x);
    for (CapituloActividades* k : {c, s1, s2, x, y}) EXPECT_EQ(k->Store(0), 0);
    ASSERT_NO_FATAL_FAILURE(ReabrirConPlan());
    // Each activity collected once.
    TareaOnDemandLSet tareas(base_);
    plan_->ObtenerTareas(tareas);
    EXPECT_EQ(tareas.GetNum(), 3);
    {
      CapituloActividadesAllSet todos(base_);
      IteradorCapituloActividades cursor(&todos);
      auto* borrado = static_cast<CapituloActividades*>(cursor.BuscarCodigo(caso.borrado));
      ASSERT_NE(borrado, nullptr);
      borrado->Remember();
      const Retenido<CapituloActividades> retenido(borrado);
      EXPECT_EQ(borrado->Delete(0), 0);
    }
    ASSERT_NO_FATAL_FAILURE(ReabrirConPlan());
    std::vector<std::string> quedan;
    CapituloActividadesAllSet todos(base_);
    for (int i = 0; i < todos.GetNum(); ++i) {
      Retenido<CapituloActividades> k;
      ASSERT_EQ(todos.Get(k.Recibir(), i), 0);
      quedan.push_back(k->ObtenerCodigo().Narrow());
      // No list holds a chapter that is gone.
      for (int j = 0; j < k->ObtenerSubcapitulos()->GetNum(); ++j) {
        Retenido<CapituloActividades> sub;
        EXPECT_EQ(k->ObtenerSubcapitulos()->Get(sub.Recibir(), j), 0) << k->ObtenerCodigo().Narrow();
      }
    }
    EXPECT_EQ(quedan, caso.quedan);
    EXPECT_EQ(Numero<Tarea>(), caso.quedan.empty() ? 0 : 1);  // T2 stays with S2
    EXPECT_EQ(plan_->ObtenerCapitulos()->GetNum(), caso.quedan.empty() ? 0 : 1);
    // Emptied for the next case.
    while (plan_->ObtenerCapitulos()->GetNum() > 0) {
      Retenido<CapituloActividades> k;
      ASSERT_EQ(plan_->ObtenerCapitulos()->Get(k.Recibir(), 0), 0);
      EXPECT_EQ(k->Delete(0), 0);
    }
    EXPECT_EQ(Numero<CapituloActividades>(), 0);
  }
}

// A deep tree of chapters is walked without recursing once per level: on a 1 MiB stack, 4 000 levels
// collect their activities, find their plan, schedule and delete. A level beyond what an interval
// holds (a 16-bit number) is refused.
TEST_F(CapituloTest, ADeepTreeIsWalkedOnAShortStack) {
  constexpr int kNiveles = 4000;
  const std::vector<CapituloActividades*> capitulos = Cadena(kNiveles);
  EXPECT_EQ(capitulos.back()->ObtenerNivel(), kNiveles);
  EnPilaAcotada(1 << 20, [&] {
    Tarea* m = Nueva("M");
    m->AsignarDuracion(3.0F);
    capitulos[kNiveles / 2]->AnadirTarea(m);
    Tarea* t = Nueva("T");
    t->AsignarDuracion(2.0F);
    capitulos.back()->AnadirTarea(t);
    for (CapituloActividades* c : {capitulos[kNiveles / 2], capitulos.back()}) EXPECT_EQ(c->Store(0), 0);
    EXPECT_EQ(t->ObtenerNivel(), kNiveles + 1);
    TareaOnDemandLSet tareas(base_);
    plan_->ObtenerTareas(tareas);
    EXPECT_EQ(tareas.GetNum(), 2);
    PtObjectSet subcapitulos(base_);
    capitulos.front()->ObtenerSubcapitulosRecursivo(subcapitulos);
    EXPECT_EQ(subcapitulos.GetNum(), kNiveles - 1);
    PtObjectSet intervalos(base_);
    capitulos.front()->ObtenerIntervalos(intervalos);
    EXPECT_EQ(intervalos.GetNum(), kNiveles + 1);
    Plan* p = nullptr;
    capitulos.back()->ObtenerPlan(p);
    const Retenido<Plan> suyo(p);
    EXPECT_EQ(suyo.get(), plan_.get());
    EXPECT_EQ(plan_->CalcularDuracion(), 3.0F);
    EXPECT_EQ(t->ObtenerFin(), 2.0F);
    EXPECT_EQ(capitulos.front()->Delete(0), 0);
  });
  EXPECT_EQ(Numero<CapituloActividades>(), 0);
  EXPECT_EQ(Numero<Tarea>(), 0);
  EXPECT_EQ(plan_->ObtenerCapitulos()->GetNum(), 0);

  // Levels past the 16-bit range are refused, and the list stays as it was.
  CapituloActividades* alto = Capitulo("ALTO");
  alto->AsignarNivel(32766);
  CapituloActividades* sub = Capitulo("SUB");
  alto->AnadirSubcapitulo(sub);
  alto->AnadirTarea(Nueva("V"));
  EXPECT_EQ(sub->ObtenerNivel(), 32767);
  for (const auto& [nombre, colgar] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"an activity", [&] { sub->AnadirTarea(Nueva("U")); }},
           {"an activity inserted", [&] { sub->InsertarTarea(Nueva("U2"), 0); }},
           {"a sub-chapter", [&] { sub->AnadirSubcapitulo(Capitulo("SUB3")); }}}) {
    SCOPED_TRACE(nombre);
    try {
      colgar();
      ADD_FAILURE() << "no error";
    } catch (const error_datos& e) {
      EXPECT_EQ(e.ObtenerCodigo(), kErrorNivelFueraDeRango);
    }
  }
  EXPECT_EQ(sub->ObtenerListaTareas()->GetNum() + sub->ObtenerSubcapitulos()->GetNum(), 0);
}

// A deep tree of chapters copies into another database without recursing once per level: on a
// 256 KiB stack the plan's copy and a chapter's copy carry every level with its activities. A chapter
// of a code the destination held before stops the copy there: its copy stays empty, and nothing
// below it is copied.
TEST_F(CapituloTest, ADeepTreeCopiesOnAShortStack) {
  constexpr int kNiveles = 3000;
  constexpr int kTope = 1700;  // the level whose code the third database holds
  const std::vector<CapituloActividades*> capitulos = Cadena(kNiveles);
  for (const auto& [nivel, duracion] :
       std::vector<std::pair<int, float>>{{0, 1.0F}, {kNiveles / 2, 3.0F}, {kNiveles - 1, 2.0F}}) {
    Tarea* t = Nueva(("T" + std::to_string(nivel)).c_str());
    t->AsignarDuracion(duracion);
    capitulos[static_cast<std::size_t>(nivel)]->AnadirTarea(t);
    EXPECT_EQ(capitulos[static_cast<std::size_t>(nivel)]->Store(0), 0);
  }
  EXPECT_EQ(plan_->CalcularDuracion(), 3.0F);

  PtBase* copia = CrearBase("copia_profunda");
  PtBase* aparte = CrearBase("copia_aparte");
  PtBase* otra = CrearBase("copia_cortada");
  {
    const Retenido<Plan> suyo(Guardado(copia, new Plan()));
    const Retenido<CapituloActividades> suelto(Guardado(aparte, new CapituloActividades()));
    const Retenido<CapituloActividades> cortado(Guardado(otra, new CapituloActividades()));
    const Retenido<CapituloActividades> previo(Guardado(otra, new CapituloActividades()));
    previo->AsignarCodigo(("N" + std::to_string(kTope)).c_str());
    EXPECT_EQ(previo->Store(0), 0);
    EnPilaAcotada(256 << 10, [&] {
      plan_->CopiarABase(suyo.get());
      capitulos.front()->CopiarABase(suelto.get());
      capitulos.front()->CopiarABase(cortado.get());
    });
  }
  for (PtBase** base : {&copia, &aparte, &otra}) Reabrir(*base);
  // The chain below a chapter: each level's code and its activities as "code/duration".
  const auto cadena = [](CapituloActividades* arriba) {
    std::vector<std::string> niveles;
    Retenido<CapituloActividades> actual(arriba);
    while (actual) {
      std::string texto = actual->ObtenerCodigo().Narrow();
      DescribirTareas(*actual->ObtenerListaTareas(), texto);
      niveles.push_back(texto);
      PtOnDemandSetOf<CapituloActividades>& subs = *actual->ObtenerSubcapitulos();
      EXPECT_LE(subs.GetNum(), 1);
      CapituloActividades* sub = nullptr;
      if (subs.GetNum() == 0 || subs.Get(sub, 0) != 0) sub = nullptr;
      actual = Retenido<CapituloActividades>(sub);
    }
    return niveles;
  };
  std::vector<std::string> esperado;
  for (int i = 0; i < kNiveles; ++i) {
    esperado.push_back("N" + std::to_string(i));
    if (i == 0) esperado.back() += " T0/1";
    if (i == kNiveles / 2) esperado.back() += " T" + std::to_string(i) + "/3";
    if (i == kNiveles - 1) esperado.back() += " T" + std::to_string(i) + "/2";
  }
  {
    PlanAllSet planes(copia);
    ASSERT_EQ(planes.GetNum(), 1);
    Retenido<Plan> suyo;
    ASSERT_EQ(planes.Get(suyo.Recibir(), 0), 0);
    EXPECT_EQ(suyo->ObtenerDuracionTotal(), 3.0F);
    ASSERT_EQ(suyo->ObtenerCapitulos()->GetNum(), 1);
    CapituloActividades* arriba = nullptr;
    ASSERT_EQ(suyo->ObtenerCapitulos()->Get(arriba, 0), 0);
    EXPECT_EQ(cadena(arriba), esperado);
    EXPECT_EQ(CapituloActividadesAllSet(copia).GetNum(), kNiveles);
    EXPECT_EQ(TareaAllSet(copia).GetNum(), 3);
  }
  {
    CapituloActividadesAllSet todos(aparte);
    EXPECT_EQ(todos.GetNum(), kNiveles);
    CapituloActividades* suelto = nullptr;
    ASSERT_EQ(todos.Get(suelto, 0), 0);
    EXPECT_EQ(cadena(suelto), esperado);
    EXPECT_EQ(TareaAllSet(aparte).GetNum(), 3);
  }
  {
    CapituloActividadesAllSet todos(otra);
    CapituloActividades* cortado = nullptr;
    ASSERT_EQ(todos.Get(cortado, 0), 0);
    std::vector<std::string> hasta(esperado.begin(), esperado.begin() + kTope);
    hasta.emplace_back("");
    EXPECT_EQ(cadena(cortado), hasta);
    EXPECT_EQ(todos.GetNum(), kTope + 2);
    EXPECT_EQ(TareaAllSet(otra).GetNum(), 2);
  }
  for (PtBase** base : {&copia, &aparte, &otra}) CerrarBase(*base);
}

}  // namespace
