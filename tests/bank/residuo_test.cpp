// Waste concepts: figures, codes kept as given, the chapter by reference or by prefix, copies into
// a second database, deletion inside a transaction, and the bank's extents of the waste classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/entidad.h"
#include "platform/objectdb/testhooks.h"
#include "tests/bank/residuos_prueba.h"

namespace {

using ResiduoTest = ResiduosTest;
using Lista = std::vector<std::string>;

// A unit with no figures set reads a quotient of 0. AsignarCociente(2.5) is kept as 2.5 over 1, so
// both figures can be read back. 3 over 4 gives 0.75.
TEST_F(ResiduoTest, QuotientOfTheTwoFiguresIsZeroForAZeroDenominator) {
  Residuo residuo("R", "r");
  EXPECT_EQ(residuo.Cociente(), 0.0);
  residuo.AsignarCociente(2.5);
  EXPECT_EQ(residuo.Numerador(), 2.5);
  EXPECT_EQ(residuo.Denominador(), 1.0);
  EXPECT_EQ(residuo.Cociente(), 2.5);
  residuo.AsignarNumerador(3.0);
  residuo.AsignarDenominador(4.0);
  EXPECT_EQ(residuo.Cociente(), 0.75);
  // With a zero denominator the quotient is 0.0 rather than the result of dividing 3.0 by 0.0.
  residuo.AsignarDenominador(0.0);
  EXPECT_EQ(residuo.Cociente(), 0.0);
}

// The concept is stored under "_R1". After reopening it is found and selected only by that code as
// given. The form "!R1" neither finds it nor adds anything to a selection.
TEST_F(ResiduoTest, ACodeBeginningWithAnUnderscoreIsStoredFoundAndSelectedAsGiven) {
  Residuo* residuo = NuevoResiduo("_R1");
  residuo->Forget();
  // Reopening drops the objects held in memory, so the search below reads what was written to the
  // database.
  ReabrirBase();
  ResiduoAllSet todos(base_);
  IteradorResiduo cursor(&todos);
  ASSERT_NE(cursor.Buscar("_R1"), nullptr);
  EXPECT_EQ(cursor.ObjetoDe()->ObtenerCodigo(), "_R1");
  EXPECT_EQ(cursor.Buscar("!R1"), nullptr);
  // SeleccionarCodigo adds the matches to the on-demand set passed in. The empty set for "!R1"
  // shows that no other code matches.
  PtOnDemandSet seleccion(base_);
  cursor.SeleccionarCodigo("_R1", seleccion);
  EXPECT_EQ(Codigos(seleccion), Lista{"_R1"});
  PtOnDemandSet nada(base_);
  cursor.SeleccionarCodigo("!R1", nada);
  EXPECT_EQ(nada.GetNum(), 0);
}

// Without a reference, the chapter is the longest type 1 chapter code that begins the concept
// code. "ZR1901X" skips "ZR19015", which is not its prefix, and falls back to "ZR". "ZR1901*X"
// matches "ZR1901*" character by character. "ZQ" and "" find no chapter.
TEST_F(ResiduoTest, TheChapterIsTheReferencedOneOrTheLongestPrefixOfTheCode) {
  CapituloResiduos* corto = NuevoCapitulo("ZR", CapituloResiduos::kTipo1);
  CapituloResiduos* largo = NuevoCapitulo("ZR19015", CapituloResiduos::kTipo1);
  NuevoCapitulo("ZR1901*", CapituloResiduos::kTipo1)->Forget();  // a "*" is no wildcard here
  CapituloResiduos* clase2 = NuevoCapitulo("ZC19012", CapituloResiduos::kTipo2);
  const struct {
    const char* codigo;
    const char* capitulo;  // "" for none
  } casos[] = {{"ZR19015X", "ZR19015"},
               {"ZR19015", "ZR19015"},
               {"ZR1901X", "ZR"},
               {"ZR1901*X", "ZR1901*"},
               {"ZQ", ""},
               {"", ""}};
  for (const auto& caso : casos) {
    Residuo* residuo = NuevoResiduo(caso.codigo);
    CapituloResiduos* hallado = residuo->BuscarCapitulo();
    // An absent chapter compares as "", the same marker the table uses for none.
    EXPECT_EQ(hallado ? hallado->ObtenerCodigo().Narrow() : "", caso.capitulo) << caso.codigo;
    // BuscarCapitulo hands back a held chapter, so it is released here.
    if (hallado) hallado->Forget();
    EXPECT_EQ(residuo->CodigoTipo1(), caso.capitulo) << caso.codigo;
    EXPECT_EQ(residuo->CodigoTipo2(), "") << caso.codigo;
    residuo->Forget();
  }

  // The reference wins over the prefix; without either the codes are empty.
  Residuo* residuo = NuevoResiduo("ZR19015Y");
  // Adding the concept to the type 2 chapter makes that chapter its reference. After reopening,
  // CodigoTipo2 gives "ZC19012" and CodigoTipo1 is empty, even though "ZR19015" begins the code.
  clase2->AnadirResiduo(residuo);
  Guardar(clase2, residuo);
  Soltar(residuo, clase2, corto, largo);
  ReabrirBase();
  residuo = BuscarResiduo(base_, "ZR19015Y");
  EXPECT_EQ(residuo->CodigoTipo2(), "ZC19012");
  EXPECT_EQ(residuo->CodigoTipo1(), "");
  clase2 = residuo->Capitulo();
  ASSERT_NE(clase2, nullptr);
  // Removing the concept from its chapter clears Capitulo(), and CodigoTipo1 falls back to the
  // prefix match "ZR19015". A second removal reports kNoObjectThere.
  EXPECT_EQ(clase2->QuitarResiduo(residuo), 0);
  EXPECT_EQ(residuo->Capitulo(), nullptr);
  EXPECT_EQ(residuo->CodigoTipo1(), "ZR19015");
  EXPECT_EQ(clase2->QuitarResiduo(residuo), pt::kNoObjectThere);
  Soltar(clase2, residuo);
}

TEST_F(ResiduoTest, CopyIntoAnotherDatabaseCreatesTheChapterWithItsAncestorsAndListsTheConcept) {
  CapituloResiduos* raiz = NuevoCapitulo("ZR", CapituloResiduos::kTipo1);
  CapituloResiduos* capitulo = NuevoCapitulo("ZR19015");
  CapituloResiduos* relacionado = NuevoCapitulo("ZC19013", CapituloResiduos::kTipo2);
  raiz->AnadirSubcapitulo(capitulo);
  capitulo->AnadirRelacionado(relacionado);
  Residuo* residuo = NuevoResiduo("ZR19015A");
  residuo->AsignarUnidad("t");
  residuo->AsignarCociente(1.5);
  residuo->AsignarTextoAdicional("adicional");
  residuo->AsignarEntero1(7);
  residuo->AsignarEntero2(8);
  capitulo->AnadirResiduo(residuo);
  Guardar(raiz, capitulo, relacionado, residuo);

  // Destino() makes the second database on first use. The copy is a separate object from the
  // source.
  Residuo* copia = residuo->CopiarABase(Destino(), true);
  ASSERT_NE(copia, nullptr);
  EXPECT_NE(copia, residuo);
  copia->Forget();
  // Reopening the target shows that the copy, its chapter, the chapter's parent and its related
  // chapter were all stored there.
  Reabrir(destino_);
  copia = BuscarResiduo(destino_, "ZR19015A");
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->ObtenerResumen(), "Residuo ZR19015A");
  EXPECT_EQ(copia->ObtenerUnidad(), "t");
  EXPECT_EQ(copia->Cociente(), 1.5);
  EXPECT_EQ(copia->TextoAdicional(), "adicional");
  EXPECT_EQ(copia->Entero1(), 7);
  EXPECT_EQ(copia->Entero2(), 8);
  CapituloResiduos* copiaCapitulo = copia->Capitulo();
  ASSERT_NE(copiaCapitulo, nullptr);
  EXPECT_EQ(copiaCapitulo->ObtenerCodigo(), "ZR19015");
  EXPECT_EQ(Codigos(copiaCapitulo->Residuos()), Lista{"ZR19015A"});
  EXPECT_EQ(Codigos(copiaCapitulo->Relacionados()), Lista{"ZC19013"});
  CapituloResiduos* copiaRaiz = copiaCapitulo->Padre();
  ASSERT_NE(copiaRaiz, nullptr);
  EXPECT_EQ(copiaRaiz->ObtenerCodigo(), "ZR");
  EXPECT_EQ(copia->CodigoTipo1(), "ZR19015");
  EXPECT_EQ(copia->CodigoTipo2(), "");

  // A code the target holds: that concept, unchanged.
  copia->AsignarResumen("propio");
  Guardar(copia);
  // The target already has a concept coded "ZR19015A", so copying again returns that concept
  // unchanged. Its summary is still "propio" and the extent still counts one concept.
  Residuo* otra = residuo->CopiarABase(destino_, true);
  EXPECT_EQ(otra, copia);
  EXPECT_EQ(otra->ObtenerResumen(), "propio");
  ResiduoAllSet copiados(destino_);
  EXPECT_EQ(copiados.GetNum(), 1);
  // otra and copia are the same object held twice, so each of the two holds is released.
  Soltar(otra, copiaRaiz, copiaCapitulo, copia, raiz, capitulo, relacionado, residuo);
}

// CopiarEn keeps the target's own code "PROPIO" and takes the rest: the unit, the figures 2 and 4
// (quotient 0.5) and Cadena2. The target belongs to no database, so nothing is stored and nullptr
// comes back.
TEST_F(ResiduoTest, CopyOntoATargetWithACodeKeepsItsCodeAndTakesTheRest) {
  Residuo* residuo = NuevoResiduo("R");
  residuo->AsignarUnidad("kg");
  residuo->AsignarNumerador(2.0);
  residuo->AsignarDenominador(4.0);
  residuo->AsignarCadena2("comun");
  Residuo sinBase("PROPIO", "");
  EXPECT_EQ(residuo->CopiarEn(sinBase), nullptr);  // nothing to store it in
  EXPECT_EQ(sinBase.ObtenerCodigo(), "PROPIO");
  EXPECT_EQ(sinBase.ObtenerUnidad(), "kg");
  EXPECT_EQ(sinBase.Cociente(), 0.5);
  EXPECT_EQ(sinBase.ObtenerCadena2(), "comun");

  // A target with an empty code takes "R" from the source. Once it is assigned to a database it is
  // stored and returned. The source has no chapter, and neither has the copy.
  auto* destino = new Residuo("", "");
  ASSERT_EQ(destino->Assign(Destino()), 0);
  EXPECT_EQ(residuo->CopiarEn(*destino), destino);
  EXPECT_TRUE(destino->IsStored());
  EXPECT_EQ(destino->ObtenerCodigo(), "R");
  EXPECT_EQ(destino->Capitulo(), nullptr);
  Soltar(destino, residuo);
}

// One injected write failure makes Delete throw error_poet. The concept stays stored and the
// transaction depth returns to 0, so no transaction is left open. The next Delete succeeds, as
// reopening confirms.
TEST_F(ResiduoTest, DeleteRunsInATransactionThatAFailedCommitRollsBack) {
  Residuo* residuo = NuevoResiduo("R");
  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(residuo->Delete(0), error_poet);
  EXPECT_TRUE(residuo->IsStored());
  EXPECT_EQ(base_->GetTransactionDepth(), 0);
  EXPECT_EQ(residuo->Delete(0), 0);
  residuo->Forget();
  ReabrirBase();
  EXPECT_EQ(BuscarResiduo(base_, "R"), nullptr);
}

// After reopening, each of the bank's three extents holds exactly the one object of its class
// stored here.
TEST_F(ResiduoTest, TheBanksActivationBuildsTheWasteChapterAndEntityExtents) {
  NuevoResiduo("R")->Forget();
  NuevoCapitulo("C")->Forget();
  auto* entidad = new Entidad("E", "e");
  ASSERT_EQ(entidad->Assign(base_), 0);
  ASSERT_EQ(entidad->Store(0), 0);
  entidad->Forget();
  ReabrirBase();
  Banco* banco = ObtenerBanco(base_);
  ASSERT_NE(banco, nullptr);
  for (const Banco::Extension extension :
       {Banco::kExtensionResiduos, Banco::kExtensionCapitulosResiduos, Banco::kExtensionEntidades}) {
    // On a failed check, streaming the extension prints which of the three extents it was.
    PtAllSet* todos = banco->ObtenerExtension(extension);
    ASSERT_NE(todos, nullptr) << extension;
    EXPECT_EQ(todos->GetNum(), 1) << extension;
  }
  banco->Forget();
}

}  // namespace
