// Specification chapters: levels cached and forgotten on reload, the delete of a subtree, the copy
// of a tree into another store, roots, and trees made to loop.
#include "specs/capitulo_pliego.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/retenido.h"
#include "tests/specs/pliegos_prueba.h"

namespace {

// Each test gets its own store, made in SetUp with a specification document; TearDown closes it
// only when SetUp got that far and set it.
class CapituloPliegoTest : public PliegosTest {
 protected:
  void SetUp() override {
    PliegosTest::SetUp();
    base_ = BaseConPliego("s");
  }
  void TearDown() override {
    if (base_) CerrarBase(base_);
    PliegosTest::TearDown();
  }
  // Finds the chapter with this code in the test's store; callers wrap the answer in a Retenido.
  CapituloPliego* Capitulo(const std::string& codigo) { return PorCodigo<CapituloPliego>(base_, codigo); }
  // R > A > {A1, A2, A3}, each Ai > Ai.1; the article "X" listed by A.
  void Arbol() {
    // Each Ai is stored only after its child Ai.1 is added, and A only after its three children
    // and the article. R is stored last, so every stored list already names its members.
    Retenido<CapituloPliego> r(NuevoCapitulo<CapituloPliego>(base_, "R"));
    r->AsignarTitulo("Raiz");
    Retenido<CapituloPliego> a(NuevoCapitulo<CapituloPliego>(base_, "A"));
    a->AsignarTitulo("Capitulo A");
    ASSERT_EQ(r->AnadirSubcapitulo(a.get()), 0);
    // Each literal is copied into a std::string so that hijo + ".1" gives "A1.1", "A2.1" and
    // "A3.1".
    for (const std::string hijo : {"A1", "A2", "A3"}) {
      Retenido<CapituloPliego> h(NuevoCapitulo<CapituloPliego>(base_, hijo));
      ASSERT_EQ(a->AnadirSubcapitulo(h.get()), 0);
      Retenido<CapituloPliego> n(NuevoCapitulo<CapituloPliego>(base_, hijo + ".1"));
      ASSERT_EQ(h->AnadirSubcapitulo(n.get()), 0);
      ASSERT_EQ(h->Store(0), 0);
    }
    Retenido<ArticuloPliego> x(NuevoArticulo(base_, "X"));
    a->AnadirArticulo(x.get());
    ASSERT_EQ(a->Store(0), 0);
    ASSERT_EQ(r->Store(0), 0);
  }
  // The codes of every chapter in the store's extent, in the order Nombres reads them.
  static std::vector<std::string> Codigos(PtBase* base) {
    CapituloPliegoAllSet capitulos(base);
    return Nombres(capitulos);
  }
  PtBase* base_ = nullptr;
};

// R is at level 1, A at 2, A2 at 3 and A2.1 at 4. A chapter keeps the first level it computes
// until it is reloaded.
TEST_F(CapituloPliegoTest, LevelsAreComputedOnceAndForgottenOnReload) {
  Arbol();
  Retenido<CapituloPliego> r(Capitulo("R"));
  Retenido<CapituloPliego> a(Capitulo("A"));
  Retenido<CapituloPliego> n(Capitulo("A2.1"));
  EXPECT_EQ(r->Nivel(), 1);
  EXPECT_EQ(a->Nivel(), 2);
  EXPECT_EQ(n->Nivel(), 4);
  // Moved under the root, the chapter keeps the level it computed.
  ASSERT_EQ(r->AnadirSubcapitulo(n.get()), 0);
  EXPECT_EQ(n->Nivel(), 4);
  // Refresh reloads the chapter from the store, dropping the cached 4. Its new parent R is at 1,
  // so the level is now 2.
  ASSERT_EQ(n->Refresh(), 0);
  EXPECT_EQ(n->Nivel(), 2);
}

TEST_F(CapituloPliegoTest, DeletingAChapterTakesItsSubtreeAndItsEntryInTheParent) {
  Arbol();
  {
    Retenido<CapituloPliego> a(Capitulo("A"));
    // The scope releases A before the store is reopened. Delete answers zero or more on success.
    EXPECT_GE(a->Delete(0), 0);
  }
  Reabrir(base_);
  // Only R is left. A, A1 to A3 and A1.1 to A3.1 went with A.
  EXPECT_EQ(Codigos(base_), std::vector<std::string>{"R"});
  Retenido<CapituloPliego> r(Capitulo("R"));
  EXPECT_EQ(r->Subcapitulos().GetNum(), 0);
  Retenido<ArticuloPliego> x(Articulo(base_, "X"));
  EXPECT_TRUE(x);  // listed articles stay
}

// The copy of A with false brings A's subtree of 7 chapters plus its parent R, which is 8 codes.
// That is why A3.1 keeps level 4 and R is the only root.
TEST_F(CapituloPliegoTest, ATreeCopiedIntoAnotherStoreTakesCodesTitlesSubtreeAndParentsButNoArticles) {
  Arbol();
  PtBase* destino = BaseConPliego("t");
  // The target's document has an article titled as the one A lists: the copy lists none the same.
  NuevoArticulo(destino, "X")->Forget();
  {
    Retenido<CapituloPliego> a(Capitulo("A"));
    Retenido<CapituloPliego> copia(a->CopiarArbolEnBase(destino, false));
    ASSERT_TRUE(copia);
    Retenido<CapituloPliego> otra(a->CopiarArbolEnBase(destino, false));
    // A second copy into the same target answers the chapter already there.
    EXPECT_EQ(otra.get(), copia.get());  // the code is there: answered, nothing copied
  }
  Reabrir(destino);
  EXPECT_EQ(Codigos(destino).size(), 8U);
  Retenido<CapituloPliego> a(PorCodigo<CapituloPliego>(destino, "A"));
  EXPECT_EQ(Texto(a->ObtenerTitulo()), "Capitulo A");
  EXPECT_EQ(Nombres(a->Subcapitulos()), (std::vector<std::string>{"A1", "A2", "A3"}));
  EXPECT_EQ(a->Articulos().GetNum(), 0);
  Retenido<CapituloPliego> padre(a->CapituloPadre());
  ASSERT_TRUE(padre);
  EXPECT_EQ(Texto(padre->ObtenerCodigo()), "R");
  Retenido<CapituloPliego> nieto(PorCodigo<CapituloPliego>(destino, "A3.1"));
  EXPECT_EQ(nieto->Nivel(), 4);
  PtObjectSet raices(destino);
  CapituloPliego::CapitulosRaiz(raices);
  EXPECT_EQ(Nombres(raices), std::vector<std::string>{"R"});
  // The holds on the target's chapters are released before the target is closed.
  a.Soltar();
  padre.Soltar();
  nieto.Soltar();
  CerrarBase(destino);
}

// A and B list each other. The level walk, the copy and the delete must all end, and the copy and
// the delete each handle both chapters once.
TEST_F(CapituloPliegoTest, ATreeMadeToLoopStillEnds) {
  Retenido<CapituloPliego> a(NuevoCapitulo<CapituloPliego>(base_, "A"));
  Retenido<CapituloPliego> b(NuevoCapitulo<CapituloPliego>(base_, "B"));
  ASSERT_EQ(a->AnadirSubcapitulo(b.get()), 0);
  ASSERT_EQ(b->AnadirSubcapitulo(a.get()), 0);
  ASSERT_EQ(a->Store(0), 0);
  ASSERT_EQ(b->Store(0), 0);
  EXPECT_GE(a->Nivel(), 1);
  PtBase* destino = BaseConPliego("t");
  {
    Retenido<CapituloPliego> copia(a->CopiarArbolEnBase(destino, false));
    EXPECT_TRUE(copia);
  }
  EXPECT_EQ(Codigos(destino).size(), 2U);
  CerrarBase(destino);
  EXPECT_GE(a->Delete(0), 0);
  EXPECT_EQ(Codigos(base_).size(), 0U);
}

}  // namespace
