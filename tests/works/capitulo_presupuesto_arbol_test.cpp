// The chapter tree over a real store: inserting and removing with parent and level, renumbering,
// keys, chapters of a level, sorting items, the walks with their stale-entry repair, deletion in
// one transaction and the find by code.
#include <string>
#include <vector>

#include "platform/objectdb/testhooks.h"
#include "tests/support/pila_acotada.h"
#include "tests/works/presupuestos_prueba.h"

namespace {

class CapituloArbolTest : public PresupuestosTest {
 protected:
  // Stores a priced item with the code and appends it to the chapter, then stores the chapter
  // again so the new entry is still there after a reopening.
  PartidaPrecio* Partida_(CapituloPresupuesto* capitulo, const char* codigo) {
    auto* p = Retener(Guardar(base_, new PartidaPrecio(capitulo)));
    p->PonerCodigo(codigo);
    EXPECT_EQ(p->Store(0), 0);
    capitulo->AnadirPartida(p);
    EXPECT_EQ(capitulo->Store(0), 0);
    return p;
  }
  // The set's keys as narrow strings, in the set's own order, so a whole result can be compared
  // with a vector.
  std::vector<std::string> Claves(PtStringLSet& lista) {
    std::vector<std::string> claves;
    for (const PtString& c : lista.Items()) claves.push_back(c.Narrow());
    return claves;
  }
};

TEST_F(CapituloArbolTest, InsertingOutsideTheListDoesNothingAndRemovingClearsParentAndLevel) {
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* c = Primero(p, "C");
  ASSERT_EQ(c->Nivel(), 1);
  CapituloPresupuesto* vacio = Capitulo("V");
  CapituloPresupuesto* x = Capitulo("X");
  auto* suelta = Retener(Guardar(base_, new PartidaPrecio()));
  for (int posicion : {-1, 0, 1}) {  // an empty list: every position does nothing
    vacio->InsertarSubcapitulo(x, posicion);
    vacio->InsertarPartida(suelta, posicion);
  }
  EXPECT_EQ(vacio->Subcapitulos().GetNum(), 0);
  EXPECT_EQ(vacio->Partidas().GetNum(), 0);
  Sub(c, "A");
  Sub(c, "B");
  Partida_(c, "P1");
  c->InsertarSubcapitulo(x, 2);  // at the count: nothing
  // C holds one item, so position 1 is also the count and the loose item is not inserted.
  c->InsertarPartida(suelta, 1);
  EXPECT_EQ(Nombres(c->Subcapitulos()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Nombres(c->Partidas()), (std::vector<std::string>{"P1"}));
  // Position 1 of A, B puts X between them. X and C are both stored, so X's stored level (C's 1
  // plus 1) and the new order are read back.
  c->InsertarSubcapitulo(x, 1);
  ASSERT_EQ(x->Store(0), 0);
  ASSERT_EQ(c->Store(0), 0);
  EXPECT_EQ(x->NivelAlmacenado(), 2);
  Reabrir_();
  CapituloPresupuesto* cc = CapituloGuardado("C");
  EXPECT_EQ(Nombres(cc->Subcapitulos()), (std::vector<std::string>{"A", "X", "B"}));
  CapituloPresupuesto* xx = CapituloGuardado("X");
  EXPECT_EQ(NombreDe(xx->CapituloPadre()), "C");
  // Removing X sets its stored level to -1 and leaves its parent reference invalid.
  EXPECT_EQ(cc->QuitarSubcapitulo(xx), 0);
  EXPECT_EQ(xx->NivelAlmacenado(), -1);
  EXPECT_TRUE(xx->Padre().IsInvalid());
  EXPECT_NE(cc->QuitarSubcapitulo(xx), 0);  // no longer there: the find's status, nothing changed
  EXPECT_TRUE(cc->TieneSubcapitulosYPartidas());
  EXPECT_FALSE(xx->TieneSubcapitulos());
}

TEST_F(CapituloArbolTest, RenumberingPadsToTheWidthAndNumbersLongerThanItStayWhole) {
  struct Caso {
    int ancho;
    std::vector<std::string> esperados;  // the first, tenth and twelfth codes
  };
  CapituloPresupuesto* c = Capitulo("C");
  // Twelve children S0 to S11 are made under C. S2 gets a child so that the renumbering is seen to
  // reach below the first level.
  for (int k = 0; k < 12; ++k) Sub(c, ("S" + std::to_string(k)).c_str());
  Sub(CapituloGuardado("S2"), "NIETO");
  // Width 2 pads 1 to 01. Width 1 leaves the two-digit numbers 10 and 12 whole. The second case
  // renumbers codes that the first case has already changed.
  for (const Caso& caso : {Caso{2, {"C.01", "C.10", "C.12"}}, Caso{1, {"C.1", "C.10", "C.12"}}}) {
    c->RenumerarCodigos(caso.ancho);
    const std::vector<std::string> codigos = Nombres(c->Subcapitulos());
    EXPECT_EQ((std::vector<std::string>{codigos[0], codigos[9], codigos[11]}), caso.esperados);
  }
  // The last renumbering used width 1, so S2, the third child, became C.3 and its child became
  // C.3.1.
  Reabrir_();
  EXPECT_NE(CapituloGuardado("C.3.1"), nullptr);  // the grandchild renumbered and stored
  EXPECT_NE(CapituloGuardado("C.12"), nullptr);
}

TEST_F(CapituloArbolTest, KeysAreTheDistinctPiecesBetweenSeparatorBytes) {
  struct Caso {
    const char* texto;
    std::vector<std::string> claves;
  };
  // The cases expect a repeated piece (UNO) to be kept once. A text that begins with a separator
  // gives no key. An empty piece between two separators ends the collection before DOS. An empty
  // text gives no key.
  for (const Caso& caso : {Caso{"UNO\xFF"
                                "DOS\xFFUNO",
                                {"UNO", "DOS"}},
                           Caso{"\xFFUNO\xFF"
                                "DOS",
                                {}},
                           Caso{"UNO\xFF\xFF"
                                "DOS",
                                {"UNO"}},
                           Caso{"", {}}}) {
    CapituloPresupuesto* c = Capitulo("C");
    c->AsignarCadena1(PtString(std::string(caso.texto)));
    PtStringLSet lista;
    c->ReunirClaves(lista, 0);
    EXPECT_EQ(Claves(lista), caso.claves) << caso.texto;
  }
  CapituloPresupuesto* padre = Capitulo("P");
  padre->AsignarCadena1(
      PtString(std::string("A\xFF"
                           "B")));
  CapituloPresupuesto* hijo = Sub(padre, "H");
  hijo->AsignarCadena1(
      PtString(std::string("B\xFF"
                           "C")));
  PtStringLSet lista;
  // Depth 0 gathers only the parent's own keys, so the child's B and C are not collected.
  padre->ReunirClaves(lista, 0);
  EXPECT_EQ(Claves(lista), (std::vector<std::string>{"A", "B"}));
  // The list is not cleared, and depth 3 reaches the child. Its B is already present and is kept
  // once, so only C is added.
  padre->ReunirClaves(lista, 3);
  EXPECT_EQ(Claves(lista), (std::vector<std::string>{"A", "B", "C"}));
}

// A chain of chapters deeper than a recursive listing could go on a 256 KiB stack is listed
// whole, in order.
TEST_F(CapituloArbolTest, AChainOfChaptersTooDeepForARecursiveWalkIsListed) {
  constexpr int kProfundidad = 5000;
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* arriba = Primero(p, "C0");
  CapituloPresupuesto* abajo = arriba;
  for (int k = 1; k < kProfundidad; ++k) abajo = Sub(abajo, ("C" + std::to_string(k)).c_str());
  CapituloPresupuestoOnDemandLSet debajo(base_);
  // The listing runs on a 256 KiB stack (256 shifted by 10 gives bytes), so it must not need stack
  // space for each of the 5000 levels.
  EnPilaAcotada(std::size_t{256} << 10, [&] { arriba->ListarSubcapitulos(debajo); });
  const std::vector<std::string> nombres = Nombres(debajo);
  // The top chapter is not part of its own listing: 5000 chapters give 4999 names, from C1 to
  // C4999.
  ASSERT_EQ(nombres.size(), static_cast<std::size_t>(kProfundidad - 1));
  EXPECT_EQ(nombres.front(), "C1");
  EXPECT_EQ(nombres.back(), "C" + std::to_string(kProfundidad - 1));
}

TEST_F(CapituloArbolTest, ChaptersOfALevelAndSortedItems) {
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* a = Primero(p, "A");
  CapituloPresupuesto* a1 = Sub(a, "A1");
  Sub(a1, "A11");
  Sub(a, "A2");
  struct Caso {
    int nivel;
    std::vector<std::string> capitulos;
  };
  // Level 0 gives the chapters with no sub-chapters (A11 and A2). Level 4 lies below the tree and
  // gives nothing.
  for (const Caso& caso :
       {Caso{1, {"A"}}, Caso{2, {"A1", "A2"}}, Caso{3, {"A11"}}, Caso{0, {"A11", "A2"}}, Caso{4, {}}}) {
    CapituloPresupuestoOnDemandLSet conjunto(base_);
    a->CapitulosDeNivel(conjunto, caso.nivel);
    EXPECT_EQ(Nombres(conjunto), caso.capitulos) << caso.nivel;
  }
  CapituloPresupuestoOnDemandLSet debajo(base_);
  // The listing is depth-first: A1, then its child A11, then A2.
  a->ListarSubcapitulos(debajo);
  EXPECT_EQ(Nombres(debajo), (std::vector<std::string>{"A1", "A11", "A2"}));
  for (const char* codigo : {"Z", "M", "B"}) {
    auto* alzada = Retener(Guardar(base_, new PartidaAlzada(a)));
    alzada->AsignarCodigo(codigo);
    alzada->PonerCodigo("?");
    ASSERT_EQ(alzada->Store(0), 0);
    a->AnadirPartida(alzada);
  }
  Partida_(a, "0");  // a priced item keeps its code
  // The sort reverses the insertion order Z, M, B into B, M, Z, with the priced item's 0 first.
  // Storing the chapter keeps that order for the reopening.
  a->OrdenarPartidas();
  ASSERT_EQ(a->Store(0), 0);
  Reabrir_();
  EXPECT_EQ(Nombres(CapituloGuardado("A")->Partidas()), (std::vector<std::string>{"0", "B", "M", "Z"}));
  // Prefix checks on chapters that are never stored: AT01 starts only with AT, and ST01 starts
  // with ST.
  CapituloPresupuesto at("AT01");
  CapituloPresupuesto st("ST01");
  EXPECT_TRUE(at.CodigoEmpiezaPorAT());
  EXPECT_FALSE(at.CodigoEmpiezaPorST());
  EXPECT_TRUE(st.CodigoEmpiezaPorST());
}

TEST_F(CapituloArbolTest, TheItemWalksDropEntriesOfDeletedItemsAndStoreTheChapter) {
  CapituloPresupuesto* a = Capitulo("A");
  Partida_(a, "P1");
  PartidaPrecio* borrada = Partida_(a, "P2");
  CapituloPresupuesto* a1 = Sub(a, "A1");
  Partida_(a1, "P3");
  ASSERT_EQ(borrada->PtObject::Delete(0), 0);  // the list keeps its entry
  PartidaOnDemandLSet partidas(base_);
  // The walk skips the entry of the deleted P2 and descends into A1 to reach P3. The reopening
  // then shows that A was stored without the stale entry.
  a->ListarPartidas(partidas);
  EXPECT_EQ(Nombres(partidas), (std::vector<std::string>{"P1", "P3"}));
  Reabrir_();
  EXPECT_EQ(Nombres(CapituloGuardado("A")->Partidas()), (std::vector<std::string>{"P1"}));
  PartidaOnDemandLSet precio(base_);
  // Collecting priced items also descends into A1. Consulting A1's items gives only its own P3.
  CapituloGuardado("A")->ReunirPartidasPrecio(precio);
  EXPECT_EQ(Nombres(precio), (std::vector<std::string>{"P1", "P3"}));
  PartidaOnDemandLSet consultadas(base_);
  CapituloGuardado("A1")->ConsultarPartidas(consultadas);
  EXPECT_EQ(Nombres(consultadas), (std::vector<std::string>{"P3"}));
}

TEST_F(CapituloArbolTest, DeletingAChapterTakesItOutOfEveryListInOneTransaction) {
  Presupuesto* p = NuevoPresupuesto("P");
  Presupuesto* q = NuevoPresupuesto("Q");
  CapituloPresupuesto* c = Primero(p, "C");
  // C is now in three lists: the first level of P, the first level of Q, and PADRE's sub-chapters.
  q->AnadirCapitulo(c);
  ASSERT_EQ(q->Store(0), 0);
  CapituloPresupuesto* padre = Capitulo("PADRE");
  padre->AnadirSubcapitulo(c);
  ASSERT_EQ(padre->Store(0), 0);
  Partida_(c, "I1");
  ASSERT_EQ(c->Store(0), 0);
  // With a write failure part way through, every list must come back unchanged, which shows the
  // deletion is one transaction. The real deletion then empties all three lists.
  for (bool falla : {true, false}) {
    SCOPED_TRACE(falla ? "failure injected" : "deleted");
    CapituloPresupuesto* capitulo = CapituloGuardado("C");
    if (falla) {
      pt::testing::InjectWriteFailuresAfter(1, 1);  // the first budget stored, then a failure
      EXPECT_THROW(capitulo->Delete(0), error_poet);
      pt::testing::InjectWriteFailures(0);
    } else {
      EXPECT_EQ(capitulo->Delete(0), 0);
    }
    Reabrir_();
    const std::vector<std::string> quedan =
        falla ? std::vector<std::string>{"C"} : std::vector<std::string>{};
    EXPECT_EQ(Nombres(PresupuestoGuardado("P")->CapitulosPrimerNivel()), quedan);
    EXPECT_EQ(Nombres(PresupuestoGuardado("Q")->CapitulosPrimerNivel()), quedan);
    EXPECT_EQ(Nombres(CapituloGuardado("PADRE")->Subcapitulos()), quedan);
    EXPECT_EQ(CapituloGuardado("C") != nullptr, falla);
    EXPECT_NE(Retener(Buscar<PartidaPrecio>(base_, "I1")), nullptr);  // its items stay
  }
}

TEST_F(CapituloArbolTest, FindingByCodeIsLiteral) {
  Capitulo("AB");
  Capitulo("A*");
  CapituloPresupuestoAllSet todos(base_);
  IteradorCapituloPresupuesto iterador(&todos);
  // The asterisk is matched as a plain character, and the prefix A alone finds nothing.
  EXPECT_EQ(Nombre(iterador.BuscarCodigo("A*")), "A*");
  EXPECT_EQ(iterador.BuscarCodigo("A"), nullptr);
  EXPECT_EQ(Nombre(iterador.Objeto()), "A*");  // the current object stays
}

TEST_F(CapituloArbolTest, AChapterMadeItsOwnGrandchildEndsTheWalksWithADataError) {
  CapituloPresupuesto* a = Capitulo("A");
  CapituloPresupuesto* b = Sub(a, "B");
  CapituloPresupuesto* c = Sub(b, "C");
  Partida_(c, "P");
  // Appending A under its own grandchild C closes the cycle A, B, C, A. The cycle is stored.
  ASSERT_EQ(c->Subcapitulos().Append(a), 0);
  ASSERT_EQ(c->Store(0), 0);
  // Each walk must throw a data error with the cyclic-structure code; a walk that returns normally
  // fails the test.
  auto esperarCiclo = [](auto&& recorrido) {
    try {
      recorrido();
      ADD_FAILURE() << "no error";
    } catch (const error_datos& e) {
      EXPECT_EQ(e.ObtenerCodigo(), kErrorEstructuraCiclica);
    }
  };
  PtOnDemandSet conjunto(base_);
  esperarCiclo([&] { a->ListarSubcapitulos(conjunto); });
  esperarCiclo([&] { a->ListarPartidas(conjunto); });
  esperarCiclo([&] { a->RenumerarCodigos(2); });
  esperarCiclo([&] { a->CapitulosDeNivel(conjunto, 0); });
  PtStringLSet claves;
  esperarCiclo([&] { a->ReunirClaves(claves, 3); });
  // After an error the next walk starts on an empty path.
  PartidaOnDemandLSet partidas(base_);
  // Emptying C's items and B's sub-chapters breaks the cycle, so B's walk finds no items at all.
  c->Partidas().Clear();
  b->Subcapitulos().Clear();
  b->ListarPartidas(partidas);
  EXPECT_EQ(partidas.GetNum(), 0);
}

}  // namespace
