// The listing data of a work or a bank: the budget summary lines with their decimals and the
// percentages narrowed to single precision, the header data and the certification lines.
#include "works/datos_listado.h"

#include <clocale>
#include <string>

#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "tests/works/certificaciones_prueba.h"

namespace {

// Fixture for listings. BaseListado replaces base_, obra_ and pem_ on every call, so a test that
// builds several databases releases with Soltar and closes base_ before the next call.
class DatosListadoTest : public CertificacionesTest {
 protected:
  // A database whose bank has the currency and DC, a stored work and its PREEJEMAT budget with the
  // execution amount (held by the test), and the percentages GG, BI, CC and IVA in column 1.
  void BaseListado(const std::string& nombre, int moneda, int dc, double ejecucion, double gg) {
    // The database name must differ per call: each case of the summary test derives its own name
    // from its DC and percentage.
    base_ = CrearBase(nombre);
    // The DC put in the K record is what the listing later reports as Decimales(); the summary
    // test checks both 2 and 6 come back.
    const std::string k = RegistroK([&](DecimalesFiebdc& d) { d.PonerDecimalesDC(dc); });
    GuardarBanco(base_, [&](Banco& b) {
      b.PonerTipoMoneda(moneda);
      b.AsignarRegistroK(k);
    });
    // The budget is stored with its 2-decimal amount before the work is linked to it, and the work
    // is stored after the link; each Store is expected to answer 0.
    obra_ = Retener(Guardar(base_, new Obra()));
    pem_ = NuevoPresupuesto("PREEJEMAT");
    pem_->PonerImporte(Dinero(ejecucion, 2));
    EXPECT_EQ(pem_->Store(0), 0);
    obra_->PonerPresupuestoEjecucionMaterial(pem_);
    EXPECT_EQ(obra_->Store(0), 0);
    // With 1000 of execution, BI 6 gives 60, CC 0 gives 0 and IVA 21 applies to the contract
    // amount; only GG varies. For GG 13: 130 + 60 + 0 gives a contract amount of 1190, IVA 249.90
    // and a total of 1439.90.
    for (auto [codigo, valor] : {std::pair{"%GG", gg}, {"%BI", 6.0}, {"%CC", 0.0}, {"%IVA", 21.0}}) {
      auto* p = Retener(new Porcentaje());
      EXPECT_EQ(p->Assign(base_), 0);
      p->AsignarCodigo(PtString(codigo));
      p->AnadirValor(valor);
      EXPECT_EQ(p->Store(0), 0);
    }
  }
};

TEST_F(DatosListadoTest, TheSummaryAddsThePercentagesOfTheExecutionAmountInTheListingsDecimals) {
  struct Caso {
    int dc;
    double gg;
    double gastos, contrata, iva, total;
  };
  // In the 2-decimal cases the float GG gives 162.99999237 of general expenses, which rounds to
  // 163.00, then 1223.00, IVA 256.83 and total 1479.83. With 6 decimals the same product keeps
  // 162.999992, so IVA is 0.21 x 1222.999992 = 256.829998 and the total is 1479.82999.
  const Caso casos[] = {
      {2, 13.0, 130.00, 1190.00, 249.90, 1439.90},
      // 16.3 acts as the float 16.299999237060547.
      {2, 16.3, 163.00, 1223.00, 256.83, 1479.83},
      {6, 16.3, 162.999992, 1222.999992, 256.829998, 1479.82999},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.dc << " " << c.gg);
    // The names come out as resumen213, resumen216 and resumen616, one per case.
    BaseListado("resumen" + std::to_string(c.dc) + std::to_string(static_cast<int>(c.gg)), kMonedaEuro, c.dc,
                1000.0, c.gg);
    DatosListado datos(obra_, 0);
    EXPECT_EQ(datos.Decimales(), c.dc);
    // The expected value is narrowed to float as well, so 16.3 compares as 16.299999237060547 on
    // both sides.
    EXPECT_EQ(datos.PorcentajeGG(), static_cast<float>(c.gg));
    EXPECT_EQ(datos.EjecucionMaterial().Valor(), 1000.0);
    // NEAR with 1e-9 because the decimal literals are not exact doubles; the 6-decimal results
    // differ from their 2-decimal roundings by far more than that.
    EXPECT_NEAR(datos.GastosGenerales().Valor(), c.gastos, 1e-9);
    EXPECT_EQ(datos.BeneficioIndustrial().Valor(), 60.0);
    EXPECT_EQ(datos.ControlCalidad().Valor(), 0.0);
    EXPECT_NEAR(datos.EjecucionContrata().Valor(), c.contrata, 1e-9);
    EXPECT_NEAR(datos.IVA().Valor(), c.iva, 1e-9);
    const Dinero total = datos.Total();
    EXPECT_NEAR(total.Valor(), c.total, 1e-9);
    EXPECT_EQ(total.Decimales(), c.dc);
    // The difference from the effective total keeps 2 decimals and is not rounded to them.
    const Dinero diferencia = datos.DiferenciaTotal();
    // In the 6-decimal case the difference equals 1479.82999 within 1e-9 while reporting 2
    // decimals, so its value is not rounded to 1479.83.
    EXPECT_EQ(diferencia.Decimales(), 2);
    EXPECT_NEAR(diferencia.Valor(), c.total, 1e-9);
    // Released and closed here because the next case's BaseListado reassigns base_.
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(DatosListadoTest, ABankListingAndAWorkWithoutBankAnswerTheirOwnDefaults) {
  BaseListado("banco", kMonedaDolar, 3, 1000.0, 13.0);
  {
    // The work listing lives only in this block, so it is gone before the bank listing below is
    // built; with GG 13 it answers the same 1439.9 as the summary test.
    DatosListado deObra(obra_, 1);
    EXPECT_EQ(deObra.Total().Valor(), 1439.9);
  }
  Banco* banco = Retener(ObtenerBanco(base_));
  // A bank listing has no budget: total 0, yet it reports the bank's 3 decimals and its currency,
  // code BANCO, factor 1 and GG 0.
  DatosListado datos(banco, 1);
  EXPECT_EQ(datos.Total().Valor(), 0.0);
  EXPECT_EQ(datos.Total().Decimales(), 3);
  EXPECT_EQ(datos.TipoMoneda(), kMonedaDolar);
  EXPECT_EQ(datos.Codigo().Narrow(), "BANCO");
  EXPECT_EQ(datos.FactorObra(), 1.0);
  EXPECT_EQ(datos.PorcentajeGG(), 0.0F);
  // Each listing computes its own: a bank listing after a work listing answers zero.
  EXPECT_EQ(datos.SegundoImportePesetas().Valor(), 0.0);
  EXPECT_EQ(datos.CertificadoOrigenEuros().Valor(), 0.0);

  Soltar();
  CerrarBase(base_);
  // A fresh database where only a work is saved: with no bank to read, the listing falls back to 2
  // decimals and currency 0.
  base_ = CrearBase("sin_banco");
  obra_ = Retener(Guardar(base_, new Obra()));
  DatosListado sinBanco(obra_, 0);
  EXPECT_EQ(sinBanco.Decimales(), 2);
  EXPECT_EQ(sinBanco.TipoMoneda(), 0);
}

TEST_F(DatosListadoTest, TheEffectiveAmountIsKeptUntilRecomputedOrZero) {
  BaseListado("efectivo", kMonedaEuro, 2, 1000.0, 13.0);
  // Unfrozen, the effective quantity is quantity 1: 2 x 10.
  PartidaPrecio* partida = PartidaDeDosColumnas(pem_);
  DatosListado datos(obra_, 0);
  // This first call computes and keeps the effective amount that the steps below test.
  EXPECT_EQ(datos.ImporteEfectivo().Valor(), 20.0);
  struct Paso {
    double cantidad;
    bool recalcular;
    double efectivo;
  };
  // Traced: quantity 3 without recalculating still answers the kept 20; recalculating gives 30;
  // quantity 0 recalculated keeps 0; quantity 1 then answers 10 without asking, because a kept
  // zero does not count as kept.
  const Paso pasos[] = {
      {3.0, false, 20.0},  // a kept amount answers
      {3.0, true, 30.0},
      {0.0, true, 0.0},
      {1.0, false, 10.0},  // a kept 0 is computed again
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(testing::Message() << p.cantidad << " " << p.recalcular);
    partida->PonerCantidad1(p.cantidad);
    // Each quantity is stored before asking, so a recalculation reads the stored item.
    ASSERT_EQ(partida->Store(0), 0);
    const Dinero efectivo = p.recalcular ? datos.ImporteEfectivoRecalculado() : datos.ImporteEfectivo();
    EXPECT_EQ(efectivo.Valor(), p.efectivo);
  }
  // 1000 of execution minus the last effective amount of 10.
  EXPECT_EQ(datos.DiferenciaEjecucionMaterial().Valor(), 990.0);
}

TEST_F(DatosListadoTest, TheAdditionalContractAmountIsTheContractBudgetsKeptAmount) {
  BaseListado("adicional", kMonedaEuro, 2, 1000.0, 13.0);
  Presupuesto* contrata = NuevoPresupuesto("PREEJECON");
  contrata->PonerImportePesetas(Dinero(1.5, 2));  // kept in pesetas: 249.58 (rounded)
  ASSERT_EQ(contrata->Store(0), 0);
  obra_->PonerPresupuestoEjecucionContrata(contrata);
  ASSERT_EQ(obra_->Store(0), 0);
  DatosListado datos(obra_, 0);
  // The tolerance of 0.005 allows for the round trip through pesetas. The contract amount becomes
  // 1190 + 1.5 = 1191.5.
  EXPECT_NEAR(datos.ImporteAdicionalContrata().Valor(), 1.5, 0.005);
  EXPECT_NEAR(datos.ImporteAdicionalContrataEuros().Valor(), 1.5, 0.005);
  EXPECT_NEAR(datos.EjecucionContrata().Valor(), 1191.5, 0.005);
}

TEST_F(DatosListadoTest, CostCategoriesAndEnergyComeFromTheUnitsBreakdownTimesTheQuantity) {
  BaseListado("categorias", kMonedaEuro, 2, 1000.0, 13.0);
  // A unit of one labour line (price 10, yield 1.5, energy 2.5 MJ, CO2 0.4) and one materials line
  // (price 4, yield 1, energy 1 MJ).
  auto* unidad =
      Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
  unidad->AsignarCodigo("U");
  ASSERT_EQ(unidad->Store(0), 0);
  Proceso* proceso = Retener(unidad->ProcesoActual());
  ASSERT_NE(proceso, nullptr);
  struct Linea {
    const char* codigo;
    int tipo;
    double precio, rendimiento, energia, co2;
  };
  // Each element gets three equal prices, one AnadirPrecio per loop turn, plus its energy and CO2
  // per unit.
  for (const Linea& l : {Linea{"MO", 1, 10.0, 1.5, 2.5, 0.4}, Linea{"MT", 2, 4.0, 1.0, 1.0, 0.0}}) {
    auto* elemento = Retener(new Elemento());
    ASSERT_EQ(elemento->Assign(base_), 0);
    elemento->AsignarCodigo(l.codigo);
    elemento->AsignarTipo(l.tipo);
    for (int k = 0; k < 3; ++k) elemento->AnadirPrecio(::Precio(Dinero(l.precio, 2)));
    elemento->AsignarEnergia(l.energia);
    elemento->AsignarEmisionCO2(l.co2);
    ASSERT_EQ(elemento->Store(0), 0);
    // The line is added to the process before its yield is set and stored, and the process is
    // stored on every turn so its stored list includes each new line.
    auto* linea = Retener(new Consumo(proceso, elemento));
    ASSERT_EQ(linea->Assign(base_), 0);
    proceso->AnadirConsumo(linea);
    linea->AsignarRendimiento(l.rendimiento);
    ASSERT_EQ(linea->Store(0), 0);
    ASSERT_EQ(proceso->Store(0), 0);
  }
  auto* partida = Retener(new PartidaPrecio(pem_));
  ASSERT_EQ(partida->Assign(base_), 0);
  partida->PonerUnidad(unidad);
  partida->PonerCantidad1(2.0);
  pem_->AnadirPartida(partida);
  ASSERT_EQ(pem_->Store(0), 0);

  // Labour 10 x 1.5 = 15 per unit, times quantity 2 = 30; materials 4 x 1 x 2 = 8; no machinery
  // line, so 0. Energy 2.5 x 1.5 = 3.75 plus 1 x 1, times 2 = 9.5 MJ; CO2 0.4 x 1.5 x 2 = 1.2.
  EXPECT_EQ(partida->ImporteManoDeObra().Valor(), 30.0);
  EXPECT_EQ(partida->ImporteMateriales().Valor(), 8.0);
  EXPECT_EQ(partida->ImporteMaquinaria().Valor(), 0.0);
  EXPECT_DOUBLE_EQ(partida->EnergiaTotalMJ(), 2.0 * (3.75 + 1.0));
  EXPECT_DOUBLE_EQ(partida->EmisionesCO2(), 1.2);
  EXPECT_DOUBLE_EQ(pem_->CantidadCe(), 9.5);

  DatosListado datos(obra_, 0);
  // The work listing answers the same category amounts as the single item; with no auxiliary or
  // percentage lines, those two are zero.
  EXPECT_EQ(datos.ImporteManoDeObra().Valor(), 30.0);
  EXPECT_EQ(datos.ImporteMateriales().Valor(), 8.0);
  EXPECT_EQ(datos.ImporteMaquinaria().Valor(), 0.0);
  EXPECT_EQ(datos.ImporteAuxiliares().Valor(), 0.0);
  EXPECT_EQ(datos.ImportePorcentajes().Valor(), 0.0);
  Banco* banco = Retener(ObtenerBanco(base_));
  // A bank listing has no items, so its labour share is zero.
  EXPECT_EQ(DatosListado(banco, 0).ImporteManoDeObra().Valor(), 0.0);
  // Without a unit an item has no share.
  partida->PonerUnidad(nullptr);
  EXPECT_EQ(partida->ImporteManoDeObra(), Dinero());
  EXPECT_EQ(partida->EnergiaTotalMJ(), 0.0);
}

TEST_F(DatosListadoTest, HeaderDataReadTheWorksListsAndTheCurrentCertification) {
  for (int moneda : {kMonedaEuro, kMonedaPeseta}) {
    SCOPED_TRACE(moneda);
    BaseListado("cabecera" + std::to_string(moneda), moneda, 2, 1000.0, 13.0);
    // Index 1 of list 1 is left unset, so the three fields join as calle||ciudad, with an empty
    // middle field.
    obra_->AsignarCadenaLista1(0, "calle");
    obra_->AsignarCadenaLista1(2, "ciudad");
    obra_->AsignarCadenaLista2(1, "adicional");
    DatosListado datos(obra_, 0);
    EXPECT_EQ(
        datos.DatoObra1().Narrow() + "|" + datos.DatoObra2().Narrow() + "|" + datos.DatoObra3().Narrow(),
        "calle||ciudad");
    EXPECT_EQ(datos.DatoObraAdicional2().Narrow(), "adicional");
    // Without a certification: number 1, factor 1.0, zero amounts, and none is created.
    EXPECT_EQ(datos.NumeroCertificacion(), 1);
    EXPECT_EQ(datos.FactorCertificacion(), 1.0);
    EXPECT_EQ(datos.ImportePrimeroCertificacion().Valor(), 0.0);
    // Asking the certification data does not add a certification to the budget.
    EXPECT_EQ(pem_->Certificaciones().GetNum(), 0);

    Certificacion* c = Certificar(pem_, 4);
    // 0.125 has three significant decimals, matching the 3 that DecimalesFactorCertificacion
    // answers below.
    c->PonerFactor(0.125);
    // 100 euros, or 16 639 pesetas (100.00 euros).
    c->PonerImporte1(moneda == kMonedaEuro ? Dinero(100.0, 2) : Dinero(16639.0, 0));
    EXPECT_EQ(c->Store(0), 0);
    // datos was built before this certification existed and still answers number 4, so the
    // certification is read when asked, not when the listing is made.
    EXPECT_EQ(datos.NumeroCertificacion(), 4);
    EXPECT_EQ(datos.DecimalesFactorCertificacion(), 3);
    // The first amount comes back in the bank's currency; only the Euros variant converts 16639
    // pesetas to 100 with 2 decimals.
    EXPECT_EQ(datos.ImportePrimeroCertificacion().Valor(), moneda == kMonedaEuro ? 100.0 : 16639.0);
    const Dinero euros = datos.ImportePrimeroCertificacionEuros();
    EXPECT_EQ(euros.Valor(), 100.0);
    EXPECT_EQ(euros.Decimales(), 2);
    Soltar();
    CerrarBase(base_);
  }
}

TEST(DecimalesSignificativosTest, CountsTheDigitsAfterThePointWhateverTheLocale) {
  // The current locale name is copied to a string, since a later setlocale call may overwrite the
  // buffer it points to.
  const std::string anterior = std::setlocale(LC_ALL, nullptr);
  // es_ES uses a comma as its decimal separator, so the count must not depend on the printed
  // separator.
  for (const char* local : {"C", "es_ES.UTF-8"}) {
    if (!std::setlocale(LC_ALL, local)) continue;  // a locale the machine lacks
    SCOPED_TRACE(local);
    EXPECT_EQ(DatosListado::DecimalesSignificativos(1.0), 0);
    EXPECT_EQ(DatosListado::DecimalesSignificativos(1.25), 2);
    EXPECT_EQ(DatosListado::DecimalesSignificativos(0.125), 3);
    // The sign is not counted as a digit.
    EXPECT_EQ(DatosListado::DecimalesSignificativos(-0.5), 1);
  }
  // Restores the locale so later tests run under the one saved at the start.
  std::setlocale(LC_ALL, anterior.c_str());
}

}  // namespace
