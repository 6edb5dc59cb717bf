// The work's free-standing standard budgets, found or created on demand, and its price column and
// currency as they reach the bank.
#include <string>

#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/porcentaje.h"
#include "persistence/excepciones_persistencia.h"
#include "tests/works/certificaciones_prueba.h"
#include "works/obra_gbd.h"

namespace {

using ObraEstandarTest = CertificacionesTest;

int ContarPresupuestos(PtBase* base) {
  PresupuestoAllSet todos(base);
  return todos.GetNum();
}

using Buscador = Presupuesto* (*)(Obra&);

struct Estandar {
  Buscador buscar;
  const char* codigo;
  const char* tituloCreado;
};

const Estandar kEstandar[] = {
    {[](Obra& o) { return o.PresupuestoContrataPrincipal(); }, "PRECONPR",
     "Presupuesto de Contrata Princiapal"},
    {[](Obra& o) { return o.PresupuestoContrataComplementaria(); }, "PRECONCO",
     "Presupuesto de Contrata Complementaria"},
    {[](Obra& o) { return o.PresupuestoGestionDirecta(); }, "PREGESDI", "Presupuesto de Gesti\xF3n directa"},
};

TEST_F(ObraEstandarTest, ACreatedWorksDatabaseHoldsTheStandardBudgetsAlready) {
  ObraGBD gestor("LOCAL");
  gestor.Crear("", "ESTANDAR", "LOCAL");
  Obra* obra = gestor.ObtenerObra();
  const int antes = ContarPresupuestos(obra->GetBase());
  for (const Estandar& e : kEstandar) {
    Presupuesto* p = e.buscar(*obra);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Codigo().Narrow(), e.codigo);
    // The titles of creation: "Principal" there.
    if (std::string(e.codigo) == "PRECONPR") {
      EXPECT_EQ(p->ObtenerTitulo().Narrow(), "Presupuesto de Contrata Principal");
    }
    p->Forget();
  }
  EXPECT_EQ(ContarPresupuestos(obra->GetBase()), antes);
  gestor.Cerrar();
}

TEST_F(ObraEstandarTest, AMissingStandardBudgetIsCreatedOnceAndThenFound) {
  BaseConObra("faltan");
  for (const Estandar& e : kEstandar) {
    SCOPED_TRACE(e.codigo);
    const int antes = ContarPresupuestos(base_);
    Presupuesto* creado = Retener(e.buscar(*obra_));
    EXPECT_EQ(creado->ObtenerTitulo().Narrow(), e.tituloCreado);
    EXPECT_TRUE(creado->IsStored());
    Presupuesto* hallado = Retener(e.buscar(*obra_));
    EXPECT_EQ(hallado, creado);
    EXPECT_EQ(ContarPresupuestos(base_), antes + 1);
  }
  Reabrir_();
  Obra* obra = ObraCargada();
  Presupuesto* p = Retener(obra->PresupuestoContrataPrincipal());
  EXPECT_EQ(p->ObtenerTitulo().Narrow(), "Presupuesto de Contrata Princiapal");  // held after the cursor
}

TEST_F(ObraEstandarTest, ThePriceColumnAndTheCurrencyReachTheBank) {
  BaseConObra("columna", kMonedaPeseta);
  Banco* banco = BancoEnCache(base_);
  ASSERT_NE(banco, nullptr);
  banco->PonerPrecioActual(3);  // not the work's: the same column leaves the bank alone
  obra_->AsignarPrecioActual(1);
  EXPECT_EQ(banco->PrecioActual(), 3);
  obra_->AsignarPrecioActual(2);
  EXPECT_EQ(obra_->PrecioActual(), 2);
  EXPECT_EQ(banco->PrecioActual(), 2);
  // A column the bank refuses leaves both where they were.
  EXPECT_THROW(obra_->AsignarPrecioActual(4), error_datos);
  EXPECT_EQ(obra_->PrecioActual(), 2);
  EXPECT_EQ(banco->PrecioActual(), 2);

  EXPECT_EQ(obra_->TipoMoneda(), kMonedaPeseta);
  obra_->AsignarTipoMoneda(kMonedaEuro);
  EXPECT_EQ(obra_->TipoMoneda(), kMonedaEuro);
  EXPECT_EQ(banco->TipoMoneda(), kMonedaEuro);
}

TEST_F(ObraEstandarTest, AChangeOfColumnRecomputesTheExecutionAmountsOfTheLatestCertification) {
  struct Caso {
    const char* nombre;
    bool archivoPosterior;  // an archived budget holds a higher certification number
    double importe1, importe2, importe3;
  };
  const Caso casos[] = {
      // An own item of the budget: its three quantities are quantity 1.
      {"ultima", false, 40.0, 40.0, 40.0},
      {"anterior", true, 40.0, 0.0, 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    BaseConObra(c.nombre);
    PartidaDeDosColumnas(pem_);
    Certificar(pem_, 1);
    if (c.archivoPosterior) Archivado(2);
    obra_->AsignarPrecioActual(2);
    EXPECT_EQ(obra_->PrecioActual(), 2);
    EXPECT_EQ(BancoEnCache(base_)->PrecioActual(), 2);
    Reabrir_();
    ObraCargada();
    EXPECT_EQ(pem_->Importe().Valor(), c.importe1);
    EXPECT_EQ(pem_->SegundoImporte().Valor(), c.importe2);
    EXPECT_EQ(pem_->TercerImporte().Valor(), c.importe3);
    Soltar();
    CerrarBase(base_);
  }
}

// The third amount too: kept, it would stay in the former currency beside the other two.
TEST_F(ObraEstandarTest, AChangeOfCurrencyRecomputesTheThreeAmounts) {
  BaseConObra("moneda");
  PartidaDeDosColumnas(pem_);
  obra_->AsignarTipoMoneda(kMonedaPeseta);
  EXPECT_EQ(pem_->Importe().Valor(), 20.0);
  EXPECT_EQ(pem_->SegundoImporte().Valor(), 20.0);
  EXPECT_EQ(pem_->TercerImporte().Valor(), 20.0);  // an own item's quantity 3 is its quantity 1
}

// The recomputation after a change of currency takes every figure afresh: a percentage item's base
// follows the items before it (kept from an earlier quantity it would give 210), and an included
// budget is recomputed too.
TEST_F(ObraEstandarTest, AChangeOfCurrencyRecomputesPercentageBasesAndIncludedBudgets) {
  BaseConObra("moneda_porcentaje");
  auto* capitulo = Retener(Guardar(base_, new CapituloPresupuesto(PtString("C1"))));
  pem_->AnadirCapitulo(capitulo);
  EXPECT_EQ(pem_->Store(0), 0);
  auto* unidad = Retener(new UnidadDeObra());
  ASSERT_EQ(unidad->Assign(base_), 0);
  unidad->AsignarCodigo("U");
  unidad->AsignarEstadoCalculo(3);
  unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(100.0, 2)));
  EXPECT_EQ(unidad->Store(0), 0);
  auto* partida = Retener(new PartidaPrecio(capitulo));
  ASSERT_EQ(partida->Assign(base_), 0);
  partida->PonerUnidad(unidad);
  partida->PonerCantidad1(1.0);
  partida->PonerCantidad2(1.0);
  EXPECT_EQ(partida->Store(0), 0);
  capitulo->AnadirPartida(partida);
  auto* diez = Retener(Guardar(base_, new Porcentaje()));
  diez->AsignarCodigo("%X");
  diez->AnadirValor(10.0);
  EXPECT_EQ(diez->Store(0), 0);
  auto* porcentaje = Retener(new PartidaPorcentaje(capitulo));
  porcentaje->PonerPorcentaje(diez);
  EXPECT_EQ(porcentaje->Store(0), 0);
  capitulo->AnadirPartida(porcentaje);
  EXPECT_EQ(capitulo->Store(0), 0);
  Presupuesto* incluido = NuevoPresupuesto("INCLUIDO");
  PartidaPrecio* propia = PartidaDeDosColumnas(incluido);  // 2 x 10
  pem_->AnadirSubpresupuesto(incluido);
  EXPECT_EQ(pem_->Store(0), 0);
  obra_->AsignarTipoMoneda(kMonedaPeseta);
  EXPECT_EQ(pem_->Importe().Valor(), 130.0);  // 100 + 10 + 20
  EXPECT_EQ(pem_->SegundoImporte().Valor(), 130.0);

  partida->PonerCantidad1(2.0);
  partida->PonerCantidad2(2.0);
  EXPECT_EQ(partida->Store(0), 0);
  propia->PonerCantidad1(3.0);
  EXPECT_EQ(propia->Store(0), 0);
  obra_->AsignarTipoMoneda(kMonedaPeseta);
  Reabrir_();
  ObraCargada();
  EXPECT_EQ(pem_->Importe().Valor(), 250.0);  // 200 + 20 + 30
  EXPECT_EQ(pem_->SegundoImporte().Valor(), 250.0);
}

TEST_F(ObraEstandarTest, AWorkWithoutABankHasCurrencyZeroAndStillChangesColumn) {
  base_ = CrearBase("sin_banco");
  obra_ = Retener(Guardar(base_, new Obra()));
  EXPECT_EQ(obra_->TipoMoneda(), 0);
  obra_->AsignarTipoMoneda(kMonedaEuro);
  obra_->AsignarPrecioActual(3);
  EXPECT_EQ(obra_->PrecioActual(), 3);
}

}  // namespace
