// A new object assigned to a database in one step: made from the arguments and assigned, its
// status kept by the new object or by the checker given; refused, the failure raised with the new
// object given up (the leak checker of the sanitizer build sees one left behind).
#include "persistence/nuevo_en_base.h"

#include <gtest/gtest.h>

#include "tests/persistence/base_prueba.h"

namespace {

class NuevoEnBaseTest : public BasePrueba {};

TEST_F(NuevoEnBaseTest, AssignedWithTheStatusKeptByWhoChecksIt) {
  auto* dueno = new ConceptoPrueba("DUENO");
  ConceptoPrueba* propio = NuevoEnBase<ConceptoPrueba>(base_, "C1");
  EXPECT_EQ(propio->GetBase(), base_);
  EXPECT_EQ(propio->ObtenerCodigo(), "C1");
  EXPECT_EQ(propio->ObtenerEstado(), 99);
  ConceptoPrueba* delDueno = NuevoEnBaseComprobado<ConceptoPrueba>(*dueno, base_, "C2");
  EXPECT_EQ(delDueno->GetBase(), base_);
  EXPECT_EQ(delDueno->ObtenerCodigo(), "C2");
  EXPECT_EQ(delDueno->ObtenerEstado(), 0) << "the owner keeps the status, not the new object";
  EXPECT_EQ(dueno->ObtenerEstado(), 99);
  int visto = 1;
  ConceptoPrueba* conFuncion =
      NuevoEnBaseComprobado<ConceptoPrueba>([&](int estado) { visto = estado; }, base_);
  EXPECT_EQ(visto, 0);
  EXPECT_EQ(conFuncion->GetBase(), base_);
  for (ConceptoPrueba* objeto : {propio, delDueno, conFuncion, dueno}) objeto->Forget();
}

TEST_F(NuevoEnBaseTest, RefusedTheFailureRaisesAndTheNewObjectIsGivenUp) {
  auto* dueno = new ConceptoPrueba("DUENO");
  // No database: Assign answers "not opened".
  auto codigo = [](auto&& hacer) {
    try {
      hacer();
    } catch (const error_poet& error) {
      return error.ObtenerCodigo();
    }
    return 0;
  };
  EXPECT_EQ(codigo([] { return NuevoEnBase<ConceptoPrueba>(nullptr, "C1"); }), pt::kNotOpened);
  EXPECT_EQ(codigo([&] { return NuevoEnBaseComprobado<ConceptoPrueba>(*dueno, nullptr); }), pt::kNotOpened);
  EXPECT_EQ(dueno->ObtenerEstado(), pt::kNotOpened);
  EXPECT_EQ(codigo([] { return NuevoEnBaseComprobado<ConceptoPrueba>(ComprobarEstadoBase, nullptr); }),
            pt::kNotOpened);
  dueno->Forget();
}

}  // namespace
