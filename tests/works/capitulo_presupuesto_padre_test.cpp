// A chapter's parent, level and budget over a real store, also after its parent reference was
// lost and after reopening.
#include <string>

#include "tests/support/pila_acotada.h"
#include "tests/works/presupuestos_prueba.h"

namespace {

using CapituloPadreTest = PresupuestosTest;

TEST_F(CapituloPadreTest, ALevelUnderAnUncomputedParentIsComputedFromTheChainAndStored) {
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* a = Primero(p, "A");
  CapituloPresupuesto* a1 = Sub(a, "A1");
  CapituloPresupuesto* a11 = Sub(a1, "A11");
  EXPECT_EQ(a1->NivelAlmacenado(), 0);   // under a parent at -1
  EXPECT_EQ(a11->NivelAlmacenado(), 0);  // under a parent at 0: still not computed
  EXPECT_EQ(a11->Nivel(), 3);
  Reabrir_();
  EXPECT_EQ(CapituloGuardado("A11")->NivelAlmacenado(), 3);
  EXPECT_EQ(CapituloGuardado("A1")->NivelAlmacenado(), 2);
  EXPECT_EQ(CapituloGuardado("A")->NivelAlmacenado(), 1);
  CapituloPresupuesto* b = CapituloGuardado("A");
  CapituloPresupuesto* b1 = Sub(b, "B1");
  EXPECT_EQ(b1->NivelAlmacenado(), 2);
  EXPECT_EQ(b1->PonerCapituloPadre(nullptr), -1);
}

// A chain of chapters none of which knows its level, deeper than a recursive walk up could go on a
// 256 KiB stack: the deepest one's level counts the whole chain, and every chapter on the way
// keeps its own.
TEST_F(CapituloPadreTest, TheLevelAtTheFootOfAChainTooDeepForARecursiveWalkIsComputed) {
  constexpr int kProfundidad = 10000;
  ASSERT_EQ(base_->BeginTransaction(), 0);
  CapituloPresupuesto* abajo = Primero(NuevoPresupuesto("P"), "C0");
  for (int k = 1; k < kProfundidad; ++k) abajo = Sub(abajo, ("C" + std::to_string(k)).c_str());
  ASSERT_EQ(base_->CommitTransaction(), 0);
  ASSERT_EQ(abajo->NivelAlmacenado(), 0);
  int32_t nivel = 0;
  EnPilaAcotada(std::size_t{256} << 10, [&] { nivel = abajo->Nivel(); });
  EXPECT_EQ(nivel, kProfundidad);
  Reabrir_();
  EXPECT_EQ(CapituloGuardado("C0")->NivelAlmacenado(), 1);
  EXPECT_EQ(CapituloGuardado("C4321")->NivelAlmacenado(), 4322);
  EXPECT_EQ(CapituloGuardado(("C" + std::to_string(kProfundidad - 1)).c_str())->NivelAlmacenado(),
            kProfundidad);
}

TEST_F(CapituloPadreTest, EveryChapterFindsItsParentAndALostReferenceIsRepairedAndStored) {
  struct Caso {
    const char* nombre;
    bool borrarPadre;  // the parent object deleted (the reference reads -2017), else cleared (-2023)
  };
  for (const Caso& caso : {Caso{"reference to nothing", false}, Caso{"parent deleted", true}}) {
    SCOPED_TRACE(caso.nombre);
    Soltar();
    CerrarBase(base_);
    Base(caso.borrarPadre ? "padre_borrado" : "padre_vacio", false);
    Presupuesto* p = NuevoPresupuesto("P");
    CapituloPresupuesto* a = Primero(p, "A");
    ASSERT_EQ(a->Nivel(), 1);
    CapituloPresupuesto* viejo = Sub(a, "VIEJO");
    CapituloPresupuesto* hijo = Sub(viejo, "H");
    if (caso.borrarPadre) {
      // The child moves under A while its reference still names the old parent, then deleted.
      ASSERT_EQ(viejo->Subcapitulos().Find(hijo), 0);
      ASSERT_EQ(viejo->Subcapitulos().Delete(), 0);
      ASSERT_EQ(viejo->Store(0), 0);
      ASSERT_EQ(a->Subcapitulos().Append(hijo), 0);
      ASSERT_EQ(a->Store(0), 0);
      ASSERT_EQ(viejo->PtObject::Delete(0), 0);
    } else {
      hijo->Padre().Clear();
      ASSERT_EQ(hijo->Store(0), 0);
    }
    Reabrir_();
    CapituloPresupuesto* h = CapituloGuardado("H");
    const std::string esperado = caso.borrarPadre ? "A" : "VIEJO";
    EXPECT_EQ(NombreDe(h->CapituloPadre()), esperado);
    EXPECT_EQ(h->CodigoCapituloPadre().Narrow(), esperado);
    Reabrir_();
    h = CapituloGuardado("H");
    PtObject* padre = nullptr;
    ASSERT_EQ(h->Padre().Get(padre), 0);  // repaired and stored
    EXPECT_EQ(NombreDe(padre), esperado);
    EXPECT_EQ(h->NivelAlmacenado(), caso.borrarPadre ? 2 : 3);
    EXPECT_EQ(NombreDe(h->ObtenerCapituloPadre()), esperado);
    EXPECT_EQ(NombreDe(CapituloGuardado("A")->CapituloPadre()), "-");
  }
}

TEST_F(CapituloPadreTest, AFirstLevelChapterAnswersItsBudgetOnlyOnceItsLevelIsKnown) {
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* a = Primero(p, "A");
  CapituloPresupuesto* a1 = Sub(a, "A1");
  CapituloPresupuesto* suelto = Capitulo("S");
  EXPECT_EQ(NombreDe(a->ObtenerPresupuesto()), "-");
  EXPECT_EQ(NombreDe(a1->ObtenerPresupuesto()), "-");
  EXPECT_EQ(NombreDe(suelto->ObtenerPresupuesto()), "-");
  EXPECT_EQ(a->Nivel(), 1);
  Reabrir_();
  EXPECT_EQ(NombreDe(CapituloGuardado("A")->ObtenerPresupuesto()), "P");
  EXPECT_EQ(NombreDe(CapituloGuardado("A1")->ObtenerPresupuesto()), "P");
  EXPECT_EQ(CapituloGuardado("A1")->TituloCapituloPadre().Narrow(), "");
  EXPECT_EQ(CapituloGuardado("A")->CodigoCapituloPadre().Narrow(), "");
}

// The parent and budget read from the parent references answer as the lists' index does, before
// and after the levels are known, for a chapter in no list and one whose parent was deleted (then
// the index answers, and nothing is repaired).
TEST_F(CapituloPadreTest, TheParentAndBudgetByReferenceAnswerAsTheListsIndex) {
  Presupuesto* p = NuevoPresupuesto("P");
  CapituloPresupuesto* a = Primero(p, "A");
  CapituloPresupuesto* a1 = Sub(a, "A1");
  Sub(a1, "A11");
  Capitulo("S");
  CapituloPresupuesto* viejo = Sub(a, "VIEJO");
  CapituloPresupuesto* h = Sub(viejo, "H");
  // H moves under A1 while its reference still names the old parent, which is then deleted.
  ASSERT_EQ(viejo->Subcapitulos().Find(h), 0);
  ASSERT_EQ(viejo->Subcapitulos().Delete(), 0);
  ASSERT_EQ(viejo->Store(0), 0);
  ASSERT_EQ(a1->Subcapitulos().Append(h), 0);
  ASSERT_EQ(a1->Store(0), 0);
  ASSERT_EQ(viejo->PtObject::Delete(0), 0);
  const auto comparar = [&] {
    for (const char* codigo : {"A", "A1", "A11", "S", "H"}) {
      SCOPED_TRACE(codigo);
      CapituloPresupuesto* c = CapituloGuardado(codigo);
      EXPECT_EQ(NombreDe(c->PadreSegunReferencia()), NombreDe(c->BuscarCapituloPadre()));
      EXPECT_EQ(NombreDe(c->ObtenerPresupuestoSegunReferencias()), NombreDe(c->ObtenerPresupuesto()));
    }
  };
  comparar();
  EXPECT_EQ(NombreDe(CapituloGuardado("H")->PadreSegunReferencia()), "A1");
  PtObject* padre = nullptr;
  EXPECT_EQ(CapituloGuardado("H")->Padre().Get(padre), pt::kNoSuchObject);  // not repaired
  EXPECT_EQ(NombreDe(CapituloGuardado("A11")->ObtenerPresupuestoSegunReferencias()), "-");
  EXPECT_EQ(CapituloGuardado("A")->Nivel(), 1);
  Reabrir_();
  comparar();
  EXPECT_EQ(NombreDe(CapituloGuardado("A11")->ObtenerPresupuestoSegunReferencias()), "P");
}

TEST_F(CapituloPadreTest, AChapterListedBelowItselfEndsTheBudgetSearchWithADataError) {
  CapituloPresupuesto* a = Capitulo("A");
  CapituloPresupuesto* b = Sub(a, "B");
  CapituloPresupuesto* c = Sub(b, "C");
  Sub(c, "X");
  ASSERT_EQ(c->Subcapitulos().Append(a), 0);  // A becomes its own grandchild's child
  ASSERT_EQ(c->Store(0), 0);
  try {
    EXPECT_EQ(NombreDe(b->ObtenerPresupuesto()), "never");
  } catch (const error_datos& e) {
    EXPECT_EQ(e.ObtenerCodigo(), kErrorEstructuraCiclica);
    EXPECT_NE(std::string(e.what()).find('B'), std::string::npos) << e.what();
  }
  EXPECT_GT(a->Nivel(), 0);  // the level walk ends
}

}  // namespace
