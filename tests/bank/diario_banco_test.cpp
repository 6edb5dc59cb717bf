// The bank's journal walks over a real copies database and the database's budget template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "core/excepciones.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"
#include "works/presupuesto.h"

namespace {

// SetUp opens a separate copies database and gets the bank of base_; TearDown releases the bank
// before closing that database and running the parent tear down, the reverse order.
class DiarioBancoTest : public ConceptosTest {
 protected:
  void SetUp() override {
    ConceptosTest::SetUp();
    copias_ = CrearBase("copias");
    banco_ = ObtenerBanco(base_);
  }
  void TearDown() override {
    // Skipped when ObtenerBanco gave no bank, so a failed SetUp does not end in a call through
    // null.
    if (banco_) banco_->Forget();
    CerrarBase(copias_);
    ConceptosTest::TearDown();
  }
  void CambiarTexto(Elemento& e, const char* texto) {
    e.AsignarTexto(texto);
    // ASSERT_EQ is allowed here because the helper returns void.
    ASSERT_EQ(e.Store(0), 0);
  }
  // Counts the Turno objects stored in the copies database.
  int Copias() { return TurnoAllSet(copias_).GetNum(); }

  PtBase* copias_ = nullptr;
  Banco* banco_ = nullptr;
};

TEST_F(DiarioBancoTest, UndoingTakesBackTheLastUserOperationAndAnswersItsNewestObject) {
  Retenido<Elemento> e(NuevoElemento("E"));
  CambiarTexto(*e, "v1");
  (new OperacionUsuario(1, PtDateTime(), "op", e.get(), copias_, kOperacionModificacion))->Forget();
  CambiarTexto(*e, "v2");
  (new OperacionBase(e.get(), copias_, kOperacionModificacion))->Forget();
  CambiarTexto(*e, "v3");
  // The plain OperacionBase record is not counted, so only the first of the two records is a user
  // operation.
  EXPECT_EQ(banco_->OperacionesUsuario()->GetNum(), 1);
  Retenido<Turno> devuelto(banco_->DeshacerOperaciones(copias_));
  EXPECT_EQ(devuelto.get(), e.get());
  // Undoing goes back past the later base record to the text the element had when the user
  // operation was recorded, v1 rather than v2, and clears the whole journal.
  EXPECT_EQ(PtStringATexto(e->ObtenerTexto()), "v1");
  EXPECT_EQ(OperacionAllSet(base_).GetNum(), 0);
  EXPECT_EQ(banco_->OperacionesUsuario()->GetNum(), 0);
}

TEST_F(DiarioBancoTest, TheNewestLiveObjectSkipsDeletedOnes) {
  Retenido<Elemento> vivo(NuevoElemento("VIVO"));
  (new OperacionBase(vivo.get(), copias_, kOperacionModificacion))->Forget();
  Elemento* borrado = NuevoElemento("BORRADO");
  (new OperacionBase(borrado, copias_, kOperacionModificacion))->Forget();
  // The deleted object is journaled last, yet the answer is the live object journaled before it.
  ASSERT_EQ(borrado->Delete(0), 0);
  borrado->Forget();
  Retenido<Turno> ultimo(banco_->UltimoObjetoDiario());
  EXPECT_EQ(ultimo.get(), vivo.get());
}

TEST_F(DiarioBancoTest, EmptyingTheJournalRefusesTheBanksOwnDatabase) {
  Retenido<Elemento> e(NuevoElemento("E"));
  (new OperacionUsuario(1, PtDateTime(), "op", e.get(), copias_, kOperacionModificacion))->Forget();
  const int entradas = OperacionAllSet(base_).GetNum();
  try {
    banco_->VaciarDiario(base_);
    ADD_FAILURE() << "no error";
  } catch (const error_datos& error) {
    EXPECT_EQ(error.ObtenerCodigo(), kErrorCopiasEnLaPropiaBase);
    EXPECT_STREQ(error.what(),
                 "La base de datos de copias del diario es la propia base de datos: no se borra nada.");
  }
  // The refusal leaves every journal entry and the element in place.
  EXPECT_EQ(OperacionAllSet(base_).GetNum(), entradas);
  EXPECT_TRUE(e->IsStored());
  ASSERT_GT(Copias(), 0);
  // With the separate database both the journal and its copies are emptied, while the journaled
  // element stays stored.
  banco_->VaciarDiario(copias_);
  EXPECT_EQ(OperacionAllSet(base_).GetNum(), 0);
  EXPECT_EQ(Copias(), 0);
  EXPECT_TRUE(e->IsStored());
}

TEST_F(DiarioBancoTest, TheTemplateBudgetIsMadeOnceAndLeftOutOfTheOtherBudgets) {
  Retenido<Presupuesto> plantilla(banco_->PlantillaPresupuestoVexo());
  ASSERT_TRUE(plantilla);
  EXPECT_EQ(PtStringATexto(plantilla->Codigo()), "PlantillaPresupuestoVexo");
  Retenido<Presupuesto> otra(banco_->PlantillaPresupuestoVexo());
  EXPECT_EQ(otra.get(), plantilla.get());
  // The second call returned the first template, so only one budget exists.
  EXPECT_EQ(PresupuestoAllSet(base_).GetNum(), 1);
  EXPECT_EQ(banco_->PresupuestosPlantillaVexo()->GetNum(), 0);
  for (const char* codigo : {"B", "A"}) {
    Retenido<Presupuesto> p(new Presupuesto());
    ASSERT_EQ(p->Assign(base_), 0);
    p->PonerCodigo(codigo);
    ASSERT_EQ(p->Store(0), 0);
  }
  auto otros = banco_->PresupuestosPlantillaVexo();
  std::vector<std::string> codigos;
  for (int i = 0; i < otros->GetNum(); ++i) {
    Retenido<Presupuesto> p;
    ASSERT_GE(otros->Get(p.Recibir(), i), 0);
    codigos.push_back(PtStringATexto(p->Codigo()));
  }
  // The list leaves out the template and is ordered by code, although B was stored before A.
  EXPECT_EQ(codigos, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
