// Precedence links: adding, refusing cycles, removing, the governing predecessor, deleting a link,
// and the walks that must not follow every path or recurse per activity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/retenido.h"
#include "tests/plan/plan_prueba.h"
#include "tests/support/pila_acotada.h"

namespace {

using PrecedenciaTest = PlanPrueba;

// Reads the link at `posicion` from the activity's predecessor list; a negative answer from `Get`
// records a failure and leaves the result null.
Predecesora* Enlace(Tarea& tarea, int posicion) {
  Predecesora* enlace = nullptr;
  EXPECT_GE(tarea.ObtenerPredecesoras().Get(enlace, posicion), 0);
  return enlace;
}

}  // namespace

TEST_F(PrecedenciaTest, SelfLinksAndCyclesAreRefused) {
  PtBase* base = CrearBase("db");
  Tarea* a = NuevaTarea(base, "A");
  Tarea* b = NuevaTarea(base, "B");
  Tarea* c = NuevaTarea(base, "C");
  // A link from A to itself answers nonzero, and the next check shows that neither of A's lists
  // gained an entry.
  EXPECT_NE(a->AnadirPredecesora(a, 0, 0.0F), 0);
  EXPECT_EQ(a->NumeroPredecesoras() + a->NumeroSucesoras(), 0);
  EXPECT_EQ(b->AnadirPredecesora(a, 0, 0.0F), 0);
  EXPECT_EQ(c->AnadirPredecesora(b, 0, 0.0F), 0);
  EXPECT_TRUE(c->EsSucesoraDe(a));
  EXPECT_FALSE(a->EsSucesoraDe(c));
  // A link that would close the cycle A, B, C answers 0 yet is not added: A keeps no predecessor
  // and C no successor.
  EXPECT_EQ(a->AnadirPredecesora(c, 0, 0.0F), 0);
  EXPECT_EQ(a->NumeroPredecesoras(), 0);
  EXPECT_EQ(c->NumeroSucesoras(), 0);
  // Only the two accepted links left a stored record; the refused ones wrote none.
  EXPECT_EQ(PredecesoraAllSet(base).GetNum(), 2);
  const Retenido<Predecesora> enlace(Enlace(*b, 0));
  EXPECT_EQ(enlace->ObtenerCodigo(), "A");
  EXPECT_EQ(b->InsertarPredecesora(enlace.get(), 1), 1);  // at the list's size: nothing
  EXPECT_EQ(b->NumeroPredecesoras(), 1);
  // Searched from B's side, the link held by C is found, and its code names its predecessor B.
  const Retenido<Predecesora> deB(b->BuscarEnlaceDeTarea(c));
  ASSERT_TRUE(deB);
  EXPECT_EQ(deB->ObtenerCodigo(), "B");
  for (Tarea* t : {a, b, c}) t->Forget();
  CerrarBase(base);
}

// A link naming its own activity is refused by insertion as by the other link operations: in a plan
// it would move the activity on every schedule.
TEST_F(PrecedenciaTest, InsertingALinkToTheActivityItselfIsRefused) {
  PtBase* base = CrearBase("db");
  {
    const Retenido<Plan> plan(Guardado(base, new Plan()));
    const Retenido<Tarea> p(NuevaTarea(base, "P"));
    const Retenido<Tarea> a(NuevaTarea(base, "A"));
    a->AsignarDuracion(3.0F);
    plan->AnadirTarea(p.get());
    plan->AnadirTarea(a.get());
    EXPECT_EQ(plan->Store(0), 0);
    // P is linked first, so the refused self link below would be A's second entry.
    EXPECT_EQ(a->AnadirPredecesora(p.get(), Tarea::kComienzoComienzo, 0.0F), 0);
    // The link is built directly to name A itself, bypassing the operations that add links.
    const Retenido<Predecesora> propio(Guardado(base, new Predecesora(a.get(), Tarea::kFinComienzo, 0.0F)));
    EXPECT_EQ(a->InsertarPredecesora(propio.get(), 0), 1);
    EXPECT_EQ(a->NumeroPredecesoras(), 1);
    EXPECT_EQ(a->NumeroSucesoras(), 0);
    // A has no precedence number yet, so no schedule has been computed when the insertion is
    // refused.
    EXPECT_EQ(a->ObtenerOrden(), -1);
    // Each pass starts A at 0, the start-to-start bound from P at 0 with lag 0; the refused link
    // never shifts it.
    for (int vez = 0; vez < 3; ++vez) {
      a->AsignarDuracion(3.0F);  // a change: the schedule is computed each time
      EXPECT_EQ(a->ObtenerInicio(), 0.0F) << vez;
    }
  }
  CerrarBase(base);
}

TEST_F(PrecedenciaTest, TwoLinksToOnePredecessorShareOneSuccessorEntry) {
  PtBase* base = CrearBase("db");
  Tarea* a = NuevaTarea(base, "A");
  Tarea* b = NuevaTarea(base, "B");
  // With no predecessors the check answers true.
  EXPECT_TRUE(b->PredecesorasOrdenadas());
  EXPECT_EQ(b->AnadirPredecesora(a, Tarea::kFinComienzo, 0.0F), 0);
  // A second link to the same predecessor, of another kind and lag, is accepted alongside the
  // first.
  EXPECT_EQ(b->AnadirPredecesora(a, Tarea::kComienzoComienzo, 1.0F), 0);
  EXPECT_EQ(b->NumeroPredecesoras(), 2);
  EXPECT_EQ(a->NumeroSucesoras(), 1);
  EXPECT_EQ(b->ObtenerOrden(), -1);
  // B's predecessor A has no number yet, so the check turns false until A is given order 0.
  EXPECT_FALSE(b->PredecesorasOrdenadas());
  a->AsignarOrden(0);
  EXPECT_TRUE(b->PredecesorasOrdenadas());
  const Retenido<Predecesora> primero(Enlace(*b, 0));
  const Retenido<Predecesora> segundo(Enlace(*b, 1));
  b->QuitarPredecesora(primero.get());
  EXPECT_EQ(b->NumeroPredecesoras(), 1);
  // The second link still joins A and B, so A keeps its single successor entry; it goes only when
  // the last link is removed.
  EXPECT_EQ(a->NumeroSucesoras(), 1);
  b->QuitarPredecesora(segundo.get());
  EXPECT_EQ(b->NumeroPredecesoras(), 0);
  EXPECT_EQ(a->NumeroSucesoras(), 0);
  EXPECT_EQ(PredecesoraAllSet(base).GetNum(), 2);  // detached, still stored
  // Put back at a position, then both go with QuitarPredecesoras.
  b->AnadirEnlacePredecesora(segundo.get());
  // Inserting at 0 answers 0 and puts the first link back ahead of the second, as `Find` and the
  // current position confirm.
  EXPECT_EQ(b->InsertarPredecesora(primero.get(), 0), 0);
  EXPECT_EQ(b->ObtenerPredecesoras().Find(primero.get()), 0);
  EXPECT_EQ(b->ObtenerPredecesoras().GetCurrentPosition(), 0);
  EXPECT_EQ(a->NumeroSucesoras(), 1);
  // Detaches both links at once and drops A's successor entry with them.
  b->QuitarPredecesoras();
  EXPECT_EQ(b->NumeroPredecesoras() + a->NumeroSucesoras(), 0);
  a->Forget();
  b->Forget();
  CerrarBase(base);
}

TEST_F(PrecedenciaTest, StartFromTheGoverningPredecessor) {
  PtBase* base = CrearBase("db");
  Tarea* a = NuevaTarea(base, "A");
  // A runs 2 to 5. The cases work out as: finish to start +1 gives 5 + 1 = 6; lag -10 gives -5,
  // held at 0; start to start +1 gives 3; finish to finish 0 gives 5 - B's 2 days = 3.
  a->AsignarInicioTemprano(2.0F);
  a->AsignarFinTemprano(5.0F);
  ASSERT_EQ(a->Store(0), 0);
  struct Caso {
    int tipo;
    float desfase, inicio;
  };
  int n = 0;
  for (const Caso& caso : {Caso{Tarea::kFinComienzo, 1.0F, 6.0F}, Caso{Tarea::kFinComienzo, -10.0F, 0.0F},
                           Caso{Tarea::kComienzoComienzo, 1.0F, 3.0F}, Caso{Tarea::kFinFin, 0.0F, 3.0F},
                           Caso{Tarea::kComienzoFin, 4.0F, 0.0F}}) {
    Tarea* b = NuevaTarea(base, ("B" + std::to_string(n++)).c_str());
    b->AsignarDuracion(2.0F);
    // With no link yet, the start computed from predecessors is 0.
    EXPECT_EQ(b->CalcularInicioPorPredecesora(), 0.0F);
    ASSERT_EQ(b->AnadirPredecesora(a, caso.tipo, caso.desfase), 0);
    EXPECT_EQ(b->CalcularInicioPorPredecesora(), caso.inicio) << caso.tipo << " " << caso.desfase;
    b->Forget();
  }
  // Of several predecessors the latest starter linked finish to start governs.
  Tarea* c = NuevaTarea(base, "C");
  c->AsignarInicioTemprano(4.0F);
  c->AsignarFinTemprano(9.0F);
  Tarea* d = NuevaTarea(base, "D");
  ASSERT_EQ(d->AnadirPredecesora(c, Tarea::kComienzoComienzo, 0.0F), 0);
  ASSERT_EQ(d->AnadirPredecesora(a, Tarea::kFinComienzo, 0.0F), 0);
  TareaOnDemandLSet lista(base);
  // The predecessors are gathered into the list that `PredecesoraDeterminante` then chooses from.
  d->ReunirPredecesoras(lista);
  const Retenido<Tarea> determinante(d->PredecesoraDeterminante(lista));
  EXPECT_EQ(determinante.get(), a);
  // C's start-to-start bound gives 4 and A's finish-to-start bound gives 5; the larger one, from
  // A, sets D's start.
  EXPECT_EQ(d->CalcularInicioPorPredecesora(), 5.0F);
  for (Tarea* t : {a, c, d}) t->Forget();
  CerrarBase(base);
}

TEST_F(PrecedenciaTest, DeletingALinkDetachesItAndRemovesItsRecord) {
  Predecesora suelto;
  // A link that was never given a base cannot be deleted and answers that error code.
  EXPECT_EQ(suelto.Delete(), -2012);
  PtBase* base = CrearBase("db");
  Tarea* a = NuevaTarea(base, "A");
  Tarea* b = NuevaTarea(base, "B");
  ASSERT_EQ(b->AnadirPredecesora(a, 0, 0.0F), 0);
  {
    const Retenido<Predecesora> enlace(Enlace(*b, 0));
    const Retenido<Tarea> duenia(enlace->ObtenerTarea());
    EXPECT_EQ(duenia.get(), b);
    EXPECT_EQ(enlace->Delete(), 0);
  }
  EXPECT_EQ(b->NumeroPredecesoras(), 0);
  EXPECT_EQ(a->NumeroSucesoras(), 0);
  a->Forget();
  b->Forget();
  // Reopening shows the deleted link's record is gone from storage, not just from memory.
  Reabrir(base);
  EXPECT_EQ(PredecesoraAllSet(base).GetNum(), 0);
  CerrarBase(base);
}

TEST_F(PrecedenciaTest, ReachabilityOverALatticeVisitsEachActivityOnce) {
  PtBase* base = CrearBase("db");
  std::vector<Tarea*> tareas;
  {
    // All 80 activities and their links are written in one transaction, committed below.
    PtTransaction transaccion(base);
    for (int capa = 0; capa < 40; ++capa) {
      for (int i = 0; i < 2; ++i) {
        Tarea* tarea = NuevaTarea(base, ("T" + std::to_string(capa) + "_" + std::to_string(i)).c_str());
        if (capa > 0) {
          for (int j = 0; j < 2; ++j)
            ASSERT_EQ(tarea->AnadirPredecesora(tareas[tareas.size() - 2 - i + j], 0, 0), 0);
        }
        tareas.push_back(tarea);
      }
    }
    ASSERT_EQ(transaccion.Commit(), 0);
  }
  // There are 2^40 paths from the first layer to the last; each activity is expanded once.
  Tarea* sola = NuevaTarea(base, "SOLA");
  EXPECT_FALSE(sola->EsSucesoraDe(tareas.front()));
  EXPECT_TRUE(tareas.back()->EsSucesoraDe(tareas.front()));
  EXPECT_FALSE(tareas.front()->EsSucesoraDe(tareas.back()));
  // Closing the cycle from the last layer back to the first answers 0 but adds no link; the check
  // walks the whole lattice.
  EXPECT_EQ(tareas.front()->AnadirPredecesora(tareas.back(), 0, 0.0F), 0);
  EXPECT_EQ(tareas.front()->NumeroPredecesoras(), 0);
  sola->Forget();
  for (Tarea* t : tareas) t->Forget();
  CerrarBase(base);
}

TEST_F(PrecedenciaTest, ALongChainCopiesOnceOnAShortStack) {
  // Deep enough that copying one activity per nested call would exhaust a 1 MiB stack.
  constexpr int kLongitud = 3000;
  PtBase* origen = CrearBase("origen");
  PtBase* destino = CrearBase("destino");
  Tarea* ultima = nullptr;
  {
    PtTransaction transaccion(origen);
    Tarea* anterior = nullptr;
    for (int i = 0; i < kLongitud; ++i) {
      Tarea* tarea = NuevaTarea(origen, ("T" + std::to_string(i)).c_str());
      tarea->AsignarResumen("resumen");
      // Durations cycle from 1 to 7 days, so T1 lasts 2 days, as checked after the copy.
      tarea->AsignarDuracion(static_cast<float>(i % 7 + 1));
      if (anterior) {
        ASSERT_EQ(tarea->AnadirPredecesora(anterior, Tarea::kFinFin, 0.5F), 0);
        // Once the link is made, the previous activity is released, so only the newest is held.
        anterior->Forget();
      }
      anterior = tarea;
    }
    ultima = anterior;
    ASSERT_EQ(transaccion.Commit(), 0);
  }
  for (int vez = 0; vez < 2; ++vez) {
    auto* copia = new Tarea();
    ASSERT_EQ(copia->Assign(destino), 0);
    // The copy runs on a 1 MiB stack, so a walk that nested one call per activity of the 3000-long
    // chain would overflow it.
    EnPilaAcotada(1 << 20, [&] { ultima->CopiarEnBase(*copia); });
    EXPECT_EQ(copia->IsStored(), vez == 0);  // the second time the destination holds its code
    copia->Forget();
    // Neither copy changes the counts: 3000 activities and 2999 links, so the second copy
    // duplicated nothing.
    EXPECT_EQ(TareaAllSet(destino).GetNum(), kLongitud);
    EXPECT_EQ(PredecesoraAllSet(destino).GetNum(), kLongitud - 1);
  }
  ultima->Forget();
  CerrarBase(origen);
  // Reopening the destination makes the checks below read the copied records from storage.
  Reabrir(destino);
  const Retenido<Tarea> primera(BuscarTarea(destino, "T0"));
  const Retenido<Tarea> segunda(BuscarTarea(destino, "T1"));
  ASSERT_TRUE(primera && segunda);
  EXPECT_EQ(primera->ObtenerResumen(), "resumen");
  EXPECT_EQ(segunda->ObtenerDuracion(), 2.0F);
  EXPECT_EQ(primera->NumeroSucesoras(), 1);
  ASSERT_EQ(segunda->NumeroPredecesoras(), 1);
  const Retenido<Predecesora> enlace(Enlace(*segunda, 0));
  EXPECT_EQ(enlace->ObtenerTipo(), Tarea::kFinFin);
  EXPECT_EQ(enlace->ObtenerDesfase(), 0.5F);
  EXPECT_EQ(enlace->ObtenerCodigo(), "T0");
  const Retenido<Tarea> duenia(enlace->ObtenerTarea());
  EXPECT_EQ(duenia.get(), segunda.get());
  CerrarBase(destino);
}
