// A budget's structure over a real store: the working range and the listings that follow it, the
// list operations, deletion out of every list in one transaction, references between budgets, the
// collectors and the find by code, with cycles read from a file ending in a data error.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/objectdb/testhooks.h"
#include "specs/articulo_pliego.h"
#include "tests/works/presupuestos_prueba.h"
#include "works/obra.h"

namespace {

// Fixture over PresupuestosTest with helpers that build stored priced items and referring items,
// catch the cycle error, and read back chapter codes with their stored levels.
class PresupuestoEstructuraTest : public PresupuestosTest {
 protected:
  PartidaPrecio* Precio_(CapituloPresupuesto* capitulo, const char* codigo) {
    // The item is stored before it is added to the chapter, and the chapter is stored afterwards,
    // so the chapter's stored list holds an item that already exists in the store.
    auto* p = Retener(Guardar(base_, new PartidaPrecio(capitulo)));
    p->PonerCodigo(codigo);
    EXPECT_EQ(p->Store(0), 0);
    capitulo->AnadirPartida(p);
    EXPECT_EQ(capitulo->Store(0), 0);
    return p;
  }
  // An item of `capitulo` (or own item of `duenio`) that refers to `referido`.
  PartidaPresupuesto* Referente(Presupuesto* duenio, Presupuesto* referido) {
    // With a null chapter the item belongs to the budget as one of its own items. It is assigned
    // to the store before the budget adds it, so that the budget's Store can write it.
    auto* p = Retener(new PartidaPresupuesto(nullptr, referido));
    EXPECT_EQ(p->Assign(base_), 0);
    duenio->AnadirPartida(p);
    EXPECT_EQ(duenio->Store(0), 0);
    return p;
  }
  // Fails the test if the walk returns normally. Only error_datos is caught, so any other
  // exception still escapes the test, and a caught one must carry the cyclic-structure code.
  static void EsperarCiclo(const std::function<void()>& recorrido) {
    try {
      recorrido();
      ADD_FAILURE() << "no error";
    } catch (const error_datos& e) {
      EXPECT_EQ(e.ObtenerCodigo(), kErrorEstructuraCiclica);
    }
  }
  // The chapter codes of the list with their stored levels, "A:1".
  static std::vector<std::string> ConNiveles(PtObjectSet& lista) {
    std::vector<std::string> r;
    for (int i = 0; i < lista.GetNum(); ++i) {
      // Get fills the pointer; each fetched chapter is forgotten once its code and stored level
      // have been read.
      PtObject* objeto = nullptr;
      EXPECT_EQ(lista.Get(objeto, i), 0);
      auto* c = static_cast<CapituloPresupuesto*>(objeto);
      r.push_back(c->ObtenerCodigo().Narrow() + ":" + std::to_string(c->NivelAlmacenado()));
      c->Forget();
    }
    return r;
  }
};

// Builds the tree A(A1, A2), B and checks that the pre-order listing and the numbered levels and
// order both survive a reopen. It then checks duplicate codes and the listing for one level.
TEST_F(PresupuestoEstructuraTest, TheBudgetListsItsTreeInPreOrderWithLevelsKeptAfterReopening) {
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* a = Primero(p, "A");
  Sub(a, "A1");
  Sub(a, "A2");
  Primero(p, "B");
  CapituloPresupuestoOnDemandLSet lista(base_);
  p->ListarCapitulos(lista);
  // Numbering works over the list just built, so the listing must come first.
  p->NumerarCapitulos(lista);
  Reabrir_();
  p = PresupuestoGuardado("P");
  CapituloPresupuestoOnDemandLSet otra(base_);
  p->ListarCapitulos(otra);
  EXPECT_EQ(ConNiveles(otra), (std::vector<std::string>{"A:1", "A1:2", "A2:2", "B:1"}));
  // Orden counts among siblings: A2 is A's second sub-chapter.
  EXPECT_EQ(CapituloGuardado("A2")->Orden(), 2);
  EXPECT_FALSE(p->TieneCodigosCapituloRepetidos());
  // Reusing A1 under B makes the codes repeat across branches, and the level-2 listing keeps both
  // copies in tree order.
  Sub(CapituloGuardado("B"), "A1");
  EXPECT_TRUE(p->TieneCodigosCapituloRepetidos());
  CapituloPresupuestoOnDemandLSet segundo(base_);
  p->CapitulosDeNivel(segundo, 2);
  EXPECT_EQ(Nombres(segundo), (std::vector<std::string>{"A1", "A2", "A1"}));
}

// A range whose ends are null or below the first level is refused with a message, and the range
// set earlier stays. Listings and Capitulos follow the range, QuitarRango drops it, and reopening
// does not keep it.
TEST_F(PresupuestoEstructuraTest, TheWorkingRangeRefusesBadChaptersAndTheListingsFollowIt) {
  Presupuesto* p = NuevoPresupuesto("P");
  for (const char* codigo : {"A", "B", "C", "D"}) Primero(p, codigo);
  Sub(CapituloGuardado("B"), "B1");
  CapituloPresupuestoOnDemandLSet todos(base_);
  p->ListarCapitulos(todos);
  p->NumerarCapitulos(todos);
  CapituloPresupuesto* b = CapituloGuardado("B");
  CapituloPresupuesto* d = CapituloGuardado("D");
  CapituloPresupuesto* b1 = CapituloGuardado("B1");
  const std::string punteros = "Los punteros a cap\xEDtulos deben ser v\xE1lidos.";
  const std::string nivel = "El rango debe estar en el primer nivel.";
  struct Caso {
    CapituloPresupuesto* primero;
    CapituloPresupuesto* ultimo;
    std::string mensaje;
  };
  // A valid range, B to D, is set first so the listing after the refused calls shows it was kept.
  p->PonerRango(b, d);
  // Two null ends give the pointer message. One null end, or an end at level 2 (B1), gives the
  // level message; the messages are compared byte for byte.
  for (const Caso& caso : {Caso{nullptr, nullptr, punteros}, Caso{b, nullptr, nivel}, Caso{nullptr, d, nivel},
                           Caso{b, b1, nivel}, Caso{b1, d, nivel}}) {
    try {
      p->PonerRango(caso.primero, caso.ultimo);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), caso.mensaje);
    }
  }
  CapituloPresupuestoOnDemandLSet lista(base_);
  p->ListarCapitulos(lista);  // the previous range stays
  // The listing within the range B..D still takes in B's sub-chapter B1, while Capitulos below
  // returns first-level chapters only.
  EXPECT_EQ(Nombres(lista), (std::vector<std::string>{"B", "B1", "C", "D"}));
  p->PonerRango(d, d);
  EXPECT_EQ(Nombres(p->Capitulos()), (std::vector<std::string>{"D"}));
  p->PonerRango(b, d);
  EXPECT_EQ(Nombres(p->Capitulos()), (std::vector<std::string>{"B", "C", "D"}));
  p->QuitarRango();
  EXPECT_EQ(Nombres(p->Capitulos()), (std::vector<std::string>{"A", "B", "C", "D"}));
  p->PonerRango(b, b);
  Reabrir_();  // loading clears the range
  EXPECT_EQ(Nombres(PresupuestoGuardado("P")->Capitulos()), (std::vector<std::string>{"A", "B", "C", "D"}));
}

// Sub-budgets may repeat; a spec article is added once and removed once, and a second removal does
// nothing. Chapter insertion ignores positions that are not inside the list. An own item keeps its
// parent budget after a reopen.
TEST_F(PresupuestoEstructuraTest, ListOperationsKeepTheirInsertRules) {
  Presupuesto* p = NuevoPresupuesto("P");
  Presupuesto* s = NuevoPresupuesto("S");
  p->AnadirSubpresupuesto(s);
  p->AnadirSubpresupuesto(s);
  EXPECT_EQ(Nombres(p->Subpresupuestos()), (std::vector<std::string>{"S", "S"}));
  auto* articulo = Retener(new ArticuloPliego());
  ASSERT_EQ(articulo->Assign(base_), 0);
  p->AnadirArticuloPliego(articulo);
  p->AnadirArticuloPliego(articulo);
  EXPECT_EQ(p->ArticulosPliego().GetNum(), 1);
  p->QuitarArticuloPliego(articulo);
  p->QuitarArticuloPliego(articulo);
  EXPECT_EQ(p->ArticulosPliego().GetNum(), 0);
  Primero(p, "A");
  CapituloPresupuesto* z = Capitulo("Z");
  CapituloPresupuesto* y = Capitulo("Y");
  // InsertarCapitulo returns the chapter count when the position is out of range, here 1, and
  // inserts nothing; -1 behaves the same.
  EXPECT_EQ(p->InsertarCapitulo(z, 1), 1);  // at the count: the count, nothing inserted
  EXPECT_EQ(p->InsertarCapitulo(z, -1), 1);
  p->InsertarCapituloAlPrincipio(z);
  // Position 1 falls between Z, now at the front, and A, which gives Z, Y, A.
  p->InsertarCapitulo(y, 1);
  EXPECT_EQ(Nombres(p->CapitulosPrimerNivel()), (std::vector<std::string>{"Z", "Y", "A"}));
  p->QuitarCapitulo(y);
  // Removing a chapter that is no longer in the list leaves the list unchanged.
  p->QuitarCapitulo(y);
  EXPECT_EQ(Nombres(p->CapitulosPrimerNivel()), (std::vector<std::string>{"Z", "A"}));
  auto* propia = Retener(new PartidaPrecio());
  propia->PonerCodigo("PROPIA");
  ASSERT_EQ(propia->Assign(base_), 0);
  p->AnadirPartida(propia);
  // A null item is accepted, and the following Store still returns 0.
  p->AnadirPartida(nullptr);
  EXPECT_TRUE(propia->IsStored());  // stored by the budget
  ASSERT_EQ(p->Store(0), 0);
  Reabrir_();
  auto* leida = Retener(Buscar<PartidaPrecio>(base_, "PROPIA"));
  PtObject* padre = nullptr;
  ASSERT_EQ(leida->PresupuestoPadre().Get(padre), 0);
  EXPECT_EQ(NombreDe(padre), "P");
  EXPECT_EQ(NombreDe(PresupuestoGuardado("P")->BuscarCapitulo("A")), "A");
}

// Budgets with these two codes refuse Delete by throwing error_poet with the protected status.
// After a reopen both are still listed.
TEST_F(PresupuestoEstructuraTest, ProtectedBudgetsCannotBeDeleted) {
  for (const char* codigo : {"PREEJEMAT", "PREEJECON"}) NuevoPresupuesto(codigo);
  Reabrir_();
  for (const char* codigo : {"PREEJEMAT", "PREEJECON"}) {
    try {
      PresupuestoGuardado(codigo)->Delete(0);
      ADD_FAILURE() << codigo;
    } catch (const error_poet& e) {
      EXPECT_EQ(e.ObtenerCodigo(), Presupuesto::kEstadoPresupuestoProtegido);
    }
  }
  Reabrir_();
  PresupuestoAllSet todos(base_);
  EXPECT_EQ(Nombres(todos), (std::vector<std::string>{"PREEJEMAT", "PREEJECON"}));
}

// Budget X is included by UNO and DOS, referred to by item REF in LIBRE's chapter C, and listed
// four times in a work. Deleting it must clear all of these together, or none of them if a write
// fails.
TEST_F(PresupuestoEstructuraTest, DeletingABudgetRemovesItFromEveryListAndItsReferringItems) {
  Presupuesto* x = NuevoPresupuesto("X");
  Presupuesto* uno = NuevoPresupuesto("UNO");
  Presupuesto* dos = NuevoPresupuesto("DOS");
  Presupuesto* libre = NuevoPresupuesto("LIBRE");
  for (Presupuesto* p : {uno, dos}) {
    p->AnadirSubpresupuesto(x);
    ASSERT_EQ(p->Store(0), 0);
  }
  CapituloPresupuesto* c = Primero(libre, "C");
  auto* referente = Retener(new PartidaPresupuesto(c, x));
  ASSERT_EQ(referente->Assign(base_), 0);
  referente->PonerCodigo("REF");
  c->AnadirPartida(referente);
  ASSERT_EQ(referente->Store(0), 0);
  ASSERT_EQ(c->Store(0), 0);
  auto* obra = Retener(Guardar(base_, new Obra()));
  obra->AnadirPresupuesto(x);
  obra->AnadirSubpresupuesto(x);
  obra->AnadirPresupuestoAlzado(x);
  obra->AnadirPresupuestoCertificacion(x);
  obra->AnadirPresupuesto(libre);
  ASSERT_EQ(obra->Store(0), 0);
  // The referring item's chapter gives X its referring chapter code.
  EXPECT_EQ(x->CodigoCapituloReferente().Narrow(), "C");
  PartidaOnDemandLSet referentes(base_);
  x->PartidasQueLoReferencian(referentes);
  EXPECT_EQ(Nombres(referentes), (std::vector<std::string>{"REF"}));
  // The injected-failure pass runs first, so after it every list must still hold X. The plain pass
  // then deletes X.
  for (bool falla : {true, false}) {
    SCOPED_TRACE(falla ? "failure injected" : "deleted");
    Reabrir_();
    Presupuesto* borrado = PresupuestoGuardado("X");
    if (falla) {
      pt::testing::InjectWriteFailuresAfter(2, 1);  // both including budgets stored, then a failure
      EXPECT_THROW(borrado->Delete(0), error_poet);
      // Turning injection off again lets the later reopen and the plain pass write normally.
      pt::testing::InjectWriteFailures(0);
    } else {
      EXPECT_EQ(borrado->Delete(0), 0);
    }
    Reabrir_();
    // X is expected in each list only after the failed deletion.
    const std::vector<std::string> x1 = falla ? std::vector<std::string>{"X"} : std::vector<std::string>{};
    EXPECT_EQ(Nombres(PresupuestoGuardado("UNO")->Subpresupuestos()), x1);
    EXPECT_EQ(Nombres(PresupuestoGuardado("DOS")->Subpresupuestos()), x1);
    // The referring item goes with the deleted budget and stays after the failed deletion.
    EXPECT_EQ(Retener(Buscar<PartidaPresupuesto>(base_, "REF")) != nullptr, falla);
    ObraAllSet obras(base_);
    Obra* o = nullptr;
    ASSERT_EQ(obras.Get(o, 0), 0);
    Retener(o);
    std::vector<std::string> lista8 = x1;
    lista8.push_back("LIBRE");
    EXPECT_EQ(Nombres(o->Presupuestos()),
              falla ? (std::vector<std::string>{"X", "LIBRE"}) : (std::vector<std::string>{"LIBRE"}));
    EXPECT_EQ(Nombres(o->Subpresupuestos()), x1);
    EXPECT_EQ(Nombres(o->PresupuestosAlzados()), x1);
    EXPECT_EQ(o->PresupuestosCertificacion().GetNum(), falla ? 1 : 0);
  }
}

// Codes are matched exactly: "*" is not a wildcard and "A" does not match "AB" or "A*". The code
// "__X" is found by the iterator although CodigoGuardado reads "!!X".
TEST_F(PresupuestoEstructuraTest, CodesFromAFileAreFoundLiterally) {
  NuevoPresupuesto("AB");
  NuevoPresupuesto("A*");
  NuevoPresupuesto("__X");
  Presupuesto* p = PresupuestoGuardado("AB");
  Primero(p, "AB");
  Primero(p, "A*");
  EXPECT_EQ(NombreDe(p->BuscarCapitulo("A*")), "A*");
  EXPECT_EQ(p->BuscarCapitulo("A"), nullptr);
  PresupuestoAllSet todos(base_);
  IteradorPresupuesto iterador(&todos);
  EXPECT_EQ(Nombre(iterador.BuscarCodigo("A*")), "A*");
  auto* x = dynamic_cast<Presupuesto*>(iterador.BuscarCodigo("__X"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->CodigoGuardado().Narrow(), "!!X");
}

// Items are gathered in this order: chapters in pre-order, then own items, then the items of
// referred budgets, then those of included budgets. REF is the only budget gathered, because INC
// is included rather than referred to. EsReferidoPor holds one way only, and a budget counts as
// referred to by itself.
TEST_F(PresupuestoEstructuraTest, CollectorsWalkChaptersOwnItemsIncludedAndReferredBudgets) {
  Presupuesto* p = NuevoPresupuesto("P");
  Presupuesto* incluido = NuevoPresupuesto("INC");
  Presupuesto* referido = NuevoPresupuesto("REF");
  CapituloPresupuesto* a = Primero(p, "A");
  Precio_(a, "PA");
  Precio_(Sub(a, "A1"), "PA1");
  Precio_(Primero(incluido, "I"), "PI");
  Precio_(Primero(referido, "R"), "PR");
  p->AnadirSubpresupuesto(incluido);
  auto* propia = Retener(new PartidaPrecio());
  propia->PonerCodigo("PROPIA");
  ASSERT_EQ(propia->Assign(base_), 0);
  p->AnadirPartida(propia);
  Referente(p, referido);
  ASSERT_EQ(p->Store(0), 0);
  PartidaOnDemandLSet partidas(base_);
  p->ReunirPartidas(partidas);
  // The referring item is absent, and the referred budget's item PR stands in its place.
  EXPECT_EQ(Nombres(partidas), (std::vector<std::string>{"PA", "PA1", "PROPIA", "PR", "PI"}));
  PresupuestoOnDemandLSet presupuestos(base_);
  p->ReunirPresupuestos(presupuestos);
  EXPECT_EQ(Nombres(presupuestos), (std::vector<std::string>{"REF"}));
  PartidaOnDemandLSet deCapitulos(base_);
  p->ReunirPartidasCapitulos(deCapitulos);
  EXPECT_EQ(Nombres(deCapitulos), (std::vector<std::string>{"PA", "PA1"}));
  EXPECT_TRUE(referido->EsReferidoPor(p));
  EXPECT_FALSE(p->EsReferidoPor(referido));
  EXPECT_TRUE(p->EsReferidoPor(p));
}

// Mutual inclusion, mutual reference and a chapter made its own descendant each end the walks with
// the cycle error instead of looping.
TEST_F(PresupuestoEstructuraTest, BudgetsThatIncludeOrReferToEachOtherEndTheWalks) {
  Presupuesto* a = NuevoPresupuesto("A");
  Presupuesto* b = NuevoPresupuesto("B");
  a->AnadirSubpresupuesto(b);
  b->AnadirSubpresupuesto(a);
  ASSERT_EQ(a->Store(0), 0);
  ASSERT_EQ(b->Store(0), 0);
  PtOnDemandSet conjunto(base_);
  EsperarCiclo([&] { a->ReunirPartidas(conjunto); });
  EsperarCiclo([&] { a->ReunirDePartidas(conjunto); });
  Presupuesto* c = NuevoPresupuesto("C");
  Presupuesto* d = NuevoPresupuesto("D");
  Referente(c, d);
  Referente(d, c);
  EsperarCiclo([&] { c->ReunirPresupuestos(conjunto); });
  Presupuesto* e = NuevoPresupuesto("E");
  EXPECT_FALSE(e->EsReferidoPor(c));  // C and D refer to each other: the test ends with 0
  EXPECT_TRUE(d->EsReferidoPor(c));
  CapituloPresupuesto* x = Primero(e, "X");
  CapituloPresupuesto* y = Sub(x, "Y");
  // Appending X to Z's sub-chapters closes the loop X, Y, Z, X. Z is then stored so the walks see
  // it.
  ASSERT_EQ(Sub(y, "Z")->Subcapitulos().Append(x), 0);  // X its own grandchild's child
  ASSERT_EQ(CapituloGuardado("Z")->Store(0), 0);
  CapituloPresupuestoOnDemandLSet lista(base_);
  EsperarCiclo([&] { e->ListarCapitulos(lista); });
  EsperarCiclo([&] { e->ReunirElementos(conjunto); });
}

}  // namespace
