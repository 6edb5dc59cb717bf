// Specification paragraphs and facets: deletes that unlink what refers to them (also through the
// scope's delete hook), counterparts in another database.
#include "specs/parrafo_pliego.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "tests/specs/pliegos_prueba.h"

namespace {

// Each test gets its own database "s" with a bank and an empty specification document, which
// TearDown closes.
class ParrafoPliegoTest : public PliegosTest {
 protected:
  void SetUp() override {
    PliegosTest::SetUp();
    base_ = BaseConPliego("s");
  }
  void TearDown() override {
    if (base_) CerrarBase(base_);
    PliegosTest::TearDown();
  }
  // Stores a scope whose text is "Ambito " followed by the code. The caller holds the returned
  // scope.
  static AmbitoGeografico* NuevoAmbito(PtBase* base, const std::string& codigo) {
    auto* ambito = new AmbitoGeografico();
    ambito->AsignarCodigo(codigo.c_str());
    ambito->AsignarTexto(("Ambito " + codigo).c_str());
    Guardar(base, ambito);
    return ambito;
  }
  static FacetaPliego* NuevaFaceta(PtBase* base, const std::string& codigo, const std::string& texto) {
    auto* faceta = new FacetaPliego();
    faceta->AsignarCodigo(codigo.c_str());
    faceta->PonerTexto(texto.c_str());
    Guardar(base, faceta);
    return faceta;
  }
  // Each paragraph's code with its facet's code and its scopes' codes.
  std::vector<std::string> Parrafos() {
    std::vector<std::string> filas;
    ParrafoPliegoAllSet parrafos(base_);
    for (int k = 0; k < parrafos.GetNum(); ++k) {
      Retenido<ParrafoPliego> parrafo;
      EXPECT_GE(parrafos.Get(parrafo.Recibir(), k, 0), 0);
      Retenido<FacetaPliego> faceta(parrafo->Faceta());
      // A paragraph with facet F and scopes AND and CAT gives "P [F] AND CAT". Without a facet the
      // brackets stay empty, as in "P1 []".
      std::string fila =
          Texto(parrafo->ObtenerCodigo()) + " [" + (faceta ? Texto(faceta->ObtenerCodigo()) : "") + "]";
      // A scope that the paragraph lists twice appears twice in the row, so a leftover duplicate
      // entry shows up in the comparisons.
      for (const std::string& ambito : Nombres(parrafo->AmbitosGeograficos())) fila += " " + ambito;
      filas.push_back(fila);
    }
    return filas;
  }
  PtBase* base_ = nullptr;
};

TEST_F(ParrafoPliegoTest, DeletingAFacetLeavesItsParagraphsStoredWithoutFacet) {
  {
    // The inner block releases every held object before Reabrir. The later reads then come from
    // the stored data and not from objects still in memory.
    Retenido<FacetaPliego> faceta(NuevaFaceta(base_, "F", "Materiales"));
    for (const char* codigo : {"P1", "P2", "P3"}) {
      Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, codigo));
      parrafo->AsignarFaceta(faceta.get());
      ASSERT_EQ(parrafo->Store(0), 0);
    }
  }
  Reabrir(base_);
  {
    Retenido<FacetaPliego> faceta(PorCodigo<FacetaPliego>(base_, "F"));
    // The facet is loaded fresh after the reopen, so the delete has to find and unlink its
    // paragraphs from storage.
    EXPECT_GE(faceta->Delete(0), 0);
  }
  Reabrir(base_);
  EXPECT_EQ(Parrafos(), (std::vector<std::string>{"P1 []", "P2 []", "P3 []"}));
  FacetaPliegoAllSet facetas(base_);
  EXPECT_EQ(facetas.GetNum(), 0);
}

// Articles A and B each list P and Q. After P is deleted, both must list only Q, and Q must still
// be stored.
TEST_F(ParrafoPliegoTest, DeletingAParagraphTakesItOutOfTheArticlesThatListIt) {
  {
    Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, "P"));
    Retenido<ParrafoPliego> otro(NuevoParrafo(base_, "Q"));
    for (const char* titulo : {"A", "B"}) {
      Retenido<ArticuloPliego> articulo(NuevoArticulo(base_, titulo));
      articulo->AnadirParrafo(parrafo.get());
      articulo->AnadirParrafo(otro.get());
      ASSERT_EQ(articulo->Store(0), 0);
    }
  }
  Reabrir(base_);
  {
    Retenido<ParrafoPliego> parrafo(PorCodigo<ParrafoPliego>(base_, "P"));
    EXPECT_GE(parrafo->Delete(0), 0);
  }
  Reabrir(base_);
  for (const char* titulo : {"A", "B"}) {
    Retenido<ArticuloPliego> articulo(Articulo(base_, titulo));
    EXPECT_EQ(Nombres(articulo->Parrafos()), std::vector<std::string>{"Q"}) << titulo;
  }
}

// Two paragraphs list the scope (one of them twice) beside another scope.
class AmbitoParrafosTest : public ParrafoPliegoTest {
 protected:
  // P1 lists AND, CAT and then AND again, and P2 lists only AND. This is the duplicate and the
  // neighbour that the delete tests need.
  void SetUp() override {
    ParrafoPliegoTest::SetUp();
    Retenido<AmbitoGeografico> ambito(NuevoAmbito(base_, "AND"));
    Retenido<AmbitoGeografico> otro(NuevoAmbito(base_, "CAT"));
    Retenido<ParrafoPliego> p1(NuevoParrafo(base_, "P1"));
    Retenido<ParrafoPliego> p2(NuevoParrafo(base_, "P2"));
    p1->AnadirAmbitoGeografico(ambito.get());
    p1->AnadirAmbitoGeografico(otro.get());
    p1->AnadirAmbitoGeografico(ambito.get());
    p2->AnadirAmbitoGeografico(ambito.get());
    ASSERT_EQ(p1->Store(0), 0);
    ASSERT_EQ(p2->Store(0), 0);
  }
};

TEST_F(AmbitoParrafosTest, DeletingAScopeTakesEveryEntryOfItOutOfTheParagraphs) {
  {
    Retenido<AmbitoGeografico> ambito(PorCodigo<AmbitoGeografico>(base_, "AND"));
    EXPECT_GE(ambito->Delete(0), 0);
  }
  Reabrir(base_);
  // Both of P1's AND entries are gone and CAT stays. P2 ends up with no scopes, and only the CAT
  // scope remains stored.
  EXPECT_EQ(Parrafos(), (std::vector<std::string>{"P1 [] CAT", "P2 []"}));
  AmbitoGeograficoAllSet ambitos(base_);
  EXPECT_EQ(ambitos.GetNum(), 1);
}

TEST_F(AmbitoParrafosTest, AFailureTakingTheScopeOutLeavesScopeAndParagraphsAsTheyWere) {
  // Reopening first makes the baseline the stored state, which the failed delete must leave
  // unchanged.
  Reabrir(base_);
  const std::vector<std::string> antes = Parrafos();
  {
    Retenido<AmbitoGeografico> ambito(PorCodigo<AmbitoGeografico>(base_, "AND"));
    // With the count at 1, the delete meets an injected write failure and must return a negative
    // result. Setting the count back to 0 right away keeps the following reads and the reopen free
    // of injected failures.
    pt::testing::InjectWriteFailures(1);
    EXPECT_LT(ambito->Delete(0), 0);
    pt::testing::InjectWriteFailures(0);
    // This checks the state in memory right after the failure; the check after the reopen covers
    // what is stored.
    EXPECT_EQ(Parrafos(), antes);
  }
  Reabrir(base_);
  EXPECT_EQ(Parrafos(), antes);
  AmbitoGeograficoAllSet ambitos(base_);
  EXPECT_EQ(ambitos.GetNum(), 2);
}

TEST_F(ParrafoPliegoTest, TheCounterpartInAnotherDatabaseIsFoundByCodeOrMadeWithFacetAndScopes) {
  // The target database gets its own paragraph Q and its own facet F with a different text. This
  // tells apart finding an existing counterpart from making a new one.
  PtBase* destino = BaseConPliego("t");
  {
    Retenido<FacetaPliego> faceta(NuevaFaceta(base_, "F", "Materiales"));
    Retenido<AmbitoGeografico> ambito(NuevoAmbito(base_, "AND"));
    Retenido<ParrafoPliego> parrafo(NuevoParrafo(base_, "P", "texto"));
    parrafo->PonerTexto2("segundo");
    parrafo->AsignarFaceta(faceta.get());
    parrafo->AnadirAmbitoGeografico(ambito.get());
    ASSERT_EQ(parrafo->Store(0), 0);
    Retenido<ParrafoPliego> existente(NuevoParrafo(destino, "Q", "ya estaba"));
    Retenido<FacetaPliego> otraFaceta(NuevaFaceta(destino, "F", "otro texto"));

    Retenido<ParrafoPliego> copia(parrafo->ObtenerEnBase(destino));
    Retenido<ParrafoPliego> q(NuevoParrafo(base_, "Q", "distinto"));
    // Q has a counterpart of the same code in the target, so the existing object comes back. Its
    // text stays "ya estaba", and the source's "distinto" is not applied.
    Retenido<ParrafoPliego> hallado(q->ObtenerEnBase(destino));
    EXPECT_EQ(hallado.get(), existente.get());
    EXPECT_EQ(Texto(hallado->Texto()), "ya estaba");
  }
  Reabrir(destino);
  Retenido<ParrafoPliego> copia(PorCodigo<ParrafoPliego>(destino, "P"));
  ASSERT_TRUE(copia);
  EXPECT_EQ(Texto(copia->Texto()), "texto");
  EXPECT_EQ(Texto(copia->Texto2()), "segundo");
  Retenido<FacetaPliego> faceta(copia->Faceta());
  ASSERT_TRUE(faceta);
  EXPECT_EQ(Texto(faceta->Texto()), "otro texto");  // the target's own facet of that code
  EXPECT_EQ(Nombres(copia->AmbitosGeograficos()), std::vector<std::string>{"AND"});
  // Both objects held from the target are let go before it is closed. The test closes the target
  // itself because TearDown closes only base_.
  copia.Soltar();
  faceta.Soltar();
  CerrarBase(destino);
}

}  // namespace
