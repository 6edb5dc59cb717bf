// The plan of a works database: made by the works database manager, its defaults, dates, search,
// non-working dates, and its copy into the plan of another works database.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/retenido.h"
#include "tests/plan/plan_prueba.h"
#include "works/obra_gbd.h"

namespace {

class PlanObraTest : public PlanPrueba {
 protected:
  // The plan at position 0 of the database's plans, held by the caller.
  static Plan* PrimerPlan(PtBase* base) {
    PlanAllSet planes(base);
    Plan* plan = nullptr;
    EXPECT_EQ(planes.GetNum(), 1);
    EXPECT_EQ(planes.Get(plan, 0), 0);
    return plan;
  }
  static CapituloActividades* Capitulo(PtBase* base, const char* codigo, const char* titulo) {
    auto* c = new CapituloActividades();
    c->AsignarCodigo(codigo);
    c->AsignarTitulo(titulo);
    return Guardado(base, c);
  }
  // "code(activities; sub-chapters)" of a chapter, recursively; activities as code/duration and
  // their predecessors' codes.
  static std::string Arbol(CapituloActividades& c) {
    std::string texto = c.ObtenerCodigo().Narrow() + "(";
    DescribirTareas(*c.ObtenerListaTareas(), texto);
    texto += ";";
    PtOnDemandSetOf<CapituloActividades>& subs = *c.ObtenerSubcapitulos();
    for (int i = 0; i < subs.GetNum(); ++i) {
      Retenido<CapituloActividades> s;
      EXPECT_EQ(subs.Get(s.Recibir(), i), 0);
      texto += " " + Arbol(*s);
    }
    return texto + ")";
  }
  // The whole plan as text: code, title, duration, loose activities, chapters.
  static std::string Describir(PtBase* base) {
    const Retenido<Plan> plan(PrimerPlan(base));
    std::string texto = "[" + plan->ObtenerCodigo().Narrow() + "|" + plan->ObtenerTitulo().Narrow() + "|" +
                        std::to_string(static_cast<int>(plan->ObtenerDuracionTotal())) + "]";
    DescribirTareas(*plan->ObtenerListaTareas(), texto);
    PtOnDemandSetOf<CapituloActividades>& caps = *plan->ObtenerCapitulos();
    for (int i = 0; i < caps.GetNum(); ++i) {
      Retenido<CapituloActividades> c;
      EXPECT_EQ(caps.Get(c.Recibir(), i), 0);
      texto += " " + Arbol(*c);
    }
    return texto + " #" + std::to_string(TareaAllSet(base).GetNum());
  }
};

TEST_F(PlanObraTest, TheWorksDatabaseHoldsOnePlan) {
  {
    ObraGBD gestor("LOCAL");
    gestor.Crear("", "OBRA", "LOCAL");
    const Retenido<Plan> plan(PrimerPlan(gestor.ObtenerBase()));
    EXPECT_EQ(plan->ObtenerTitulo(), "");
    EXPECT_EQ(plan->ObtenerCalendario(), nullptr);
    EXPECT_EQ(plan->ObtenerNivel(), 0);
    EXPECT_EQ(plan->ObtenerListaTareas()->GetNum() + plan->ObtenerCapitulos()->GetNum(), 0);
    EXPECT_EQ(std::vector<float>({plan->ObtenerInicio(), plan->ObtenerInicioTemprano(),
                                  plan->ObtenerDuracionTotal(), plan->ObtenerDuracionTotalReal(),
                                  plan->ObtenerFin()}),
              std::vector<float>(5, 0.0F));
    EXPECT_TRUE(plan->ObtenerFechaInicio().IsEmpty());
    EXPECT_FALSE(plan->TieneFechaInicio());
    EXPECT_EQ(plan->ObtenerFechaFin().ToInt(), Hoy().ToInt());
    EXPECT_EQ(plan->ObtenerFecha().ToInt(), Hoy().ToInt());
    gestor.Cerrar();
  }
  ObraGBD gestor("", "OBRA", "LOCAL");
  ASSERT_TRUE(gestor.Abrir(2));
  const Retenido<Plan> plan(PrimerPlan(gestor.ObtenerBase()));
  EXPECT_EQ(plan->ObtenerRecalcular(), 1);
  EXPECT_EQ(plan->ObtenerPasadaTardia(), 0);
}

TEST_F(PlanObraTest, DatesOfThePlan) {
  PtBase* base = CrearBase("fechas");
  {
    const Retenido<Plan> plan(Guardado(base, new Plan()));
    struct Caso {
      float duracion;
      PtDate final;
    };
    plan->AsignarFecha(PtDate(1, 3, 2024));
    for (const Caso& caso : {Caso{10.7F, PtDate(10, 3, 2024)}, Caso{1.0F, PtDate(1, 3, 2024)},
                             Caso{0.0F, PtDate(29, 2, 2024)}}) {
      plan->AsignarDuracion(caso.duracion);
      EXPECT_EQ(plan->CalcularFechaFinal().ToInt(), caso.final.ToInt()) << caso.duracion;
    }
    PtDateCSet fechas;
    EXPECT_EQ(plan->ObtenerFechasNoLaborables(fechas), 0);  // no calendar
    const Retenido<Calendario> calendario(Guardado(base, new Calendario()));
    calendario->AnadirFestivoAnual(PtDate(25, 12, 2000));
    calendario->AnadirFechaNoLaborable(PtDate(2, 5, 2024));
    EXPECT_EQ(calendario->Store(0), 0);
    plan->AsignarCalendario(calendario.get());
    plan->AsignarFecha(PtDate(2, 11, 2023));
    plan->AsignarDuracion(static_cast<float>(PtDate(10, 1, 2025) - PtDate(2, 11, 2023)));
    ASSERT_EQ(plan->CalcularFechaFinal().GetYear(), 2025);
    EXPECT_EQ(plan->ObtenerFechasNoLaborables(fechas), 4);
    std::vector<int> leidas;
    for (const PtDate& f : fechas.Items()) leidas.push_back(f.ToInt());
    EXPECT_EQ(leidas, std::vector<int>({20231225, 20240502, 20241225, 20251225}));
  }
  CerrarBase(base);
}

TEST_F(PlanObraTest, SearchFindsActivitiesThenChaptersThenPlans) {
  PtBase* base = CrearBase("buscar");
  {
    const Retenido<Plan> plan(Guardado(base, new Plan()));
    plan->AsignarTitulo("Plan de murcia");
    EXPECT_EQ(plan->Store(0), 0);
    const Retenido<CapituloActividades> capitulo(Capitulo(base, "C", "Muros y murallas"));
    const Retenido<Tarea> otra(NuevaTarea(base, "T0"));
    const Retenido<Tarea> tarea(NuevaTarea(base, "T1"));
    tarea->AsignarResumen("Demolici\xF3n de muro");
    EXPECT_EQ(tarea->Store(0), 0);
    PtObjectSet resultado(base);
    plan->Buscar("mur", resultado);
    std::vector<std::string> nombres;
    for (int i = 0; i < resultado.GetNum(); ++i) {
      Retenido<PtObject> o;
      ASSERT_EQ(resultado.Get(o.Recibir(), i), 0);
      nombres.push_back(static_cast<Intervalo*>(o.get())->ObtenerNombre().Narrow());
    }
    EXPECT_EQ(nombres,
              (std::vector<std::string>{"Demolici\xF3n de muro", "Muros y murallas", "Plan de murcia"}));
  }
  CerrarBase(base);
}

// Source plan: loose L; chapter C1 = [B, S1 = [E]], C2 = [A], X = [Y]; B after A, E after B.
// Destination: its own loose L (duration 9) and a chapter coded X.
TEST_F(PlanObraTest, APlanIsCopiedIntoAnotherWorksDatabase) {
  ObraGBD origen("LOCAL");
  origen.Crear("", "ORIGEN", "LOCAL");
  ObraGBD destino("LOCAL");
  destino.Crear("", "DESTINO", "LOCAL");
  PtBase* bo = origen.ObtenerBase();
  PtBase* bd = destino.ObtenerBase();
  {
    const Retenido<Plan> plan(PrimerPlan(bo));
    plan->AsignarTitulo("Plan de obra");
    EXPECT_EQ(plan->Store(0), 0);
    const Retenido<CapituloActividades> c1(Capitulo(bo, "C1", "uno"));
    const Retenido<CapituloActividades> s1(Capitulo(bo, "S1", "uno uno"));
    const Retenido<CapituloActividades> c2(Capitulo(bo, "C2", "dos"));
    const Retenido<CapituloActividades> x(Capitulo(bo, "X", "repetido"));
    for (CapituloActividades* c : {c1.get(), c2.get(), x.get()}) plan->AnadirCapitulo(c);
    c1->AnadirSubcapitulo(s1.get());
    EXPECT_EQ(plan->Store(0), 0);
    EXPECT_EQ(c1->Store(0), 0);
    struct Nueva {
      const char* codigo;
      float duracion;
      CapituloActividades* capitulo;
    };
    std::vector<std::unique_ptr<Tarea, void (*)(Tarea*)>> tareas;
    for (const Nueva& n : {Nueva{"L", 1, nullptr}, Nueva{"B", 3, c1.get()}, Nueva{"E", 2, s1.get()},
                           Nueva{"A", 5, c2.get()}, Nueva{"Y", 4, x.get()}}) {
      tareas.emplace_back(NuevaTarea(bo, n.codigo), [](Tarea* t) { t->Forget(); });
      tareas.back()->AsignarDuracion(n.duracion);
      if (n.capitulo)
        n.capitulo->AnadirTarea(tareas.back().get());
      else
        plan->AnadirTarea(tareas.back().get());
    }
    tareas[1]->AnadirPredecesora(tareas[3].get(), Tarea::kFinComienzo, 0.0F);
    tareas[2]->AnadirPredecesora(tareas[1].get(), Tarea::kFinComienzo, 0.0F);
    for (CapituloActividades* c : {c1.get(), s1.get(), c2.get(), x.get()}) EXPECT_EQ(c->Store(0), 0);
    EXPECT_EQ(plan->Store(0), 0);

    const Retenido<Plan> suyo(PrimerPlan(bd));
    const Retenido<Tarea> l(NuevaTarea(bd, "L"));
    l->AsignarDuracion(9.0F);
    suyo->AnadirTarea(l.get());
    const Retenido<CapituloActividades> repetido(Capitulo(bd, "X", "suyo"));
    EXPECT_EQ(suyo->Store(0), 0);
    plan->CopiarABase(suyo.get());
  }
  // The chapter coded X copies nothing of itself: an empty chapter without code is left hung.
  const std::string esperado = "[|Plan de obra|10] L/9 C1( B/3<A; S1( E/2<B;)) C2( A/5;) (;) #4";
  EXPECT_EQ(Describir(bd), esperado);
  EXPECT_EQ(CapituloActividadesAllSet(bd).GetNum(), 5);
  origen.Cerrar();
  destino.Cerrar();
  ObraGBD leido("", "DESTINO", "LOCAL");
  ASSERT_TRUE(leido.Abrir(2));
  EXPECT_EQ(Describir(leido.ObtenerBase()), esperado);
  ObraGBD fuente("", "ORIGEN", "LOCAL");
  ASSERT_TRUE(fuente.Abrir(2));
  EXPECT_EQ(Describir(fuente.ObtenerBase()),
            "[|Plan de obra|0] L/1 C1( B/3<A; S1( E/2<B;)) C2( A/5;) X( Y/4;) #5");
}

// A copy makes one activity for every source activity, whatever its code: two loose activities with
// the empty code (3 and 7 days), and two chapters made with the same codes (a plan built twice from
// one budget numbers both runs from Act1), linked by every kind with lags. Only an activity the
// destination held before the copy is taken by code; the copy's own are never found that way.
TEST_F(PlanObraTest, ACopyKeepsEveryActivityWhoseCodeRepeats) {
  ObraGBD origen("LOCAL");
  origen.Crear("", "ORIGEN", "LOCAL");
  ObraGBD destino("LOCAL");
  destino.Crear("", "DESTINO", "LOCAL");
  PtBase* bo = origen.ObtenerBase();
  PtBase* bd = destino.ObtenerBase();
  {
    const Retenido<Plan> plan(PrimerPlan(bo));
    std::vector<std::unique_ptr<Tarea, void (*)(Tarea*)>> tareas;
    const auto nueva = [&](const char* codigo, float duracion) {
      tareas.emplace_back(NuevaTarea(bo, codigo), [](Tarea* t) { t->Forget(); });
      tareas.back()->AsignarDuracion(duracion);
      return tareas.back().get();
    };
    plan->AnadirTarea(nueva("", 3.0F));
    plan->AnadirTarea(nueva("", 7.0F));
    std::vector<Tarea*> hechas;
    for (int vez = 0; vez < 2; ++vez) {
      const Retenido<CapituloActividades> c(Capitulo(bo, "C", vez == 0 ? "primera" : "segunda"));
      plan->AnadirCapitulo(c.get());
      for (const char* codigo : {"Act1", "Act2"}) {
        hechas.push_back(nueva(codigo, static_cast<float>(2 + hechas.size())));
        c->AnadirTarea(hechas.back());
      }
      EXPECT_EQ(c->Store(0), 0);
    }
    // First run: Act2 after Act1 start to start -1; second run: Act1 after the first run's Act2
    // finish to finish +2, Act2 after Act1 start to finish 0.
    hechas[1]->AnadirPredecesora(hechas[0], Tarea::kComienzoComienzo, -1.0F);
    hechas[2]->AnadirPredecesora(hechas[1], Tarea::kFinFin, 2.0F);
    hechas[3]->AnadirPredecesora(hechas[2], Tarea::kComienzoFin, 0.0F);
    EXPECT_EQ(plan->Store(0), 0);
    const Retenido<Plan> suyo(PrimerPlan(bd));
    plan->CopiarABase(suyo.get());
  }
  const std::string esperado = "[||7] /3 /7 C( Act1/2 Act2/3<Act1;) C( Act1/4<Act2 Act2/5<Act1;) #6";
  EXPECT_EQ(Describir(bd), esperado);
  // The kinds and lags of the copied links, activity by activity of the second chapter.
  std::string enlaces;
  TareaAllSet todas(bd);
  for (int i = 0; i < todas.GetNum(); ++i) {
    Retenido<Tarea> t;
    ASSERT_EQ(todas.Get(t.Recibir(), i), 0);
    PredecesoraOnDemandLSet& lista = t->ObtenerPredecesoras();
    for (int k = 0; k < lista.GetNum(); ++k) {
      Retenido<Predecesora> e;
      ASSERT_EQ(lista.Get(e.Recibir(), k), 0);
      enlaces += t->ObtenerCodigo().Narrow() + "<" + e->ObtenerCodigo().Narrow() + ":" +
                 std::to_string(e->ObtenerTipo()) + "/" +
                 std::to_string(static_cast<int>(e->ObtenerDesfase())) + " ";
    }
  }
  EXPECT_EQ(enlaces, "Act2<Act1:1/-1 Act1<Act2:2/2 Act2<Act1:3/0 ");
  origen.Cerrar();
  destino.Cerrar();
  ObraGBD leido("", "DESTINO", "LOCAL");
  ASSERT_TRUE(leido.Abrir(2));
  EXPECT_EQ(Describir(leido.ObtenerBase()), esperado);
}

// Each activity the destination held before the copy stands for one source activity of its code at
// most (in the order the copy meets them) and stays as it was; the source activities of that code
// beyond them get copies of their own, so none is folded into another. A second copy of the same
// plan takes the first copy's activities again and adds none.
TEST_F(PlanObraTest, EachActivityTheDestinationHeldStandsForOneSourceActivityOfItsCode) {
  struct Actividad {
    const char* codigo;
    float duracion;
    int predecesora;  // position in the same list, or -1
  };
  struct Caso {
    const char* nombre;
    std::vector<Actividad> suyas;   // the destination's loose activities before the copy
    std::vector<Actividad> fuente;  // the source plan's loose activities
    int copias;
    const char* esperado;
  };
  const std::vector<Caso> casos = {
      {"one held, two in the source", {{"X", 9, -1}}, {{"X", 3, -1}, {"X", 7, -1}}, 1, "[||9] X/9 X/7 #2"},
      {"two held, two in the source",
       {{"X", 9, -1}, {"X", 8, -1}},
       {{"X", 3, -1}, {"X", 7, -1}},
       1,
       "[||9] X/9 X/8 #2"},
      {"two held, one in the source", {{"X", 9, -1}, {"X", 8, -1}}, {{"X", 3, -1}}, 1, "[||9] X/9 X/8 #2"},
      {"none held", {}, {{"X", 3, -1}, {"X", 7, -1}}, 1, "[||7] X/3 X/7 #2"},
      {"the empty code", {{"", 9, -1}}, {{"", 3, -1}, {"", 7, -1}, {"", 1, -1}}, 1, "[||9] /9 /7 /1 #3"},
      {"linked, another code between",
       {{"X", 9, -1}, {"Y", 1, -1}},
       {{"Y", 2, -1}, {"X", 3, -1}, {"X", 7, 1}},
       1,
       "[||16] X/9 Y/1 X/7<X #3"},
      {"copied twice", {}, {{"X", 3, -1}, {"X", 7, 0}}, 2, "[||10] X/3 X/7<X #2"},
  };
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::string nombreOrigen = "ORIGEN" + std::to_string(n);
    const std::string nombreDestino = "DESTINO" + std::to_string(n++);
    {
      ObraGBD origen("LOCAL");
      origen.Crear("", nombreOrigen, "LOCAL");
      ObraGBD destino("LOCAL");
      destino.Crear("", nombreDestino, "LOCAL");
      const auto poner = [](PtBase* base, Plan& plan, const std::vector<Actividad>& actividades) {
        std::vector<Retenido<Tarea>> hechas;
        for (const Actividad& a : actividades) {
          hechas.emplace_back(NuevaTarea(base, a.codigo));
          hechas.back()->AsignarDuracion(a.duracion);
          if (a.predecesora >= 0)
            hechas.back()->AnadirPredecesora(hechas[static_cast<std::size_t>(a.predecesora)].get(),
                                             Tarea::kFinComienzo, 0.0F);
          plan.AnadirTarea(hechas.back().get());
        }
        EXPECT_EQ(plan.Store(0), 0);
      };
      const Retenido<Plan> plan(PrimerPlan(origen.ObtenerBase()));
      poner(origen.ObtenerBase(), *plan, caso.fuente);
      const Retenido<Plan> suyo(PrimerPlan(destino.ObtenerBase()));
      poner(destino.ObtenerBase(), *suyo, caso.suyas);
      for (int vez = 0; vez < caso.copias; ++vez) plan->CopiarABase(suyo.get());
      origen.Cerrar();
      destino.Cerrar();
    }
    ObraGBD leido("", nombreDestino, "LOCAL");
    ASSERT_TRUE(leido.Abrir(2));
    EXPECT_EQ(Describir(leido.ObtenerBase()), caso.esperado);
  }
}

// No copy hangs one activity in two lists, and no source link is lost. An activity the destination
// held stands for a source activity only where the copy hangs it in the list that holds it already
// (the destination plan's loose list) or where no list holds it; otherwise the source activity is
// copied. Taken as it is, it receives the source links it lacks. A chapter or an activity the source
// lists twice (an old file) is copied once and hung where the copy meets it first. Deleting the
// destination's own chapter afterwards leaves the copied one whole.
TEST_F(PlanObraTest, NoCopyHangsOneActivityInTwoLists) {
  // Builds one side: its plan, held; `tarea` makes a stored activity, `capitulo` a chapter hung on
  // the plan.
  struct Lado {
    PtBase* base;
    Plan& plan;
    std::vector<Retenido<PtObject>>& retenidos;
    Tarea* tarea(const char* codigo, float duracion) {
      Tarea* t = NuevaTarea(base, codigo);
      t->AsignarDuracion(duracion);
      retenidos.emplace_back(t);
      return t;
    }
    Tarea* suelta(const char* codigo, float duracion) {
      Tarea* t = tarea(codigo, duracion);
      plan.AnadirTarea(t);
      return t;
    }
    CapituloActividades* capitulo(const char* codigo) {
      CapituloActividades* c = Capitulo(base, codigo, "");
      retenidos.emplace_back(c);
      plan.AnadirCapitulo(c);
      return c;
    }
  };
  struct Caso {
    const char* nombre;
    std::function<void(Lado&)> suyo;    // the destination before the copy
    std::function<void(Lado&)> fuente;  // the source
    int copias;
    const char* esperado;
    const char* sinK;  // after deleting the destination's chapter K, or null
  };
  const auto ningunaSuya = [](Lado&) {};
  const auto xEnK = [](Lado& d) {
    Tarea* x = d.tarea("X", 9);
    d.capitulo("K")->AnadirTarea(x);
  };
  const std::vector<Caso> casos = {
      {"held by another chapter, a predecessor", xEnK,
       [](Lado& o) {
         Tarea* x = o.tarea("X", 1);
         o.capitulo("C")->AnadirTarea(x);
         o.suelta("Y", 2)->AnadirPredecesora(x, Tarea::kFinComienzo, 0.0F);
       },
       1, "[||9] Y/2<X K( X/9;) C( X/1;) #3", "[||3] Y/2<X C( X/1;) #2"},
      {"held by another chapter, a successor", xEnK,
       [](Lado& o) {
         Tarea* y = o.suelta("Y", 2);
         Tarea* x = o.tarea("X", 9);
         o.capitulo("C")->AnadirTarea(x);
         x->AnadirPredecesora(y, Tarea::kFinComienzo, 0.0F);
       },
       1, "[||11] Y/2 K( X/9;) C( X/9<Y;) #3", "[||11] Y/2 C( X/9<Y;) #2"},
      {"held loose, a successor", [](Lado& d) { d.suelta("X", 9); },
       [](Lado& o) {
         Tarea* y = o.suelta("Y", 2);
         o.suelta("X", 1)->AnadirPredecesora(y, Tarea::kFinComienzo, 0.0F);
       },
       1, "[||11] X/9<Y Y/2 #2", nullptr},
      {"held loose, the source's in a chapter", [](Lado& d) { d.suelta("X", 9); },
       [](Lado& o) { o.capitulo("C")->AnadirTarea(o.tarea("X", 1)); }, 1, "[||9] X/9 C( X/1;) #2", nullptr},
      {"held by no list, the source's in a chapter", [](Lado& d) { d.tarea("X", 9); },
       [](Lado& o) { o.capitulo("C")->AnadirTarea(o.tarea("X", 1)); }, 1, "[||9] C( X/9;) #1", nullptr},
      {"a sub-chapter listed by two parents", ningunaSuya,
       [](Lado& o) {
         CapituloActividades* c1 = o.capitulo("C1");
         CapituloActividades* c2 = o.capitulo("C2");
         CapituloActividades* s = Capitulo(o.base, "S", "");
         o.retenidos.emplace_back(s);
         s->AnadirTarea(o.tarea("Z", 4));
         c1->AnadirSubcapitulo(s);
         EXPECT_EQ(c2->ObtenerSubcapitulos()->Append(s), 0);  // as an old file may hold it
       },
       1, "[||4] C1(; S( Z/4;)) C2(;) #1", nullptr},
      {"an activity listed by two chapters", ningunaSuya,
       [](Lado& o) {
         Tarea* z = o.tarea("Z", 4);
         o.capitulo("C1")->AnadirTarea(z);
         EXPECT_EQ(o.capitulo("C2")->ObtenerListaTareas()->Append(z), 0);
       },
       1, "[||4] C1( Z/4;) C2(;) #1", nullptr},
      {"an activity loose and in a chapter", ningunaSuya,
       [](Lado& o) {
         Tarea* z = o.suelta("Z", 4);
         EXPECT_EQ(o.capitulo("C")->ObtenerListaTareas()->Append(z), 0);
       },
       1, "[||4] Z/4 C(;) #1", nullptr},
      {"copied twice", ningunaSuya,
       [](Lado& o) {
         Tarea* x = o.tarea("X", 1);
         o.capitulo("C")->AnadirTarea(x);
         o.suelta("Y", 2)->AnadirPredecesora(x, Tarea::kFinComienzo, 0.0F);
       },
       2, "[||3] Y/2<X C( X/1;) (;) #2", nullptr},
  };
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::string nombreOrigen = "UNAORIGEN" + std::to_string(n);
    const std::string nombreDestino = "UNADESTINO" + std::to_string(n++);
    {
      ObraGBD origen("LOCAL");
      origen.Crear("", nombreOrigen, "LOCAL");
      ObraGBD destino("LOCAL");
      destino.Crear("", nombreDestino, "LOCAL");
      std::vector<Retenido<PtObject>> retenidos;
      const Retenido<Plan> plan(PrimerPlan(origen.ObtenerBase()));
      Lado fuente{origen.ObtenerBase(), *plan, retenidos};
      caso.fuente(fuente);
      const Retenido<Plan> suyo(PrimerPlan(destino.ObtenerBase()));
      Lado suya{destino.ObtenerBase(), *suyo, retenidos};
      caso.suyo(suya);
      for (Retenido<PtObject>& r : retenidos) EXPECT_EQ(r->Store(0), 0);
      EXPECT_EQ(plan->Store(0), 0);
      EXPECT_EQ(suyo->Store(0), 0);
      for (int vez = 0; vez < caso.copias; ++vez) plan->CopiarABase(suyo.get());
      retenidos.clear();
      origen.Cerrar();
      destino.Cerrar();
    }
    ObraGBD leido("", nombreDestino, "LOCAL");
    ASSERT_TRUE(leido.Abrir(2));
    EXPECT_EQ(Describir(leido.ObtenerBase()), caso.esperado);
    if (!caso.sinK) continue;
    {
      const Retenido<Plan> plan(PrimerPlan(leido.ObtenerBase()));
      Retenido<CapituloActividades> k;
      ASSERT_EQ(plan->ObtenerCapitulos()->Get(k.Recibir(), 0), 0);
      ASSERT_EQ(k->ObtenerCodigo(), "K");
      EXPECT_EQ(k->Delete(0), 0);
      plan->CalcularDuracion();
      EXPECT_EQ(plan->Store(0), 0);
    }
    EXPECT_EQ(Describir(leido.ObtenerBase()), caso.sinK);
  }
  // A chapter's tree copied alone: an activity another chapter holds is not hung again.
  {
    ObraGBD origen("LOCAL");
    origen.Crear("", "ARBOLORIGEN", "LOCAL");
    ObraGBD destino("LOCAL");
    destino.Crear("", "ARBOLDESTINO", "LOCAL");
    std::vector<Retenido<PtObject>> retenidos;
    const Retenido<Plan> plan(PrimerPlan(origen.ObtenerBase()));
    Lado fuente{origen.ObtenerBase(), *plan, retenidos};
    CapituloActividades* c = fuente.capitulo("C");
    Tarea* x = fuente.tarea("X", 1);
    c->AnadirTarea(x);
    c->AnadirTarea(fuente.tarea("Y", 2));
    const Retenido<Plan> suyo(PrimerPlan(destino.ObtenerBase()));
    Lado suya{destino.ObtenerBase(), *suyo, retenidos};
    xEnK(suya);
    CapituloActividades* copia = suya.capitulo("");
    for (Retenido<PtObject>& r : retenidos) EXPECT_EQ(r->Store(0), 0);
    EXPECT_EQ(plan->Store(0), 0);
    EXPECT_EQ(suyo->Store(0), 0);
    Retenido<Tarea> y(BuscarTarea(origen.ObtenerBase(), "Y"));
    y->AnadirPredecesora(x, Tarea::kFinComienzo, 0.0F);
    c->CopiarABase(copia);
    y.Soltar();
    retenidos.clear();
    origen.Cerrar();
    destino.Cerrar();
  }
  ObraGBD leido("", "ARBOLDESTINO", "LOCAL");
  ASSERT_TRUE(leido.Abrir(2));
  EXPECT_EQ(Describir(leido.ObtenerBase()), "[||0] K( X/9;) C( X/1 Y/2<X;) #3");
}

}  // namespace
