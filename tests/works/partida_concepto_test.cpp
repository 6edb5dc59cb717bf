// Budget items over a real store: the move under a budget in one transaction, measurements
// inserted into the certified ones and the measurements derived from the own ones, the figures of
// the unit that prices an item, and the priced item's percentages of the budget and the chapter.
#include <string>
#include <vector>

#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/objectdb/testhooks.h"
#include "tests/works/certificaciones_prueba.h"

namespace {

class PartidaConceptoTest : public CertificacionesTest {
 protected:
  void TearDown() override {
    pt::testing::InjectWriteFailures(0);
    CertificacionesTest::TearDown();
  }

  // A unit "U" (second code "U-2", real value 7.5) whose current process has quantity 2 and whose
  // stored price of column 1 is 10; held by the test.
  UnidadDeObra* Unidad() {
    auto* unidad =
        Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    unidad->AsignarCodigo("U");
    unidad->AsignarCodigo2("U-2");
    unidad->AsignarValorUnidad(7.5);
    unidad->AsignarEstadoCalculo(3);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(10.0, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    Retenido<Proceso> proceso(unidad->ProcesoActual());
    proceso->AsignarCantidad(2.0);
    EXPECT_EQ(proceso->Store(0), 0);
    return unidad;
  }

  // A first-level chapter "C1" of PREEJEMAT, stored; held by the test.
  CapituloPresupuesto* Capitulo() {
    auto* capitulo = Retener(Guardar(base_, new CapituloPresupuesto(PtString("C1"))));
    pem_->AnadirCapitulo(capitulo);
    EXPECT_EQ(pem_->Store(0), 0);
    return capitulo;
  }

  // A stored item of the chapter priced by the unit with quantity 1 (and 2, 3), held by the test.
  PartidaPrecio* EnCapitulo(CapituloPresupuesto* capitulo, UnidadDeObra* unidad, double cantidad) {
    auto* partida = Retener(new PartidaPrecio(capitulo, unidad));
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerCantidad1(cantidad);
    partida->PonerCantidad2(cantidad / 2);
    partida->PonerCantidad3(cantidad / 4);
    EXPECT_EQ(partida->Store(0), 0);
    capitulo->AnadirPartida(partida);
    EXPECT_EQ(capitulo->Store(0), 0);
    return partida;
  }

  // A stored measurement "M<n>" of one line of the value, of the item.
  Medicion* Medida(PartidaPrecio* partida, const std::string& codigo, double valor) {
    Medicion* m = NuevaMedicion(1, codigo.c_str());
    NuevaLinea(m, {valor});
    m->PonerPartida(partida);
    EXPECT_EQ(m->Store(0), 0);
    return m;
  }

  // The codes of the measurements of the item's certified measurement at the position.
  std::vector<std::string> Certificadas(PartidaPrecio* partida, int posicion) {
    MedicionCertificacion* mc = nullptr;
    if (partida->MedicionesCertificacion()->Get(mc, posicion, 0) < 0 || !mc) return {"-"};
    Retener(mc);
    return Nombres(mc->Mediciones());
  }
};

TEST_F(PartidaConceptoTest, AnItemMovesUnderABudgetInOneTransaction) {
  for (bool falla : {true, false}) {
    SCOPED_TRACE(falla);
    BaseConObra(falla ? "pasar_falla" : "pasar");
    PartidaPrecio* partida = EnCapitulo(Capitulo(), Unidad(), 3.0);
    Presupuesto* destino = NuevoPresupuesto("DESTINO");
    if (falla) {
      pt::testing::InjectWriteFailures(1);
      EXPECT_THROW(partida->PasarAPresupuesto(destino), error_poet);
      pt::testing::InjectWriteFailures(0);
    } else {
      partida->PasarAPresupuesto(destino);
      EXPECT_EQ(destino->Store(0), 0);  // the budget's list is the caller's to store
    }
    Reabrir_();
    Presupuesto* leido = Retener(Buscar<Presupuesto>(base_, "DESTINO"));
    PartidaPrecio* movida = Retener(Buscar<PartidaPrecio>(base_, "U"));
    ASSERT_NE(movida, nullptr);
    EXPECT_EQ(leido->Partidas().GetNum(), falla ? 0 : 1);
    EXPECT_EQ(movida->CapituloPadre().IsInvalid(), !falla);
    EXPECT_EQ(movida->PresupuestoPadre().IsInvalid(), falla);
    // Under a budget the quantities 2 and 3 read quantity 1.
    EXPECT_DOUBLE_EQ(movida->Cantidad2(), falla ? 1.5 : 3.0);
    EXPECT_EQ(movida->NivelCapitulo(), falla ? 1 : -1);
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(PartidaConceptoTest, MeasurementsAreInsertedIntoTheCertifiedOnesAndDerivedOnesCounted) {
  BaseConObra("insertar");
  UnidadDeObra* unidad = Unidad();
  CapituloPresupuesto* capitulo = Capitulo();
  PartidaPrecio* partida = EnCapitulo(capitulo, unidad, 1.0);
  EXPECT_EQ(partida->NumeroMedicionesCertificacion1(), 0);
  Medicion* a = Medida(partida, "A", 1);
  Medicion* b = Medida(partida, "B", 2);
  Medicion* c = Medida(partida, "C", 3);
  partida->InsertarMedicionCertificacion1(a, 0);  // made with it
  partida->InsertarMedicionCertificacion1(b, 0);
  partida->InsertarMedicionCertificacion1(c, 9);  // no such position: nothing
  partida->InsertarMedicionCertificacion2(c, 0);
  partida->InsertarMedicionCertificacion2(a, 0);
  EXPECT_EQ(partida->Store(0), 0);
  // Into an item without certified measurements the second one comes with a first holding a copy.
  PartidaPrecio* otra = EnCapitulo(capitulo, unidad, 1.0);
  Medicion* d = Medida(otra, "D", 4);
  otra->InsertarMedicionCertificacion2(d, 0);
  EXPECT_EQ(otra->Store(0), 0);
  // Measurements derived from the item's own ones, wherever they are.
  partida->AnadirMedicion(a);
  partida->AnadirMedicion(b);
  EXPECT_EQ(partida->Store(0), 0);
  for (Medicion* derivada : {c, d}) {
    derivada->PonerOrigen(a);
    EXPECT_EQ(derivada->Store(0), 0);
  }
  Reabrir_();
  std::vector<PartidaPrecio*> partidas;
  PartidaPrecioAllSet todas(base_);
  for (int i = 0; i < todas.GetNum(); ++i) {
    PartidaPrecio* p = nullptr;
    ASSERT_EQ(todas.Get(p, i), 0);
    partidas.push_back(Retener(p));
  }
  ASSERT_EQ(partidas.size(), 2U);
  EXPECT_EQ(Certificadas(partidas[0], 0), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(Certificadas(partidas[0], 1), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(partidas[0]->NumeroMedicionesCertificacion1(), 2);
  EXPECT_EQ(partidas[0]->NumeroMedicionesDerivadas(), 2);
  EXPECT_EQ(Certificadas(partidas[1], 0), (std::vector<std::string>{"D"}));
  EXPECT_EQ(Certificadas(partidas[1], 1), (std::vector<std::string>{"D"}));
  MedicionCertificacion* primera = nullptr;
  ASSERT_EQ(partidas[1]->MedicionesCertificacion()->Get(primera, 0, 0), 0);
  Retener(primera);
  Medicion* copia = nullptr;
  ASSERT_EQ(primera->Mediciones().Get(copia, 0, 0), 0);
  Retener(copia);
  MedicionCertificacion* segunda = nullptr;
  ASSERT_EQ(partidas[1]->MedicionesCertificacion()->Get(segunda, 1, 0), 0);
  Retener(segunda);
  Medicion* original = nullptr;
  ASSERT_EQ(segunda->Mediciones().Get(original, 0, 0), 0);
  Retener(original);
  EXPECT_NE(copia, original);  // a copy, with the lines of the measurement
  EXPECT_EQ(copia->Lineas().GetNum(), 1);
  EXPECT_EQ(partidas[1]->NumeroMedicionesDerivadas(), 0);
}

TEST_F(PartidaConceptoTest, FiguresOfTheUnitThatPricesTheItem) {
  BaseConObra("concepto", kMonedaEuro);
  UnidadDeObra* unidad = Unidad();
  CapituloPresupuesto* capitulo = Capitulo();
  PartidaPrecio* partida = EnCapitulo(capitulo, unidad, 7.0);
  EnCapitulo(capitulo, unidad, 1.0);
  auto* sinUnidad = Retener(Guardar(base_, new PartidaPrecio()));
  pem_->PonerImporte(Dinero(160.0, 2));
  EXPECT_EQ(pem_->Store(0), 0);

  EXPECT_EQ(partida->Codigo2Concepto(), "U-2");
  EXPECT_DOUBLE_EQ(partida->ValorConcepto(), 7.5);
  EXPECT_DOUBLE_EQ(partida->CantidadProcesoConcepto(), 2.0);
  EXPECT_EQ(partida->UnidadesProceso(), 3);  // 7 / 2, cut
  EXPECT_EQ(partida->CodigoCapituloConcepto(), "C1");
  EXPECT_EQ(partida->NivelCapitulo(), 1);
  EXPECT_DOUBLE_EQ(partida->PrecioUnitarioPrimero().Valor(), 10.0);
  EXPECT_DOUBLE_EQ(partida->CantidadUnidadEnPresupuestos(), 8.0);
  EXPECT_DOUBLE_EQ(partida->ImportePresupuestoEjecucionMaterial().Valor(), 160.0);
  // The snapshot quantity is quantity 1 while PREEJEMAT is not frozen.
  EXPECT_DOUBLE_EQ(partida->CantidadReferencia(), 7.0);
  EXPECT_DOUBLE_EQ(partida->CantidadReferenciaColumnas(), 7.0);
  EXPECT_DOUBLE_EQ(partida->ImporteEurosDiferencia().Valor(), 0.0);
  pem_->CongelarCantidades();  // the snapshot takes quantity 1
  partida->PonerCantidad1(9.0);
  EXPECT_DOUBLE_EQ(partida->CantidadReferencia(), 7.0);
  EXPECT_DOUBLE_EQ(partida->CantidadActual(), 9.0);
  EXPECT_NEAR(partida->ImporteEurosDiferencia().Valor(), 2 * partida->PrecioEuros().Valor(), 1e-6);
  EXPECT_GT(partida->ImporteEurosDiferencia().Valor(), 0.0);

  EXPECT_EQ(sinUnidad->Codigo2Concepto(), "");
  EXPECT_DOUBLE_EQ(sinUnidad->ValorConcepto(), 0.0);
  EXPECT_EQ(sinUnidad->UnidadesProceso(), 0);
  EXPECT_EQ(sinUnidad->CodigoCapituloConcepto(), "");
  EXPECT_EQ(sinUnidad->NivelCapitulo(), -1);
  EXPECT_DOUBLE_EQ(sinUnidad->CantidadUnidadEnPresupuestos(), 0.0);
  EXPECT_DOUBLE_EQ(sinUnidad->ImporteUnidadEnPresupuestos().Valor(), 0.0);
}

TEST_F(PartidaConceptoTest, PercentagesOfTheBudgetAndOfTheChapter) {
  BaseConObra("porcentajes");
  UnidadDeObra* unidad = Unidad();
  CapituloPresupuesto* capitulo = Capitulo();
  PartidaPrecio* partida = EnCapitulo(capitulo, unidad, 1.0);
  partida->PonerImporte1(Dinero(50.0, 2));
  partida->PonerImporte2(Dinero(20.0, 2));
  partida->PonerImporte3(Dinero(0.0, 2));
  partida->PonerAcumulado1(Dinero(100.0, 2));
  partida->PonerAcumulado2(Dinero(30.0, 2));
  partida->PonerAcumulado3(Dinero(10.0, 2));
  pem_->PonerImporte(Dinero(200.0, 2));
  pem_->PonerSegundoImporte(Dinero(40.0, 2));
  pem_->PonerTercerImporte(Dinero(0.0, 2));
  EXPECT_EQ(pem_->Store(0), 0);
  capitulo->PonerImporteAlmacenado(Dinero(100.0, 2));
  capitulo->PonerSegundoImporte(Dinero(80.0, 2));
  capitulo->PonerTercerImporte(Dinero(50.0, 2));
  EXPECT_EQ(capitulo->Store(0), 0);
  using F = PartidaPrecio::FiguraPorcentaje;
  struct Caso {
    F figura;
    double presupuesto, capitulo;
  };
  const Caso casos[] = {
      {F::kImporte1, 25.0, 50.0},    {F::kImporte2, 50.0, 25.0},   {F::kImporte3, 0.0, 0.0},
      {F::kAcumulado1, 50.0, 100.0}, {F::kAcumulado2, 75.0, 37.5}, {F::kAcumulado3, 0.0, 20.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.figura));
    EXPECT_DOUBLE_EQ(partida->PorcentajeSobrePresupuesto(c.figura), c.presupuesto);
    EXPECT_DOUBLE_EQ(partida->PorcentajeSobreCapitulo(c.figura), c.capitulo);
  }
  EXPECT_DOUBLE_EQ(partida->PorcentajeImporte2(), 40.0);
  EXPECT_DOUBLE_EQ(partida->PorcentajeImporte3(), 0.0);  // the budget's third amount is 0
  EXPECT_DOUBLE_EQ(partida->PorcentajeSegundoImportePresupuesto(), 20.0);
  EXPECT_DOUBLE_EQ(partida->PorcentajeTercerImportePresupuesto(), 0.0);
  partida->PonerImporte1(Dinero(0.0, 2));
  EXPECT_DOUBLE_EQ(partida->PorcentajeImporte2(), 0.0);  // amount 1 is 0
  // Without a parent chapter, or without a work, they are 0.
  auto* suelta = Retener(Guardar(base_, new PartidaPrecio()));
  suelta->PonerImporte1(Dinero(50.0, 2));
  EXPECT_DOUBLE_EQ(suelta->PorcentajeSobreCapitulo(F::kImporte1), 0.0);
  obra_->PonerPresupuestoEjecucionMaterial(nullptr);
  EXPECT_EQ(obra_->Store(0), 0);
  EXPECT_DOUBLE_EQ(partida->PorcentajeSobrePresupuesto(F::kImporte2), 0.0);
}

}  // namespace
