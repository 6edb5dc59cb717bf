// The work plan and its interval base: identity, defaults and a round trip of every member.
#include "plan/plan.h"

#include <gtest/gtest.h>

#include "specs/pliego.h"
#include "tests/bank/banco_prueba.h"

namespace {
using PlanTest = BancoTest;
}  // namespace

TEST_F(PlanTest, ClassNumbersVersionsAndDefaults) {
  struct Caso {
    PtClassIdentifier id;
    int numero, version;
  };
  for (const Caso& caso :
       {Caso{Plan::PtClass().Identifier(), 289, 17}, Caso{Intervalo::PtClass().Identifier(), 273, 15},
        Caso{Pliego::PtClass().Identifier(), 201, 9}}) {
    EXPECT_EQ(caso.id.GetLocalClassId(), caso.numero);
    EXPECT_EQ(caso.id.GetVersion(), caso.version);
  }
  Plan plan;
  EXPECT_EQ(plan.ObtenerTitulo().Narrow(), "");
  EXPECT_EQ(plan.ObtenerNivel(), 0);
  EXPECT_EQ(plan.ObtenerEntero7(), 3);
  EXPECT_EQ(plan.ObtenerDuracionTotal(), 0.0F);
  EXPECT_EQ(plan.ObtenerFecha().ToInt(), plan.ObtenerFechaIntervalo().ToInt());
  EXPECT_EQ(plan.ObtenerCapitulos()->GetNum(), 0);
  EXPECT_EQ(plan.ObtenerRecalcular(), 1);
}

TEST_F(PlanTest, EveryMemberComesBackAfterReopening) {
  PtBase* base = CrearBase("db");
  auto* plan = new Plan();
  ASSERT_EQ(plan->Assign(base), 0);
  plan->AsignarCodigo("P");
  plan->AsignarTexto("texto");
  plan->AsignarNivel(2);
  plan->AsignarPosicionInicial(1.5F);
  plan->AsignarPosicionFinal(2.5F);
  plan->AsignarEntero6(6);
  plan->AsignarEntero7(7);
  plan->AsignarEntero8(8);
  plan->AsignarFechaIntervalo(PtDate(1, 2, 2023));
  plan->ParosPrevistos().Append(Paro(2, 3));
  plan->ParosReales().Append(Paro(4, 5));
  plan->AsignarTitulo("titulo");
  plan->AsignarFecha(PtDate(3, 4, 2024));
  plan->AsignarDuracion(10.5F);
  plan->AsignarDuracionReal(11.5F);
  plan->AsignarRecalcular(0);
  ASSERT_EQ(plan->Store(0), 0);
  plan->Forget();
  auto* pliego = new Pliego();
  ASSERT_EQ(pliego->Assign(base), 0);
  ASSERT_EQ(pliego->Store(0), 0);
  pliego->Forget();
  Reabrir(base);

  PlanAllSet planes(base);
  ASSERT_EQ(planes.Get(plan, 0), 0);
  EXPECT_EQ(plan->ObtenerCodigo().Narrow(), "P");
  EXPECT_EQ(plan->ObtenerTexto().Narrow(), "texto");
  EXPECT_EQ(plan->ObtenerNivel(), 2);
  EXPECT_EQ(plan->ObtenerPosicionInicial(), 1.5F);
  EXPECT_EQ(plan->ObtenerPosicionFinal(), 2.5F);
  EXPECT_EQ(plan->ObtenerEntero6() * 100 + plan->ObtenerEntero7() * 10 + plan->ObtenerEntero8(), 678);
  EXPECT_EQ(plan->ObtenerFechaIntervalo().ToInt(), 20230201);
  ASSERT_EQ(plan->ParosPrevistos().GetNum(), 1);
  EXPECT_EQ(plan->ParosPrevistos().Items()[0].ObtenerDuracion(), 3);
  EXPECT_EQ(plan->ParosReales().Items()[0].ObtenerComienzo(), 4);
  EXPECT_EQ(plan->ObtenerTitulo().Narrow(), "titulo");
  EXPECT_EQ(plan->ObtenerFecha().ToInt(), 20240403);
  EXPECT_EQ(plan->ObtenerDuracionTotal(), 10.5F);
  EXPECT_EQ(plan->ObtenerDuracionTotalReal(), 11.5F);
  EXPECT_EQ(plan->ObtenerRecalcular(), 1);  // activation sets it again
  plan->Forget();
  EXPECT_EQ(PliegoAllSet(base).GetNum(), 1);
  CerrarBase(base);
}
