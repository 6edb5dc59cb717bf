// Activities: defaults, durations and actual dates, keywords, their plan and their delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "tests/plan/plan_prueba.h"

namespace {

// Fixture over PlanPrueba with one helper that builds a stored plan on a weekend calendar, so that
// real dates on an activity become working-day offsets.
class TareaTest : public PlanPrueba {
 protected:
  // A plan starting on Monday 2024-03-04 with a Saturday-Sunday weekend, holding `tarea` loose.
  static Plan* PlanConTarea(PtBase* base, Tarea* tarea) {
    // The calendar is stored before the plan takes it. Forget then drops this helper's handle, and
    // the caller keeps only the returned plan.
    auto* calendario = new Calendario();
    calendario->AnadirDiaSemanaNoLaborable(PtSaturday);
    calendario->AnadirDiaSemanaNoLaborable(PtSunday);
    Guardado(base, calendario);
    auto* plan = new Plan();
    plan->AsignarFecha(PtDate(4, 3, 2024));
    plan->AsignarCalendario(calendario);
    calendario->Forget();
    // The activity goes into the plan's loose list. That link is what lets
    // ActualDatesInAPlanCountItsWorkingDays count working days on this calendar.
    EXPECT_EQ(plan->ObtenerListaTareas()->Append(tarea), 0);
    return Guardado(base, plan);
  }
};

}  // namespace

// A default activity has duration 1, order -1, no start date and no predecessors, and its manual
// amount 1 is kept with 2 decimals.
TEST_F(TareaTest, ANewActivity) {
  Tarea tarea;
  EXPECT_EQ(tarea.ObtenerDuracion(), 1.0F);
  EXPECT_EQ(tarea.ObtenerDuracionReal(), 1.0F);
  EXPECT_EQ(tarea.ObtenerOrden(), -1);
  EXPECT_EQ(tarea.ObtenerCadena1Generica(), "1");
  EXPECT_TRUE(tarea.ObtenerFechaInicio().IsEmpty());
  EXPECT_TRUE(tarea.SinPredecesoras());
  EXPECT_EQ(tarea.ImporteManual1Guardado().Decimales(), 2);
}

TEST_F(TareaTest, DurationsFollowTheActualStartDate) {
  Tarea tarea;
  // With no actual start date, AsignarDuracion returns nonzero and the actual duration follows the
  // planned one. Once a start date is set it returns 0 and moves only the planned duration (7),
  // while the actual stays at 5.
  EXPECT_NE(tarea.AsignarDuracion(5.0F), 0);
  EXPECT_EQ(tarea.ObtenerDuracion(), 5.0F);
  EXPECT_EQ(tarea.ObtenerDuracionReal(), 5.0F);
  tarea.AsignarFechaInicio(PtDate(6, 3, 2024));
  EXPECT_EQ(tarea.AsignarDuracion(7.0F), 0);
  EXPECT_EQ(tarea.ObtenerDuracion(), 7.0F);
  EXPECT_EQ(tarea.ObtenerDuracionReal(), 5.0F);
  // Without a plan only the date changes, and the late finish from a date is 0.
  tarea.AsignarFinTardioReal(4.5F);
  EXPECT_EQ(tarea.ObtenerFinTardioReal(), 4.5F);
  // With no plan there is no calendar to count days on. Setting the end date leaves the actual
  // duration at 5 and resets the actual late finish to 0.
  tarea.AsignarFechaFin(PtDate(11, 3, 2024));
  EXPECT_EQ(tarea.ObtenerDuracionReal(), 5.0F);
  EXPECT_EQ(tarea.ObtenerFinTardioReal(), 0.0F);

  // The planned total 7 is 3 over the duration 4, and the actual total 8 is 3 over the actual 5.
  // So the stoppages add to each duration.
  tarea.AnadirParoPrevisto(Paro(1, 1));
  tarea.AnadirParoPrevisto(Paro(1, 2));
  tarea.AnadirParoReal(Paro(1, 3));
  tarea.AsignarDuracion(4.0F);
  EXPECT_EQ(tarea.ObtenerDuracionTotal(), 7.0F);
  EXPECT_EQ(tarea.ObtenerDuracionTotalReal(), 8.0F);
  // A negative slack is kept as given, but the actual slack is clamped to 0.
  tarea.AsignarHolgura(-2.0F);
  tarea.AsignarHolguraReal(-2.0F);
  EXPECT_EQ(tarea.ObtenerHolgura(), -2.0F);
  EXPECT_EQ(tarea.ObtenerHolguraReal(), 0.0F);
  // The expected values match late start minus early start (5 - 3 = 2) and early start plus
  // duration (3 + 4 = 7).
  tarea.AsignarInicioTemprano(3.0F);
  tarea.AsignarInicioTardio(5.0F);
  tarea.AsignarFinTardio(9.0F);
  EXPECT_EQ(tarea.CalcularHolgura(), 2.0F);
  EXPECT_EQ(tarea.FinCalculado(), 7.0F);
  EXPECT_EQ(tarea.InicioTardioCalculado(), 5.0F);
  // A sum of 0 checks that the reset cleared early start, late finish and slack together.
  tarea.ReiniciarPlanificacion();
  EXPECT_EQ(tarea.ObtenerInicioTemprano() + tarea.ObtenerFinTardio() + tarea.ObtenerHolgura(), 0.0F);
}

// The Wednesday start is working-day offset 2. An end before the start gives 0 days and the same
// day gives 1. Wednesday to Monday gives 4 (Wed, Thu, Fri, Mon). The late finish 5 is the end
// day's offset counted from the plan's Monday.
TEST_F(TareaTest, ActualDatesInAPlanCountItsWorkingDays) {
  PtBase* base = CrearBase("db");
  Tarea* tarea = NuevaTarea(base, "T");
  Plan* plan = PlanConTarea(base, tarea);
  tarea->AsignarFechaInicio(PtDate(6, 3, 2024));  // Wednesday: Monday and Tuesday before it
  EXPECT_EQ(tarea->ObtenerInicioReal(), 2.0F);
  tarea->AsignarFechaFin(PtDate(5, 3, 2024));
  EXPECT_EQ(tarea->ObtenerDuracionReal(), 0.0F);
  tarea->AsignarFechaFin(PtDate(6, 3, 2024));
  EXPECT_EQ(tarea->ObtenerDuracionReal(), 1.0F);
  tarea->AsignarFechaFin(PtDate(11, 3, 2024));  // Wednesday to Monday, the weekend left out
  EXPECT_EQ(tarea->ObtenerDuracionReal(), 4.0F);
  EXPECT_EQ(tarea->ObtenerFinTardioReal(), 5.0F);
  // Handles are released before CerrarBase closes the database.
  tarea->Forget();
  plan->Forget();
  CerrarBase(base);
}

// Each kind keyword must equal the stored word exactly, so a capitalised or plural form matches no
// kind. Each row gives a keyword and the expected result of the three kind checks.
TEST_F(TareaTest, KindKeywordsMatchExactly) {
  struct Caso {
    const char* clave;
    bool acopio, prestamo, terraplen;
  };
  for (const Caso& caso : {Caso{"acopio", true, false, false}, Caso{"Acopio", false, false, false},
                           Caso{"acopios", false, false, false}, Caso{"pr\xE9stamo", false, true, false},
                           Caso{"prestamo", false, false, false}, Caso{"terrapl\xE9n", false, false, true}}) {
    Tarea tarea;
    tarea.AnadirClave(caso.clave);
    EXPECT_EQ(tarea.EsAcopio(), caso.acopio) << caso.clave;
    EXPECT_EQ(tarea.EsPrestamo(), caso.prestamo) << caso.clave;
    EXPECT_EQ(tarea.EsTerraplen(), caso.terraplen) << caso.clave;
  }
  // MismasClaves compares the whole keyword lists, so a second keyword on b is enough to make them
  // differ.
  Tarea a, b;
  a.AnadirClave("desmonte");
  b.AnadirClave("desmonte");
  EXPECT_TRUE(a.MismasClaves(b));
  EXPECT_TRUE(a.EsDesmonte());
  b.AnadirClave("media ladera");
  EXPECT_FALSE(a.MismasClaves(b));
  EXPECT_TRUE(b.EsMediaLadera());
}

// a ends at time 5 and position 2, and b starts at both, so touching counts as overlap. Moving b's
// start position to 2.5 leaves a gap, and there is no overlap.
TEST_F(TareaTest, OverlapInTimeAndPosition) {
  Tarea a, b;
  a.AsignarFinTemprano(5.0F);
  a.AsignarPosicionFinal(2.0F);
  b.AsignarInicioTemprano(5.0F);
  b.AsignarFinTemprano(8.0F);
  b.AsignarPosicionInicial(2.0F);
  b.AsignarPosicionFinal(3.0F);
  EXPECT_TRUE(a.SeSolapaCon(b));
  b.AsignarPosicionInicial(2.5F);
  EXPECT_FALSE(a.SeSolapaCon(b));
}

// The plan is reached directly from a loose activity, and through the chapter and its parent from
// an activity in a sub-chapter. An activity in no list finds none.
TEST_F(TareaTest, ThePlanThroughAChapterOrDirectly) {
  PtBase* base = CrearBase("db");
  Tarea* suelta = NuevaTarea(base, "S");
  Tarea* enCapitulo = NuevaTarea(base, "C");
  Tarea* sola = NuevaTarea(base, "X");
  auto* subcapitulo = Guardado(base, new CapituloActividades());
  ASSERT_EQ(subcapitulo->ObtenerListaTareas()->Append(enCapitulo), 0);
  ASSERT_EQ(subcapitulo->Store(0), 0);
  auto* capitulo = new CapituloActividades();
  ASSERT_EQ(capitulo->ObtenerSubcapitulos()->Append(subcapitulo), 0);
  Guardado(base, capitulo);
  auto* plan = new Plan();
  plan->AsignarTitulo("plan");
  ASSERT_EQ(plan->ObtenerListaTareas()->Append(suelta), 0);
  ASSERT_EQ(plan->ObtenerCapitulos()->Append(capitulo), 0);
  Guardado(base, plan);
  for (Tarea* tarea : {suelta, enCapitulo}) {
    Plan* suyo = nullptr;
    // Each non-null plan returned here is released with Forget.
    tarea->ObtenerPlan(suyo);
    EXPECT_EQ(suyo, plan);
    if (suyo) suyo->Forget();
  }
  Plan* ninguno = nullptr;
  sola->ObtenerPlan(ninguno);
  EXPECT_EQ(ninguno, nullptr);
  const Retenido<CapituloActividades> suyo(enCapitulo->ObtenerCapitulo());
  EXPECT_EQ(suyo.get(), subcapitulo);
  const Retenido<CapituloActividades> padre(subcapitulo->BuscarPadre());
  EXPECT_EQ(padre.get(), capitulo);
  TareaOnDemandLSet todas(base);
  // ObtenerTareas gathers the loose activity and the one under the nested chapters, giving 2. X,
  // listed nowhere, is not counted.
  plan->ObtenerTareas(todas);
  EXPECT_EQ(todas.GetNum(), 2);
  for (PtObject* objeto :
       std::initializer_list<PtObject*>{suelta, enCapitulo, sola, subcapitulo, capitulo, plan})
    objeto->Forget();
  CerrarBase(base);
}

namespace {

// a -> b -> c, b loose in the plan and in a chapter too.
struct Cadena {
  // The three activities of the chain.
  Tarea *a, *b, *c;
};
// Links a to b finish-to-start with lag 0, and b to c finish-to-finish with lag 1. It then lists b
// in a stored chapter and a stored plan, so deleting b must clear links, chapter list and plan
// list. The chapter and plan handles are dropped at once and reread later.
Cadena PrepararCadena(PtBase* base) {
  Cadena cadena{PlanPrueba::NuevaTarea(base, "A"), PlanPrueba::NuevaTarea(base, "B"),
                PlanPrueba::NuevaTarea(base, "C")};
  EXPECT_EQ(cadena.b->AnadirPredecesora(cadena.a, Tarea::kFinComienzo, 0.0F), 0);
  EXPECT_EQ(cadena.c->AnadirPredecesora(cadena.b, Tarea::kFinFin, 1.0F), 0);
  auto* capitulo = new CapituloActividades();
  EXPECT_EQ(capitulo->ObtenerListaTareas()->Append(cadena.b), 0);
  PlanPrueba::Guardado(base, capitulo)->Forget();
  auto* plan = new Plan();
  EXPECT_EQ(plan->ObtenerListaTareas()->Append(cadena.b), 0);
  PlanPrueba::Guardado(base, plan)->Forget();
  for (Tarea* t : {cadena.a, cadena.b, cadena.c}) EXPECT_EQ(t->Store(0), 0);
  return cadena;
}

}  // namespace

TEST_F(TareaTest, DeletingAnActivityLeavesNoListNamingIt) {
  PtBase* base = CrearBase("db");
  Cadena cadena = PrepararCadena(base);
  // Tarea's own Delete is used here. The results after reopening show it removed b from both
  // neighbours' links and from both lists.
  EXPECT_EQ(cadena.b->Delete(), 0);
  cadena.a->Forget();
  cadena.b->Forget();
  cadena.c->Forget();
  Reabrir(base);

  const Retenido<Tarea> a(BuscarTarea(base, "A"));
  const Retenido<Tarea> c(BuscarTarea(base, "C"));
  ASSERT_TRUE(a && c);
  EXPECT_EQ(BuscarTarea(base, "B"), nullptr);
  EXPECT_EQ(a->NumeroSucesoras(), 0);
  EXPECT_EQ(c->NumeroPredecesoras(), 0);
  // The only chapter and plan are read back through their extents, since the helper kept no
  // handle.
  const Retenido<CapituloActividades> capitulo([&] {
    CapituloActividades* leido = nullptr;
    CapituloActividadesAllSet(base).Get(leido, 0);
    return leido;
  }());
  EXPECT_EQ(capitulo->ObtenerListaTareas()->GetNum(), 0);
  const Retenido<Plan> plan([&] {
    Plan* leido = nullptr;
    PlanAllSet(base).Get(leido, 0);
    return leido;
  }());
  EXPECT_EQ(plan->ObtenerListaTareas()->GetNum(), 0);
  // The link that named it as predecessor is gone; its own link to a stays stored.
  EXPECT_EQ(PredecesoraAllSet(base).GetNum(), 1);
  CerrarBase(base);
}

TEST_F(TareaTest, AFailedCommitLeavesTheDatabaseUnchanged) {
  PtBase* base = CrearBase("db");
  Cadena cadena = PrepararCadena(base);
  // One injected write failure makes the delete throw error_poet. After reopening, both links, all
  // link counts and the plan's list are as before. The count is reset to 0 so that later writes
  // succeed.
  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(cadena.b->Delete(), error_poet);
  pt::testing::InjectWriteFailures(0);
  cadena.a->Forget();
  cadena.b->Forget();
  cadena.c->Forget();
  Reabrir(base);
  const Retenido<Tarea> a(BuscarTarea(base, "A"));
  const Retenido<Tarea> b(BuscarTarea(base, "B"));
  const Retenido<Tarea> c(BuscarTarea(base, "C"));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->NumeroSucesoras(), 1);
  EXPECT_EQ(b->NumeroPredecesoras(), 1);
  EXPECT_EQ(b->NumeroSucesoras(), 1);
  EXPECT_EQ(c->NumeroPredecesoras(), 1);
  EXPECT_EQ(PredecesoraAllSet(base).GetNum(), 2);
  const Retenido<Plan> plan([&] {
    Plan* leido = nullptr;
    PlanAllSet(base).Get(leido, 0);
    return leido;
  }());
  EXPECT_EQ(plan->ObtenerListaTareas()->GetNum(), 1);
  CerrarBase(base);
}

TEST_F(TareaTest, ASuccessorDeletedBehindTheListsBackLeavesItWhenRead) {
  PtBase* base = CrearBase("db");
  Cadena cadena = PrepararCadena(base);
  // The base PtObject::Delete removes c with no cascade, so b's successor list still names it. The
  // count skips the deleted object both before and after reopening.
  ASSERT_EQ(cadena.c->PtObject::Delete(), 0);  // no cascade
  EXPECT_FALSE(cadena.a->EsSucesoraDe(cadena.b));
  EXPECT_EQ(cadena.b->NumeroSucesoras(), 0);
  cadena.a->Forget();
  cadena.b->Forget();
  cadena.c->Forget();
  Reabrir(base);
  const Retenido<Tarea> b(BuscarTarea(base, "B"));
  EXPECT_EQ(b->NumeroSucesoras(), 0);
  CerrarBase(base);
}

// Buscar matches a code exactly, and "C*" is taken literally. A failed search leaves the cursor on
// its previous hit. SeleccionarCodigo fills a list with the chapters of that code.
TEST_F(TareaTest, ChaptersAreFoundByCode) {
  PtBase* base = CrearBase("db");
  for (const char* codigo : {"C1", "C2", "C*"}) {
    auto* capitulo = new CapituloActividades();
    capitulo->AsignarCodigo(codigo);
    Guardado(base, capitulo)->Forget();
  }
  {
    CapituloActividadesAllSet capitulos(base);
    IteradorCapituloActividades cursor(&capitulos);
    ASSERT_NE(cursor.Buscar("C2"), nullptr);
    EXPECT_EQ(cursor.ObjetoDe()->ObtenerCodigo(), "C2");
    EXPECT_EQ(cursor.Buscar("C9"), nullptr);
    EXPECT_EQ(cursor.ObjetoDe()->ObtenerCodigo(), "C2");
    ASSERT_NE(cursor.Buscar("C*"), nullptr);  // a code, not a pattern
    EXPECT_EQ(cursor.ObjetoDe()->ObtenerCodigo(), "C*");
    CapituloActividadesOnDemandLSet seleccion(base);
    cursor.SeleccionarCodigo("C1", seleccion);
    EXPECT_EQ(seleccion.GetNum(), 1);
  }
  CerrarBase(base);
}

namespace {

// The codes of the activities of the base whose referred items hold the object, sorted.
std::vector<std::string> QueRefieren(PtBase* base, const PtObject* objeto) {
  // Queries the Tarea extent for activities whose item list holds the object. kNothingFound is
  // accepted as an empty result. Each activity is released after its code is copied, and the codes
  // are sorted so the order of the query's results does not matter.
  TareaQuery consulta(base);
  consulta.FiltrarPorObjetoReferido(objeto);
  TareaOnDemandLSet encontradas(base);
  PtAllSetOf<Tarea> extension(base);
  const int estado = extension.Query(&consulta, &encontradas);
  EXPECT_TRUE(estado >= 0 || estado == pt::kNothingFound) << estado;
  std::vector<std::string> codigos;
  for (int i = 0; i < encontradas.GetNum(); ++i) {
    Tarea* tarea = nullptr;
    if (encontradas.Get(tarea, i) < 0 || !tarea) continue;
    codigos.push_back(tarea->ObtenerCodigo().c_str());
    tarea->Forget();
  }
  std::sort(codigos.begin(), codigos.end());
  return codigos;
}

}  // namespace

// Stored activities stand for the referred budget items: the condition selects the activities
// whose item list holds the object, after reopening, and no longer one whose list dropped it.
TEST_F(TareaTest, TheActivitiesReferringToAnObject) {
  PtBase* base = CrearBase("db");
  {
    const Retenido<Tarea> x(NuevaTarea(base, "X"));
    const Retenido<Tarea> y(NuevaTarea(base, "Y"));
    NuevaTarea(base, "Z")->Forget();
    const Retenido<Tarea> a(NuevaTarea(base, "A"));
    const Retenido<Tarea> b(NuevaTarea(base, "B"));
    // Activities stand in as items here: A lists X and Y, B lists Y, and no activity lists Z.
    ASSERT_EQ(a->ListaPartidas().Append(x.get()), 0);
    ASSERT_EQ(a->ListaPartidas().Append(y.get()), 0);
    ASSERT_EQ(b->ListaPartidas().Append(y.get()), 0);
    ASSERT_EQ(a->Store(0), 0);
    ASSERT_EQ(b->Store(0), 0);
  }
  Reabrir(base);
  {
    const Retenido<Tarea> x(BuscarTarea(base, "X"));
    const Retenido<Tarea> y(BuscarTarea(base, "Y"));
    const Retenido<Tarea> z(BuscarTarea(base, "Z"));
    const Retenido<Tarea> a(BuscarTarea(base, "A"));
    ASSERT_TRUE(x && y && z && a);
    using Codigos = std::vector<std::string>;
    EXPECT_EQ(QueRefieren(base, x.get()), Codigos{"A"});
    EXPECT_EQ(QueRefieren(base, y.get()), (Codigos{"A", "B"}));
    EXPECT_EQ(QueRefieren(base, z.get()), Codigos{});

    // Find followed by Delete drops Y from A's list. Once A is stored, only B refers to Y, while A
    // still refers to X.
    ASSERT_EQ(a->ListaPartidas().Find(y.get()), 0);
    ASSERT_EQ(a->ListaPartidas().Delete(), 0);
    ASSERT_EQ(a->Store(0), 0);
    EXPECT_EQ(QueRefieren(base, y.get()), Codigos{"B"});
    EXPECT_EQ(QueRefieren(base, x.get()), Codigos{"A"});
  }
  CerrarBase(base);
}
