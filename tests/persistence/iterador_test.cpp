// Cursors: walking extents and lists in order, finding by code, sharing a list.
#include "persistence/iterador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "persistence/ambito_geografico.h"
#include "tests/persistence/base_prueba.h"

namespace {

// Pads to four digits so string order matches numeric order for 0 to 9999, for example R0437 sorts
// before R0438.
std::string Codigo(int n) {
  char texto[16];
  std::snprintf(texto, sizeof texto, "R%04d", n);
  return texto;
}

// A null or non-Turno object gives "<null>", so a failure shows up as a readable mismatch instead
// of a crash.
std::string CodigoDe(PtObject* objeto) {
  auto* turno = dynamic_cast<Turno*>(objeto);
  return turno ? turno->ObtenerCodigo().Narrow() : "<null>";
}

}  // namespace

class IteradorTest : public BasePrueba {
 protected:
  static constexpr int kAmbitos = 1000;
  // Stores the scopes R0000..R0999 in a shuffled order.
  void GuardarAmbitos() {
    // A fixed seed makes the shuffle repeatable; storing out of order shows the cursor follows the
    // code index, not the order of insertion.
    std::vector<int> orden(kAmbitos);
    for (int k = 0; k < kAmbitos; ++k) orden[k] = k;
    std::shuffle(orden.begin(), orden.end(), std::mt19937(20261212));
    // All 1000 stores run in one transaction, and both begin and commit must answer 0.
    ASSERT_EQ(base_->BeginTransaction(), 0);
    for (int n : orden) {
      auto* a = new AmbitoGeografico();
      a->AsignarCodigo(Codigo(n));
      a->AsignarTexto(("Region " + std::to_string(n)).c_str());
      Guardar(a)->Forget();
    }
    ASSERT_EQ(base_->CommitTransaction(), 0);
  }
};

TEST_F(IteradorTest, WalksAnExtentInIndexOrderAndFindsByCode) {
  GuardarAmbitos();
  // Reopening makes the walk read the stored objects back from the database.
  Reabrir();
  AmbitoGeograficoAllSet extension(base_);
  ASSERT_EQ(extension.SortByIndex("codigoAmbitoGeograficoIX_"), 0);
  IteradorAmbitoGeografico cursor(&extension);
  ASSERT_EQ(cursor.Numero(), kAmbitos);

  EXPECT_EQ(CodigoDe(cursor.Primero()), Codigo(0));
  for (int k = 1; k < kAmbitos; ++k) ASSERT_EQ(CodigoDe(cursor.Siguiente()), Codigo(k));
  EXPECT_EQ(CodigoDe(cursor.Siguiente()), Codigo(kAmbitos - 1)) << "a failed read keeps the current one";
  EXPECT_EQ(CodigoDe(cursor.Ultimo()), Codigo(kAmbitos - 1));
  for (int k = kAmbitos - 2; k >= 0; --k) ASSERT_EQ(CodigoDe(cursor.Anterior()), Codigo(k));
  EXPECT_EQ(CodigoDe(cursor.Anterior()), Codigo(0));

  PtObject* hallado = cursor.Buscar(Codigo(437));
  EXPECT_EQ(CodigoDe(hallado), Codigo(437));
  EXPECT_EQ(cursor.Objeto(), hallado);
  EXPECT_EQ(dynamic_cast<AmbitoGeografico*>(hallado)->ObtenerTexto(), "Region 437");
  EXPECT_EQ(CodigoDe(cursor.Siguiente()), Codigo(438)) << "the set is positioned on the found one";

  EXPECT_EQ(cursor.Buscar("R9999"), nullptr);
  EXPECT_EQ(cursor.Buscar("R04*"), nullptr) << "a code is no pattern";
  EXPECT_EQ(CodigoDe(cursor.Objeto()), Codigo(438)) << "a failed search keeps the current one";

  // With a step of 100, Siguiente from R0438 lands on R0538; IrA(1000) is one past the last index
  // 999, so the position stays, while IrA(3) moves to R0003.
  cursor.AsignarPaso(100);
  EXPECT_EQ(CodigoDe(cursor.Siguiente()), Codigo(538));
  EXPECT_EQ(CodigoDe(cursor.IrA(kAmbitos)), Codigo(538)) << "past the end changes nothing";
  EXPECT_EQ(CodigoDe(cursor.IrA(3)), Codigo(3));

  // The copy shares the set but keeps its own object, so moving the original to the first object
  // leaves the copy on R0003.
  IteradorAmbitoGeografico copia(cursor);
  EXPECT_EQ(copia.Objeto(), cursor.Objeto());
  EXPECT_EQ(CodigoDe(cursor.Primero()), Codigo(0));
  EXPECT_EQ(CodigoDe(copia.Objeto()), Codigo(3)) << "the copy holds its own object";
}

// On an empty set every move answers nullptr, and the untyped Iterador's Buscar finds nothing too.
TEST_F(IteradorTest, EmptySetAndNewCursor) {
  AmbitoGeograficoAllSet extension(base_);
  IteradorAmbitoGeografico cursor(&extension);
  EXPECT_EQ(cursor.Primero(), nullptr);
  EXPECT_EQ(cursor.Ultimo(), nullptr);
  EXPECT_EQ(cursor.Siguiente(), nullptr);
  Iterador sinTipo(&extension);
  EXPECT_EQ(sinTipo.Buscar("R0001"), nullptr);

  auto* a = new AmbitoGeografico();
  a->AsignarCodigo("R0001");
  Guardar(a)->Forget();
  // The cursor made after the store sees the new object in the same extent.
  IteradorAmbitoGeografico nuevo(&extension);
  EXPECT_EQ(CodigoDe(nuevo.Actual()), "R0001") << "Actual on a new cursor gives the first object";
}

// Each cursor steps from its own last object even while the other moves: uno goes 0, 1, 2 while
// otro goes 4, 3 on the same list.
TEST_F(IteradorTest, TwoCursorsShareAList) {
  PtOnDemandSet lista(base_);
  std::vector<PtObject*> objetos;
  for (int k = 0; k < 5; ++k) {
    auto* a = new AmbitoGeografico();
    a->AsignarCodigo(Codigo(k));
    objetos.push_back(Guardar(a));
    lista.Append(a);
  }
  IteradorAmbitoGeografico uno(&lista), otro(&lista);
  EXPECT_EQ(CodigoDe(uno.Primero()), Codigo(0));
  EXPECT_EQ(CodigoDe(otro.Ultimo()), Codigo(4));
  EXPECT_EQ(CodigoDe(uno.Siguiente()), Codigo(1)) << "the other cursor moved the list";
  EXPECT_EQ(CodigoDe(otro.Anterior()), Codigo(3));
  EXPECT_EQ(CodigoDe(uno.Siguiente()), Codigo(2));
  // Guardar's results were held by the test and are released only after both cursors are done.
  for (PtObject* o : objetos) o->Forget();
}

// Leading underscores are stored as '!' (__X becomes !!X) while ObtenerCodigo gives back the
// underscores; Buscar takes the underscore form, and the plain X stored beside it must not be
// mistaken for __X.
TEST_F(IteradorTest, CodesAreStoredWithBangAndFoundWithUnderscore) {
  auto* concepto = Guardar(new ConceptoPrueba("__X"));
  EXPECT_EQ(concepto->CodigoGuardado(), "!!X");
  EXPECT_EQ(concepto->ObtenerCodigo(), "__X");
  Guardar(new ConceptoPrueba("X"))->Forget();
  concepto->Forget();
  Reabrir();

  ConceptoPruebaAllSet todos(base_);
  IteradorConceptoPrueba cursor(&todos);
  auto* hallado = dynamic_cast<ConceptoPrueba*>(cursor.Buscar("__X"));
  ASSERT_NE(hallado, nullptr);
  EXPECT_EQ(hallado->CodigoGuardado(), "!!X");
  EXPECT_EQ(hallado->ObtenerCodigo(), "__X");

  PtOnDemandSet seleccion(base_);
  // SeleccionarCodigo fills the given set with the matches, here the one concept.
  cursor.SeleccionarCodigo("__X", seleccion);
  EXPECT_EQ(seleccion.GetNum(), 1);
  EXPECT_EQ(cursor.Objeto(), hallado) << "selecting does not move the cursor";
}
