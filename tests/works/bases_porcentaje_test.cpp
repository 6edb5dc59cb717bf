// The roads that change what a percentage item's base is made of (the work's price column, the
// bank's column and process, the full recalculation, the measurement passes) and then store the
// budget: every base recomputed, checked after reopening the database.
#include <string>

#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/porcentaje.h"
#include "tests/works/capitulo_importes_prueba.h"
#include "works/obra.h"

namespace {

class BasesPorcentajeTest : public CapituloImportesPrueba {
 public:
  // A measurement of the item (quantity 1, or certified 1 / 2) with one line per value.
  Medicion* MedicionDe(PartidaPrecio* partida, std::initializer_list<double> valores, const char* codigo) {
    Medicion* m = NuevaMedicion(1, codigo);
    for (double v : valores) NuevaLinea(m, {v});
    m->PonerPartida(partida);
    EXPECT_EQ(m->Store(0), 0);
    return m;
  }

  // A euro bank (DC 2) and a work whose PREEJEMAT budget (certification 1, the latest) holds
  // chapter C1: item "p" of U0 (12.34 in column 1, 20.00 in column 2) measured 1.5 + 1.5, certified
  // 2 (first) and 1 (second), then a 10 % item. The budget's three amounts are computed in column 1
  // (40.72, 27.15, 13.57: the bases 37.02, 24.68, 12.34 kept), so a road that keeps them is seen.
  void Preparar(const std::string& nombre) {
    BaseBanco(nombre, 2, false, kMonedaEuro);
    CapituloPresupuesto* c1 = Capitulo("C1");
    partida_ = Item(c1, Unidad("U0", 12.34, 20.00), 0, "p");
    partida_->AnadirMedicion(MedicionDe(partida_, {1.5, 1.5}, "M1"));
    partida_->AnadirMedicionACertificacion1(MedicionDe(partida_, {2}, "M2"));
    partida_->AnadirMedicionACertificacion2(MedicionDe(partida_, {1}, "M3"));
    partida_->CantidadMedida(3);
    partida_->CantidadMedida2(3);
    partida_->CantidadMedida3(3);
    EXPECT_EQ(partida_->Store(0), 0);
    auto* diez = Retener(Guardar(base_, new Porcentaje()));
    diez->AsignarCodigo("%10");
    diez->AnadirValor(10.0);
    diez->AnadirValor(10.0);
    EXPECT_EQ(diez->Store(0), 0);
    auto* porcentaje = Retener(new PartidaPorcentaje(c1));
    porcentaje->PonerPorcentaje(diez);
    EXPECT_EQ(porcentaje->Store(0), 0);
    c1->AnadirPartida(porcentaje);
    EXPECT_EQ(c1->Store(0), 0);

    pem_ = Retener(Guardar(base_, new Presupuesto()));
    pem_->PonerCodigo("PREEJEMAT");
    pem_->AnadirCapitulo(c1);
    auto* certificacion = Retener(Guardar(base_, new Certificacion()));
    certificacion->PonerNumero(1);
    EXPECT_EQ(certificacion->Store(0), 0);
    pem_->AnadirCertificacion(certificacion);
    EXPECT_EQ(pem_->Store(0), 0);
    obra_ = Retener(Guardar(base_, new Obra()));
    obra_->PonerPresupuestoEjecucionMaterial(pem_);
    EXPECT_EQ(obra_->Store(0), 0);
    EXPECT_EQ(pem_->ImporteActual().Valor(), 40.72);
    EXPECT_EQ(pem_->CalcularSegundoImporte().Valor(), 27.15);
    EXPECT_EQ(pem_->CalcularTercerImporte().Valor(), 13.57);
  }

  // The first measurement line of "p" given the value, the measurement totalled (the item not).
  void MedirOtraVez(double valor) {
    Medicion* m = Retener(Buscar<Medicion>(base_, "M1"));
    ASSERT_NE(m, nullptr);
    LineaMedicion* linea = nullptr;
    ASSERT_EQ(m->Lineas().Get(linea, 0, 0), 0);
    Retener(linea);
    linea->PonerValor(valor, 0, 3);
    EXPECT_EQ(linea->Store(0), 0);
    m->CalcularTotal();
    EXPECT_EQ(m->Store(0), 0);
  }

  Obra* obra_ = nullptr;
  Presupuesto* pem_ = nullptr;
  PartidaPrecio* partida_ = nullptr;
};

struct Camino {
  const char* nombre;
  void (*andar)(BasesPorcentajeTest&, Obra&, Presupuesto&);
  // By hand: PREEJEMAT's and chapter C1's amounts 1 and 2 (amount 3 too when not negative).
  double importe1, importe2, importe3;
};

TEST_F(BasesPorcentajeTest, EveryRoadThatChangesTheItemsBeforeAPercentageStoresItOnAFreshBase) {
  const Camino caminos[] = {
      // 20.00 x 3 = 60.00 + 6.00; 20.00 x 2 = 40.00 + 4.00; 20.00 x 1 + 2.00.
      {"the work's price column",
       [](BasesPorcentajeTest&, Obra& o, Presupuesto&) { o.AsignarPrecioActual(2); }, 66.00, 44.00, 22.00},
      // The bank turned to pesetas: 12.34 euros read as 2053.20 pesetas, the percentage without
      // cents: 6159.60 + 616; 4106.40 + 411; 2053.20 + 205.
      {"the work's currency",
       [](BasesPorcentajeTest&, Obra& o, Presupuesto&) { o.AsignarTipoMoneda(kMonedaPeseta); }, 6775.60,
       4517.40, 2258.20},
      // 12.34 x 6 = 74.04 + 7.40.
      {"the full recalculation",
       [](BasesPorcentajeTest& t, Obra& o, Presupuesto&) {
         t.MedirOtraVez(4.5);
         o.Recalcular();
       },
       81.44, 27.15, 13.57},
      {"the measurements of quantity 1 deleted",
       [](BasesPorcentajeTest&, Obra&, Presupuesto& p) { p.BorrarMediciones1(false); }, 0.00, 27.15, 13.57},
      {"the measurements of quantity 2 deleted",
       [](BasesPorcentajeTest&, Obra&, Presupuesto& p) { p.BorrarMediciones2(false); }, 40.72, 0.00, 13.57},
      {"the measurements of quantity 3 deleted",
       [](BasesPorcentajeTest&, Obra&, Presupuesto& p) { p.BorrarMediciones3(false); }, 40.72, 27.15, 0.00},
      // Quantity 1 becomes 1.5 + 1.5 + 2 = 5: 61.70 + 6.17.
      {"quantity 2's measurements copied into quantity 1",
       [](BasesPorcentajeTest&, Obra&, Presupuesto& p) { p.CopiarMediciones2a1(); }, 67.87, 27.15, 13.57},
      // Quantity 2 becomes 2 + 3 = 5.
      {"quantity 1's measurements copied into quantity 2",
       [](BasesPorcentajeTest&, Obra&, Presupuesto& p) { p.CopiarMediciones1a2(); }, 40.72, 67.87, 13.57},
      // Quantity 2 becomes 2 + 1 = 3: 37.02 + 3.70.
      {"quantity 3's measurements copied into quantity 2",
       [](BasesPorcentajeTest&, Obra&, Presupuesto& p) { p.CopiarMediciones3a2(); }, 40.72, 40.72, 13.57},
      // Quantity 3 becomes 1 + 2 = 3 and 1 + 3 = 4: 49.36 + 4.94.
      {"quantity 2's measurements copied into quantity 3",
       [](BasesPorcentajeTest&, Obra&, Presupuesto& p) { p.CopiarMediciones2a3(); }, 40.72, 27.15, 40.72},
      {"quantity 1's measurements copied into quantity 3",
       [](BasesPorcentajeTest&, Obra&, Presupuesto& p) { p.CopiarMediciones1a3(); }, 40.72, 27.15, 54.30},
  };
  int n = 0;
  for (const Camino& c : caminos) {
    SCOPED_TRACE(c.nombre);
    Preparar("caminos" + std::to_string(n++));
    c.andar(*this, *obra_, *pem_);
    Reabrir_();
    Presupuesto* pem = Retener(Buscar<Presupuesto>(base_, "PREEJEMAT"));
    ASSERT_NE(pem, nullptr);
    EXPECT_EQ(pem->Importe().Valor(), c.importe1);
    EXPECT_EQ(pem->SegundoImporte().Valor(), c.importe2);
    EXPECT_EQ(pem->TercerImporte().Valor(), c.importe3);
    CapituloPresupuesto* c1 = CapituloGuardado("C1");
    EXPECT_EQ(c1->Importe1Guardado().Valor(), c.importe1);
    EXPECT_EQ(c1->Importe2Guardado().Valor(), c.importe2);
    Soltar();
    CerrarBase(base_);
  }
}

// The bank's own change of column or process recomputes the budgets of the work's two lists: a
// percentage item there follows the items before it too.
TEST_F(BasesPorcentajeTest, TheBanksChangeOfColumnRecomputesTheWorksListedBudgetsOnFreshBases) {
  Preparar("banco");
  auto* listado = Retener(Guardar(base_, new Presupuesto()));
  listado->PonerCodigo("LISTADO");
  CapituloPresupuesto* c2 = Capitulo("C2");
  Item(c2, Unidad("U1", 10.00, 30.00), 2, "q");
  auto* porcentaje = Retener(new PartidaPorcentaje(c2));
  porcentaje->PonerPorcentaje(Retener(Buscar<Porcentaje>(base_, "%10")));
  EXPECT_EQ(porcentaje->Store(0), 0);
  c2->AnadirPartida(porcentaje);
  EXPECT_EQ(c2->Store(0), 0);
  listado->AnadirCapitulo(c2);
  EXPECT_EQ(listado->Store(0), 0);
  EXPECT_EQ(listado->ImporteActual().Valor(), 22.00);
  obra_->AnadirSubpresupuesto(listado);
  EXPECT_EQ(obra_->Store(0), 0);
  Banco* banco = BancoEnCache(base_);
  banco->AsignarPrecioActual(2);
  EXPECT_EQ(banco->Store(0), 0);
  Reabrir_();
  Presupuesto* guardado = Retener(Buscar<Presupuesto>(base_, "LISTADO"));
  ASSERT_NE(guardado, nullptr);
  EXPECT_EQ(guardado->Importe().Valor(), 66.00);  // 30.00 x 2 + 6.00
  EXPECT_EQ(CapituloGuardado("C2")->Importe1Guardado().Valor(), 66.00);
}

// The work's change of currency recomputes the budgets of its two lists too: a percentage item
// there follows the items before it into the new currency.
TEST_F(BasesPorcentajeTest, TheWorksChangeOfCurrencyRecomputesItsListedBudgets) {
  Preparar("moneda_listados");
  Porcentaje* diez = Retener(Buscar<Porcentaje>(base_, "%10"));
  const char* codigos[] = {"LISTA1", "LISTA2"};
  for (const char* codigo : codigos) {
    auto* listado = Retener(Guardar(base_, new Presupuesto()));
    listado->PonerCodigo(codigo);
    CapituloPresupuesto* c = Capitulo((std::string("C") + codigo).c_str());
    Item(c, Unidad((std::string("U") + codigo).c_str(), 10.00, 30.00), 2, codigo);
    auto* porcentaje = Retener(new PartidaPorcentaje(c));
    porcentaje->PonerPorcentaje(diez);
    EXPECT_EQ(porcentaje->Store(0), 0);
    c->AnadirPartida(porcentaje);
    EXPECT_EQ(c->Store(0), 0);
    listado->AnadirCapitulo(c);
    EXPECT_EQ(listado->Store(0), 0);
    EXPECT_EQ(listado->ImporteActual().Valor(), 22.00);
    if (codigo == codigos[0]) {
      obra_->AnadirSubpresupuesto(listado);
    } else {
      obra_->AnadirPresupuestoAlzado(listado);
    }
  }
  EXPECT_EQ(obra_->Store(0), 0);
  obra_->AsignarTipoMoneda(kMonedaPeseta);
  Reabrir_();
  for (const char* codigo : codigos) {
    SCOPED_TRACE(codigo);
    Presupuesto* guardado = Retener(Buscar<Presupuesto>(base_, codigo));
    ASSERT_NE(guardado, nullptr);
    // 10.00 euros read as 1663.86 pesetas: 3327.72 + 333 (the percentage without cents).
    EXPECT_EQ(guardado->Importe().Valor(), 3660.72);
    EXPECT_EQ(CapituloGuardado(std::string("C") + codigo)->Importe1Guardado().Valor(), 3660.72);
  }
}

// A budget figure of another price column, asked of a chapter of a budget the work's change of
// column does not recompute: the figure is summed afresh in that column.
TEST_F(BasesPorcentajeTest, ABudgetFigureOfAnotherColumnSumsItsPercentageItemsInThatColumn) {
  Preparar("figura_columna");
  auto* otro = Retener(Guardar(base_, new Presupuesto()));
  otro->PonerCodigo("OTRO");
  CapituloPresupuesto* c3 = Capitulo("C3");
  Item(c3, Unidad("U3", 12.34, 20.00), 3, "r", 3);
  auto* porcentaje = Retener(new PartidaPorcentaje(c3));
  porcentaje->PonerPorcentaje(Retener(Buscar<Porcentaje>(base_, "%10")));
  EXPECT_EQ(porcentaje->Store(0), 0);
  c3->AnadirPartida(porcentaje);
  EXPECT_EQ(c3->Store(0), 0);
  otro->AnadirCapitulo(c3);
  EXPECT_EQ(otro->Store(0), 0);
  EXPECT_EQ(otro->ImporteActual().Valor(), 40.72);
  EXPECT_EQ(otro->CalcularSegundoImporte().Valor(), 40.72);
  Reabrir_();
  CapituloPresupuesto* leido = CapituloGuardado("C3");
  EXPECT_EQ(leido->Importe1PresupuestoPrecio2().Valor(), 66.00);  // 20.00 x 3 + 6.00
  EXPECT_EQ(leido->Importe2PresupuestoPrecio2().Valor(), 66.00);
  EXPECT_EQ(leido->Importe1PresupuestoPrecio1().Valor(), 40.72);  // the work's own column
}

}  // namespace
