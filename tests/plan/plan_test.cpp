// The work plan's classes: class numbers and versions, defaults, and a round trip of every member
// of one object of each class through a database written by another process.
#include "plan/plan.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "persistence/retenido.h"
#include "specs/pliego.h"
#include "tests/plan/plan_prueba.h"

namespace {

using PlanTest = PlanPrueba;

// Runs `hijo` in a new process that starts from no open database; true when it ended with 0.
template <class Hijo>
bool TerminaBienEnOtroProceso(Hijo hijo) {
  // Runs the child's work in a copy of the test process; the parent skips this block and only
  // waits. The child's exit status is its only report back, 1 when Google Test has recorded any
  // failure in it.
  const pid_t pid = ::fork();
  if (pid == 0) {
    hijo();
    // `_exit` below runs no atexit handlers or static destructors, so the library is shut down
    // here, after `hijo` returns and before the process ends.
    DeinitPOET();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  // True only for a normal exit with status 0; a child ended by a signal gives false.
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// The interval members every object below sets, from a base number.
void Rellenar(Intervalo& i, const char* codigo, int n) {
  // Every value is derived from `n`, so objects filled with different numbers can't be confused.
  // For n = 1: level 1, positions 1.5 and 2.5, integers 7, 8 and 9, date 1 Feb 2001, planned stops
  // (1,2) and (3,1), actual stops (2,4) and (5,2), symbol integers 12 to 18.
  i.AsignarCodigo(codigo);
  i.AsignarTexto("texto " + std::string(codigo));
  i.AsignarNivel(static_cast<int16_t>(n));
  i.AsignarPosicionInicial(n + 0.5F);
  i.AsignarPosicionFinal(n + 1.5F);
  i.AsignarEntero6(n + 6);
  i.AsignarEntero7(n + 7);
  i.AsignarEntero8(n + 8);
  i.AsignarFecha(PtDate(1, 2, 2000 + n));
  i.AnadirParoPrevisto(Paro(n, 2));
  i.AnadirParoPrevisto(Paro(3, n));
  i.AnadirParoReal(Paro(n + 1, 4));
  i.AnadirParoReal(Paro(5, n + 1));
  // The symbol is changed in place through the pointer the interval returns.
  Simbolo* s = i.ObtenerSimbolo();
  s->AsignarPrimerEntero(n + 11);
  s->AsignarSegundoEntero(n + 12);
  s->AsignarTercerEntero(n + 13);
  s->AsignarCuartoEntero(n + 14);
  s->AsignarQuintoEntero(n + 15);
  s->AsignarSextoEntero(n + 16);
  s->AsignarSeptimoEntero(n + 17);
}

void ComprobarIntervalo(Intervalo& i, const char* codigo, int n) {
  // Tags each failure below with the object's code, so T, C and P can be told apart.
  SCOPED_TRACE(codigo);
  EXPECT_EQ(i.ObtenerCodigo(), codigo);
  EXPECT_EQ(i.ObtenerTexto(), "texto " + std::string(codigo));
  EXPECT_EQ(i.ObtenerNivel(), n);
  EXPECT_EQ(i.ObtenerPosicionInicial(), n + 0.5F);
  EXPECT_EQ(i.ObtenerPosicionFinal(), n + 1.5F);
  EXPECT_EQ(std::vector<int>({i.ObtenerEntero6(), i.ObtenerEntero7(), i.ObtenerEntero8()}),
            std::vector<int>({n + 6, n + 7, n + 8}));
  EXPECT_EQ(i.ObtenerFechaMiembro().ToInt(), PtDate(1, 2, 2000 + n).ToInt());
  // Planned stops are read before actual ones, each as start then duration. For n = 1 the expected
  // list is 1,2,3,1,2,4,5,2. It is the order `Rellenar` added them in.
  std::vector<int> paros;
  for (const Paro& p : i.ParosPrevistos().Items())
    paros.insert(paros.end(), {p.ObtenerComienzo(), p.ObtenerDuracion()});
  for (const Paro& p : i.ParosReales().Items())
    paros.insert(paros.end(), {p.ObtenerComienzo(), p.ObtenerDuracion()});
  EXPECT_EQ(paros, std::vector<int>({n, 2, 3, n, n + 1, 4, 5, n + 1}));
  const Simbolo* s = i.ObtenerSimbolo();
  EXPECT_EQ(std::vector<int>({s->ObtenerPrimerEntero(), s->ObtenerSegundoEntero(), s->ObtenerTercerEntero(),
                              s->ObtenerCuartoEntero(), s->ObtenerQuintoEntero(), s->ObtenerSextoEntero(),
                              s->ObtenerSeptimoEntero()}),
            std::vector<int>({n + 11, n + 12, n + 13, n + 14, n + 15, n + 16, n + 17}));
}

template <class T>
std::vector<std::string> Codigos(PtOnDemandSetOf<T>& lista) {
  // Collects the codes of a list's objects in list order and releases each object after reading
  // it.
  std::vector<std::string> codigos;
  for (int k = 0; k < lista.GetNum(); ++k) {
    T* objeto = nullptr;
    // A failed read leaves "?" at that position, so a comparison still shows which entry was lost.
    if (lista.Get(objeto, k) < 0) {
      codigos.emplace_back("?");
      continue;
    }
    codigos.push_back(objeto->ObtenerCodigo().Narrow());
    objeto->Forget();
  }
  return codigos;
}

// Returns the object at position 0 of all objects of the class in the base, held by the caller.
// Callers check the result before using it.
template <class T>
T* Primero(PtBase* base) {
  T* objeto = nullptr;
  PtAllSetOf<T>(base).Get(objeto, 0);
  return objeto;
}

// Fills a base with one object of each plan class and every member set, then releases all of them.
// This leaves nothing held when the child closes the base.
void PoblarBase(PtBase* base) {
  auto* calendario = new Calendario();
  calendario->AsignarTitulo("calendario");
  calendario->AsignarTexto("laboral");
  calendario->AnadirDiaSemanaNoLaborable(PtSaturday);
  calendario->AnadirDiaSemanaNoLaborable(PtSunday);
  // These are given the year 2024 but come back with year 0.
  calendario->AnadirFestivoAnual(PtDate(1, 1, 2024));
  calendario->AnadirFestivoAnual(PtDate(25, 12, 2024));
  calendario->AnadirFechaNoLaborable(PtDate(3, 4, 2024));
  calendario->AnadirFechaNoLaborable(PtDate(4, 4, 2024));
  PlanPrueba::Guardado(base, calendario);

  // P1 and P2 become T's predecessors. The objects in `s1` and `s2` are coded N1 and N2 and become
  // its successors.
  Tarea* p1 = PlanPrueba::NuevaTarea(base, "P1");
  Tarea* p2 = PlanPrueba::NuevaTarea(base, "P2");
  Tarea* s1 = PlanPrueba::NuevaTarea(base, "N1");
  Tarea* s2 = PlanPrueba::NuevaTarea(base, "N2");
  auto* t = new Tarea();
  Rellenar(*t, "T", 1);
  t->AsignarResumen("resumen");
  t->AsignarDuracion(3.5F);
  t->AsignarDuracionReal(4.5F);
  t->AsignarInicioTemprano(1.0F);
  t->AsignarFinTemprano(2.0F);
  t->AsignarInicioTardio(3.0F);
  t->AsignarFinTardio(4.0F);
  t->AsignarInicioReal(5.0F);
  t->AsignarFinReal(6.0F);
  t->AsignarInicioTardioReal(7.0F);
  t->AsignarFinTardioReal(8.0F);
  t->AsignarHolgura(9.0F);
  t->AsignarHolguraReal(10.0F);
  t->AsignarImporteManual1(Dinero(12.34, 2));
  t->AsignarImporteManual2(Dinero(5.678, 3));
  // Successors and the four reference lists are filled before T is assigned to the base.
  // Predecessor links are added only after the store.
  t->AnadirSucesora(s1);
  t->AnadirSucesora(s2);
  // Each of the four reference lists holds P1 and then P2.
  for (Tarea* r : {p1, p2}) {
    t->ListaPartidas().Append(r);
    t->ListaUnidades().Append(r);
    t->ListaMediciones().Append(r);
    t->ListaMediciones2().Append(r);
  }
  t->Factores().Append(1.5F);
  t->Factores().Append(2.5F);
  t->Valores2().Append(3.5F);
  t->Valores2().Append(4.5F);
  t->AsignarFechaInicio(PtDate(1, 3, 2024));
  t->AsignarFechaFin(PtDate(2, 3, 2024));
  t->AsignarFecha3(PtDate(3, 3, 2024));
  t->AsignarFecha4(PtDate(4, 3, 2024));
  t->AsignarOrden(7);
  t->AsignarEntero2(8);
  t->AsignarEntero3(9);
  PlanPrueba::Guardado(base, t);
  // One link of each kind with a negative and a positive lag. The second one is read back field by
  // field in the round-trip test.
  ASSERT_EQ(t->AnadirPredecesora(p1, Tarea::kFinFin, -1.5F), 0);
  ASSERT_EQ(t->AnadirPredecesora(p2, Tarea::kComienzoFin, 2.5F), 0);
  ASSERT_EQ(t->NumeroPredecesoras(), 2);
  t->AsignarOrden(7);
  ASSERT_EQ(t->Store(0), 0);

  // Stored first with no code, then coded and stored again, because `Guardado` stores the object
  // at once.
  auto* subcapitulo = PlanPrueba::Guardado(base, new CapituloActividades());
  subcapitulo->AsignarCodigo("S1");
  ASSERT_EQ(subcapitulo->Store(0), 0);
  auto* otroSub = PlanPrueba::Guardado(base, new CapituloActividades());
  otroSub->AsignarCodigo("S2");
  ASSERT_EQ(otroSub->Store(0), 0);
  auto* capitulo = new CapituloActividades();
  Rellenar(*capitulo, "C", 2);
  capitulo->AsignarTitulo("capitulo");
  // P1 is also in the plan's loose list, so one activity is listed twice and the round trip keeps
  // it that way.
  capitulo->ObtenerListaTareas()->Append(t);
  capitulo->ObtenerListaTareas()->Append(p1);
  capitulo->ObtenerSubcapitulos()->Append(subcapitulo);
  capitulo->ObtenerSubcapitulos()->Append(otroSub);
  PlanPrueba::Guardado(base, capitulo);

  auto* plan = new Plan();
  Rellenar(*plan, "P", 3);
  plan->AsignarTitulo("titulo");
  plan->AsignarFecha(PtDate(3, 4, 2024));
  plan->AsignarCalendario(calendario);
  plan->AsignarDuracion(10.5F);
  plan->AsignarDuracionReal(11.5F);
  // Stored as 0 and 1; the round trip expects 1 and 0 back.
  plan->AsignarRecalcular(0);
  plan->AsignarPasadaTardia(1);
  plan->ObtenerListaTareas()->Append(p1);
  plan->ObtenerListaTareas()->Append(p2);
  plan->ObtenerCapitulos()->Append(capitulo);
  // S1 is both a chapter of the plan and a sub-chapter of C.
  plan->ObtenerCapitulos()->Append(subcapitulo);
  PlanPrueba::Guardado(base, plan);
  auto* pliego = new Pliego();
  // The Pliego is only counted when read back, so it is released as soon as it is stored.
  PlanPrueba::Guardado(base, pliego)->Forget();
  // The objects are of different classes, so they are released through a list of base pointers.
  for (PtObject* o :
       std::initializer_list<PtObject*>{calendario, p1, p2, s1, s2, t, subcapitulo, otroSub, capitulo, plan})
    o->Forget();
}

}  // namespace

TEST_F(PlanTest, ClassNumbersVersionsAndDefaults) {
  struct Caso {
    PtClassIdentifier id;
    int numero, version;
  };
  for (const Caso& caso :
       {Caso{Plan::PtClass().Identifier(), 289, 17}, Caso{Intervalo::PtClass().Identifier(), 273, 15},
        Caso{Calendario::PtClass().Identifier(), 279, 8},
        Caso{CapituloActividades::PtClass().Identifier(), 285, 15},
        Caso{Predecesora::PtClass().Identifier(), 293, 13}, Caso{Tarea::PtClass().Identifier(), 297, 26},
        Caso{Simbolo::PtClass().Identifier(), 300, 2}, Caso{Pliego::PtClass().Identifier(), 201, 9}}) {
    EXPECT_EQ(caso.id.GetLocalClassId(), caso.numero);
    EXPECT_EQ(caso.id.GetVersion(), caso.version);
  }
  // Each class casts to itself (any version) and to its persistent bases.
  Tarea tarea;
  // Same class number but version 1: the cast still returns the object, so classes are matched by
  // number alone.
  const PtClassIdentifier otraVersion(1, tarea.PtClass().Identifier().GetLocalClassId());
  EXPECT_EQ(tarea.ConvertirAClase(otraVersion), &tarea);
  EXPECT_EQ(tarea.ConvertirAClase(Intervalo::PtClass().Identifier()), &tarea);
  // A class outside the activity's bases gives null.
  EXPECT_EQ(tarea.ConvertirAClase(Plan::PtClass().Identifier()), nullptr);
  Simbolo simbolo;
  EXPECT_EQ(simbolo.ConvertirAClase(Simbolo::PtClass().Identifier()), &simbolo);

  Plan plan;
  EXPECT_EQ(plan.ObtenerTitulo().Narrow(), "");
  EXPECT_EQ(plan.ObtenerNivel(), 0);
  EXPECT_EQ(plan.ObtenerEntero7(), 3);
  EXPECT_EQ(plan.ObtenerDuracionTotal(), 0.0F);
  EXPECT_EQ(plan.ObtenerDuracionTotalReal(), 0.0F);
  EXPECT_EQ(plan.ObtenerFecha().ToInt(), Hoy().ToInt());
  EXPECT_EQ(plan.ObtenerFechaIntervalo().ToInt(), Hoy().ToInt());
  EXPECT_EQ(plan.ObtenerCalendario(), nullptr);
  EXPECT_EQ(plan.ObtenerCapitulos()->GetNum(), 0);
  EXPECT_EQ(plan.ObtenerRecalcular(), 1);
  EXPECT_EQ(plan.ObtenerInicio(), 0.0F);
  EXPECT_TRUE(plan.SinPredecesoras());
  // A plan that was never assigned to a base can't be deleted and returns -2012.
  EXPECT_EQ(plan.Delete(), -2012);
  Calendario calendario;
  EXPECT_EQ(calendario.ObtenerTitulo(), "");
  EXPECT_EQ(calendario.DiasSemanaNoLaborables().GetNum() + calendario.FestivosAnuales().GetNum() +
                calendario.FechasNoLaborables().GetNum(),
            0);
  Predecesora enlace;
  EXPECT_EQ(enlace.ObtenerTipo(), 0);
  EXPECT_EQ(enlace.ObtenerDesfase(), 0.0F);
  EXPECT_EQ(enlace.ObtenerCodigo(), "");
  // A link to no predecessor has order -1.
  EXPECT_EQ(enlace.ObtenerOrdenPredecesora(), -1);
}

TEST_F(PlanTest, EveryMemberComesBackInAnotherProcess) {
  // The base is written by the child process, so the parent reads a file it never had open.
  ASSERT_TRUE(TerminaBienEnOtroProceso([] {
    PtBase* base = CrearBase("ida");
    PoblarBase(base);
    CerrarBase(base);
  }));
  PtBase* base = AbrirBase("ida");
  ASSERT_NE(base, nullptr);

  // Found by a linear search on the code; null ends the test at the next line.
  const Retenido<Tarea> t(BuscarTarea(base, "T"));
  ASSERT_TRUE(t);
  ComprobarIntervalo(*t, "T", 1);
  EXPECT_EQ(t->ObtenerResumen(), "resumen");
  // An activity's name is its summary, as a chapter's name is its title.
  EXPECT_EQ(t->ObtenerNombre(), "resumen");
  EXPECT_EQ(t->ObtenerDuracion(), 3.5F);
  EXPECT_EQ(t->ObtenerDuracionReal(), 4.5F);
  EXPECT_EQ(std::vector<float>({t->ObtenerInicioTemprano(), t->ObtenerFinTemprano(), t->ObtenerInicioTardio(),
                                t->ObtenerFinTardio(), t->ObtenerInicioReal(), t->ObtenerFinReal(),
                                t->ObtenerInicioTardioReal(), t->ObtenerHolgura(), t->ObtenerHolguraReal()}),
            std::vector<float>({1, 2, 3, 4, 5, 6, 7, 9, 10}));
  EXPECT_TRUE(t->ImporteManual1Guardado().Igual(Dinero(12.34, 2)));
  EXPECT_TRUE(t->ImporteManual2Guardado().Igual(Dinero(5.678, 3)));
  // A link reports the code of its predecessor, so both lists read as codes of activities.
  EXPECT_EQ(Codigos(t->ObtenerSucesoras()), std::vector<std::string>({"N1", "N2"}));
  EXPECT_EQ(Codigos(t->ObtenerPredecesoras()), std::vector<std::string>({"P1", "P2"}));
  for (TurnoOnDemandLSet* lista :
       {&t->ListaPartidas(), &t->ListaUnidades(), &t->ListaMediciones(), &t->ListaMediciones2()})
    EXPECT_EQ(Codigos(*lista), std::vector<std::string>({"P1", "P2"}));
  EXPECT_EQ(t->Factores().Items(), std::vector<float>({1.5F, 2.5F}));
  EXPECT_EQ(t->Valores2().Items(), std::vector<float>({3.5F, 4.5F}));
  EXPECT_EQ(t->ObtenerFechaInicio().ToInt(), 20240301);
  EXPECT_EQ(t->ObtenerFechaFin().ToInt(), 20240302);
  EXPECT_EQ(t->ObtenerFecha3().ToInt(), 20240303);
  EXPECT_EQ(t->ObtenerFecha4().ToInt(), 20240304);
  EXPECT_EQ(t->ObtenerOrden(), 7);
  EXPECT_EQ(t->ObtenerEntero2(), 8);
  EXPECT_EQ(t->ObtenerEntero3(), 9);
  EXPECT_EQ(t->ObtenerCadena1Generica(), "1");
  {
    Predecesora* enlace = nullptr;
    // Index 1 is the second link added, the start-to-finish one with lag 2.5.
    ASSERT_EQ(t->ObtenerPredecesoras().Get(enlace, 1), 0);
    const Retenido<Predecesora> retenido(enlace);
    EXPECT_EQ(enlace->ObtenerTipo(), Tarea::kComienzoFin);
    EXPECT_EQ(enlace->ObtenerDesfase(), 2.5F);
    EXPECT_EQ(enlace->ObtenerCodigo(), "P2");
    // The link's owner is the same in-memory object already held in `t`.
    const Retenido<Tarea> duenia(enlace->ObtenerTarea());
    EXPECT_EQ(duenia.get(), t.get());
  }

  const Retenido<Plan> plan(Primero<Plan>(base));
  ASSERT_TRUE(plan);
  ComprobarIntervalo(*plan, "P", 3);
  EXPECT_EQ(plan->ObtenerTitulo(), "titulo");
  EXPECT_EQ(plan->ObtenerFecha().ToInt(), 20240403);
  EXPECT_EQ(plan->ObtenerDuracionTotal(), 10.5F);
  EXPECT_EQ(plan->ObtenerDuracionTotalReal(), 11.5F);
  EXPECT_EQ(plan->ObtenerRecalcular(), 1);  // activation sets them again
  EXPECT_EQ(plan->ObtenerPasadaTardia(), 0);
  EXPECT_EQ(Codigos(*plan->ObtenerListaTareas()), std::vector<std::string>({"P1", "P2"}));
  // S1 comes back in both places it was written, as a plan chapter here and as a sub-chapter of C
  // below.
  EXPECT_EQ(Codigos(*plan->ObtenerCapitulos()), std::vector<std::string>({"C", "S1"}));

  Calendario* calendario = plan->ObtenerCalendario();
  ASSERT_NE(calendario, nullptr);
  EXPECT_EQ(calendario->ObtenerTitulo(), "calendario");
  EXPECT_EQ(calendario->ObtenerTexto(), "laboral");
  EXPECT_EQ(calendario->DiasSemanaNoLaborables().Items(), std::vector<int32_t>({PtSaturday, PtSunday}));
  // 1 Jan 2024 comes back as PtDate(1, 1, 0), so an annual holiday keeps only day and month.
  EXPECT_EQ(calendario->FestivosAnuales().Items(), std::vector<PtDate>({PtDate(1, 1, 0), PtDate(25, 12, 0)}));
  EXPECT_EQ(calendario->FechasNoLaborables().Items(),
            std::vector<PtDate>({PtDate(3, 4, 2024), PtDate(4, 4, 2024)}));

  // Reads position 0 only when the list has entries; otherwise it holds null, so the assertion
  // fails cleanly instead of reading an empty list.
  const Retenido<CapituloActividades> capitulo(plan->ObtenerCapitulos()->GetNum() ? [&] {
    CapituloActividades* c = nullptr;
    plan->ObtenerCapitulos()->Get(c, 0);
    return c;
  }()
                                                                                   : nullptr);
  ASSERT_TRUE(capitulo);
  ComprobarIntervalo(*capitulo, "C", 2);
  EXPECT_EQ(capitulo->ObtenerTitulo(), "capitulo");
  EXPECT_EQ(capitulo->ObtenerNombre(), "capitulo");
  EXPECT_EQ(Codigos(*capitulo->ObtenerListaTareas()), std::vector<std::string>({"T", "P1"}));
  EXPECT_EQ(Codigos(*capitulo->ObtenerSubcapitulos()), std::vector<std::string>({"S1", "S2"}));
  // The five activities are P1, P2, N1, N2 and T; no copies were made for the lists that share
  // them.
  EXPECT_EQ(TareaAllSet(base).GetNum(), 5);
  // Only T's two predecessor links exist as objects.
  EXPECT_EQ(PredecesoraAllSet(base).GetNum(), 2);
  // One symbol for each of the three intervals `Rellenar` filled (T, C and P); the other
  // activities and chapters add none.
  EXPECT_EQ(SimboloAllSet(base).GetNum(), 3);
  // The one Pliego stored by `PoblarBase`.
  EXPECT_EQ(PliegoAllSet(base).GetNum(), 1);
  CerrarBase(base);
}
