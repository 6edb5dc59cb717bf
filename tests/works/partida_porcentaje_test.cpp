// Percentage items over a real store: bases summed over the items before them (stored), amounts
// computed on them in the currency's decimals (never stored), the item's own rules, the copy into
// another store, the pending figures of another price column, and one computation per item.
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/cache_banco.h"
#include "core/excepciones.h"
#include "persistence/excepciones_persistencia.h"
#include "platform/objectdb/testhooks.h"
#include "tests/works/porcentajes_prueba.h"
#include "works/calculo_importes.h"
#include "works/columna_precio_obra.h"

namespace {

class PartidaPorcentajeTest : public PorcentajesTest {
 protected:
  // A chapter "C" made of the entries in order: a priced item of the amount, or (porcentaje set)
  // a percentage item on a percentage "%<n>" of that value. Answers the percentage items.
  struct Entrada {
    double valor;
    bool porcentaje;
  };
  std::vector<PartidaPorcentaje*> Capitulo_(const std::vector<Entrada>& entradas) {
    capitulo_ = Capitulo("C");
    std::vector<PartidaPorcentaje*> porcentajes;
    int n = 0;
    for (const Entrada& e : entradas) {
      const std::string codigo = (e.porcentaje ? "%" : "U") + std::to_string(n++);
      if (e.porcentaje)
        porcentajes.push_back(EnPorcentaje(capitulo_, NuevoPorcentaje(codigo.c_str(), e.valor)));
      else
        Precio(capitulo_, codigo, e.valor);
    }
    return porcentajes;
  }
  // The stored percentage items of chapter "C" after a reopening, in list order.
  std::vector<PartidaPorcentaje*> PorcentajesGuardados() {
    std::vector<PartidaPorcentaje*> resultado;
    capitulo_ = Retener(Buscar<CapituloPresupuesto>(base_, "C"));
    for (int i = 0; i < capitulo_->Partidas().GetNum(); ++i) {
      Partida* p = nullptr;
      EXPECT_EQ(capitulo_->Partidas().Get(p, i, 0), 0);
      Retener(p);
      if (auto* q = dynamic_cast<PartidaPorcentaje*>(p)) resultado.push_back(q);
    }
    return resultado;
  }

  CapituloPresupuesto* capitulo_ = nullptr;
};

constexpr bool kP = true;
constexpr bool kU = false;

TEST_F(PartidaPorcentajeTest, BasesSumTheItemsBeforeAndAmountsKeepTheCurrencysCents) {
  struct Caso {
    const char* nombre;
    int moneda;
    std::vector<Entrada> entradas;
    std::vector<double> bases;
    std::vector<double> importes;
    int decimales;
  };
  const Caso casos[] = {
      {"euro", kMonedaEuro, {{100, kU}, {50, kU}, {10, kP}, {20, kU}, {5, kP}}, {150, 185}, {15, 9.25}, 2},
      {"peseta", kMonedaPeseta, {{100, kU}, {50, kU}, {10, kP}, {20, kU}, {5, kP}}, {150, 185}, {15, 9}, 0},
      // Currencies with cents keep them: 13 % of 100.50 is 13.07, not 13.
      {"dolar", kMonedaDolar, {{100.50, kU}, {13, kP}}, {100.50}, {13.07}, 2},
      {"pesomx", kMonedaPesoMexicano, {{100.50, kU}, {13, kP}}, {100.50}, {13.07}, 2},
      {"primera", kMonedaEuro, {{10, kP}, {100, kU}}, {0}, {0}, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    BaseMoneda(c.nombre, c.moneda);
    std::vector<PartidaPorcentaje*> porcentajes = Capitulo_(c.entradas);
    // The last one computes every one before it on the way.
    porcentajes.back()->ImportePropioActual();
    for (int pasada = 0; pasada < 2; ++pasada) {
      SCOPED_TRACE(pasada == 0 ? "computed" : "reopened");
      for (size_t i = 0; i < porcentajes.size(); ++i) {
        EXPECT_EQ(porcentajes[i]->ImporteBase(), Dinero(c.bases[i], 2));
        const Dinero importe = porcentajes[i]->Importe1();
        EXPECT_DOUBLE_EQ(importe.Valor(), c.importes[i]);
        EXPECT_EQ(importe.Decimales(), c.decimales);
      }
      Reabrir_();
      porcentajes = PorcentajesGuardados();
    }
    Soltar();
    CerrarBase(base_);
  }
}

// What a view shows of the items is worked out without keeping or storing anything: the amounts
// and bases the storing computations give, while the items keep what they had (here nothing yet)
// and the store is not written; the storing computation then writes them.
TEST_F(PartidaPorcentajeTest, AmountsAndBasesWorkedOutForAViewKeepAndStoreNothing) {
  BaseMoneda("vista", kMonedaEuro);
  std::vector<PartidaPorcentaje*> porcentajes = Capitulo_({{100, kU}, {50, kU}, {10, kP}, {20, kU}, {5, kP}});
  Reabrir_();
  porcentajes = PorcentajesGuardados();
  Partida* primera = nullptr;
  ASSERT_EQ(capitulo_->Partidas().Get(primera, 0, 0), 0);
  Retener(primera);
  const Dinero guardada = primera->Importe1();
  const size_t antes = pt::testing::RecordBytesWritten();
  EXPECT_EQ(primera->Importe1ConPrecioActual(), Dinero(100, 2));
  EXPECT_EQ(porcentajes[0]->BaseActual(), Dinero(150, 2));
  EXPECT_EQ(porcentajes[1]->BaseActual(), Dinero(185, 2));
  EXPECT_DOUBLE_EQ(porcentajes[0]->Importe1ConPrecioActual().Valor(), 15);
  EXPECT_DOUBLE_EQ(porcentajes[1]->Importe1ConPrecioActual().Valor(), 9.25);
  EXPECT_EQ(pt::testing::RecordBytesWritten(), antes);
  EXPECT_EQ(primera->Importe1(), guardada);
  for (PartidaPorcentaje* p : porcentajes) EXPECT_EQ(p->ImporteBase().Valor(), 0.0);
  // The same figures kept by the storing computation.
  EXPECT_DOUBLE_EQ(porcentajes[1]->ImportePropioActual().Valor(), 9.25);
  EXPECT_GT(pt::testing::RecordBytesWritten(), antes);
  EXPECT_EQ(porcentajes[1]->ImporteBase(), Dinero(185, 2));
  EXPECT_EQ(primera->Importe1(), Dinero(100, 2));
}

TEST_F(PartidaPorcentajeTest, AnEntryThatIsNoLongerAnItemEndsTheWalk) {
  BaseMoneda("corte", kMonedaEuro);
  std::vector<PartidaPorcentaje*> porcentajes = Capitulo_({{100, kU}, {7, kU}, {50, kU}, {10, kP}, {10, kP}});
  // The second item is deleted without leaving the chapter's list.
  auto* borrada = Retener(Buscar<PartidaPrecio>(base_, "U1"));
  ASSERT_EQ(borrada->PtObject::Delete(), 0);
  // The last one's walk stops there too: the first percentage item is not before it any more.
  EXPECT_EQ(porcentajes[1]->ImportePropioActual(), Dinero(10.0, 2));
  EXPECT_EQ(porcentajes[1]->ImporteBase(), Dinero(100.0, 2));
  EXPECT_EQ(porcentajes[0]->ImportePropioActual(), Dinero(10.0, 2));
}

// A failure to read an item before it is no end of the list: it raises, where a base cut short
// there would give a wrong amount as if all was well.
TEST_F(PartidaPorcentajeTest, AFailedReadOfAnItemBeforeItRaises) {
  BaseMoneda("lectura_fallida", kMonedaEuro);
  Capitulo_({{100, kU}, {50, kU}, {10, kP}});
  Reabrir_();
  // Only the percentage item is loaded; the priced items before it cannot be, in a program that
  // does not know their class.
  capitulo_ = Retener(Buscar<CapituloPresupuesto>(base_, "C"));
  Partida* partida = nullptr;
  ASSERT_EQ(capitulo_->Partidas().Get(partida, 2, 0), 0);
  auto* porcentaje = dynamic_cast<PartidaPorcentaje*>(Retener(partida));
  ASSERT_NE(porcentaje, nullptr);
  const pt::testing::HiddenClass sinPrecio(PartidaPrecio::PtClass().number);
  EXPECT_THROW(porcentaje->CalcularBase(), error_poet);
}

TEST_F(PartidaPorcentajeTest, TheItemsOwnRules) {
  BaseMoneda("reglas", kMonedaEuro);
  Porcentaje* tres = NuevoPorcentaje("%3", 3, 6);
  auto* presupuesto = Retener(Guardar(base_, new Presupuesto()));

  // Stored under a budget: no items before it, the base goes back to 0 and is stored.
  auto* enPresupuesto = Retener(new PartidaPorcentaje(presupuesto));
  enPresupuesto->PonerPorcentaje(tres);
  enPresupuesto->PonerCodigo("EP");
  enPresupuesto->PonerImporteBase(Dinero(500.0, 2));
  ASSERT_EQ(enPresupuesto->Store(0), 0);
  EXPECT_EQ(enPresupuesto->ImportePropioActual().Valor(), 0.0);
  EXPECT_EQ(enPresupuesto->ImporteBase().Valor(), 0.0);

  // Amount 1 on the kept base; setting an amount changes nothing; the unit is "%".
  enPresupuesto->PonerImporteBase(Dinero(1000.0, 2));
  EXPECT_EQ(enPresupuesto->Importe1(), Dinero(30.0, 2));
  enPresupuesto->PonerImporte1(Dinero(5.0, 2));
  EXPECT_EQ(enPresupuesto->Importe1(), Dinero(30.0, 2));
  EXPECT_EQ(enPresupuesto->ObtenerUnidad(), "%");
  EXPECT_EQ(enPresupuesto->ObtenerCodigo(), "%3");
  EXPECT_EQ(enPresupuesto->TextoConcepto(), "texto %3");
  EXPECT_EQ(enPresupuesto->PrecioActual(), Dinero(3.0, 2));
  EXPECT_EQ(enPresupuesto->Precio2(), Dinero(6.0, 2));
  ASSERT_EQ(enPresupuesto->Store(0), 0);

  // A reference that designates no percentage: the base itself, and empty texts.
  auto* sinPorcentaje = Retener(Guardar(base_, new PartidaPorcentaje(presupuesto)));
  sinPorcentaje->PonerImporteBase(Dinero(1000.0, 2));
  EXPECT_EQ(sinPorcentaje->Importe1(), Dinero(1000.0, 2));
  EXPECT_EQ(sinPorcentaje->PrecioActual(), Dinero(0.0, 2));
  EXPECT_EQ(sinPorcentaje->ObtenerCodigo(), "");

  // Never stored: the base as it is, unmultiplied.
  auto* nueva = Retener(new PartidaPorcentaje(presupuesto));
  nueva->PonerPorcentaje(tres);
  nueva->PonerImporteBase(Dinero(1000.0, 2));
  EXPECT_EQ(nueva->Importe1(), Dinero(1000.0, 2));
  EXPECT_EQ(nueva->ImportePropioActual(), Dinero(1000.0, 2));

  // A new value of the percentage counts at the next call, without a store of the item.
  Reabrir_();
  auto* guardada = Retener(Buscar<PartidaPorcentaje>(base_, "EP"));
  ASSERT_NE(guardada, nullptr);
  EXPECT_EQ(guardada->ImporteBase(), Dinero(1000.0, 2));
  auto* porcentaje = Retener(Buscar<Porcentaje>(base_, "%3"));
  porcentaje->AsignarValor(0, 4.0);
  ASSERT_EQ(porcentaje->Store(0), 0);
  EXPECT_EQ(guardada->Importe1(), Dinero(40.0, 2));

  // Any column and process: the amount of the bank's current column.
  CapituloPresupuesto* c = Capitulo("C");
  Precio(c, "A", 100.0, 200.0);
  PartidaPorcentaje* p = EnPorcentaje(c, NuevoPorcentaje("%10", 10, 20));
  BancoEnCache(base_)->PonerPrecioActual(2);
  EXPECT_EQ(p->RecalcularImporte1(0, 0), Dinero(40.0, 2));
  EXPECT_EQ(p->RecalcularImporte1(2, 3), Dinero(40.0, 2));
  EXPECT_EQ(p->ImporteBase(), Dinero(200.0, 2));
  BancoEnCache(base_)->PonerPrecioActual(1);
  EXPECT_EQ(p->RecalcularImporte1(1, 0), Dinero(10.0, 2));
}

TEST_F(PartidaPorcentajeTest, ACopyInAnotherStorePointsAtThePercentageOfTheSameCodeThere) {
  BaseMoneda("origen", kMonedaEuro);
  PtBase* destino = CrearBase("destino");
  CapituloPresupuesto* c = Capitulo("C");
  Porcentaje* gg = NuevoPorcentaje("%GG", 13);
  PartidaPorcentaje* primera = EnPorcentaje(c, gg);
  primera->PonerTextoPropio("gastos");
  PartidaPorcentaje* segunda = EnPorcentaje(c, gg);
  auto* sinPorcentaje = Retener(Guardar(base_, new PartidaPorcentaje()));
  for (PartidaPorcentaje* fuente : {primera, segunda, sinPorcentaje}) {
    auto* copia = Retener(new PartidaPorcentaje());
    ASSERT_EQ(copia->Assign(destino), 0);
    copia->PonerCodigo(fuente == sinPorcentaje ? "SIN" : "CON");
    fuente->CopiarEn(copia);
    EXPECT_TRUE(copia->IsStored());
  }
  auto* precio = Retener(Guardar(destino, new PartidaPrecio()));
  EXPECT_THROW(primera->CopiarEn(precio), error_datos);
  Soltar();
  Reabrir(destino);

  PtAllSetOf<Porcentaje> porcentajes(destino);
  ASSERT_EQ(porcentajes.GetNum(), 1);
  PtAllSetOf<PartidaPorcentaje> copias(destino);
  ASSERT_EQ(copias.GetNum(), 3);
  for (int i = 0; i < copias.GetNum(); ++i) {
    PartidaPorcentaje* copia = nullptr;
    ASSERT_EQ(copias.Get(copia, i), 0);
    Retener(copia);
    if (copia->Codigo() == "SIN") {
      EXPECT_TRUE(copia->ReferenciaPorcentaje().IsInvalid());
    } else {
      EXPECT_EQ(copia->ObtenerCodigo(), "%GG");
      EXPECT_EQ(copia->PrecioActual(), Dinero(13.0, 2));
    }
  }
  EXPECT_EQ(Retener(Buscar<PartidaPorcentaje>(destino, "CON"))->TextoPropio(), "gastos");
  Soltar();
  CerrarBase(destino);
}

TEST_F(PartidaPorcentajeTest, PendingFiguresOfAnotherColumnSetTheWorksColumnBackOnEveryPath) {
  BaseMoneda("pendientes", kMonedaEuro, true);
  CapituloPresupuesto* c = Capitulo("C");
  Precio(c, "A", 100.0, 200.0, 0.5);
  PartidaPorcentaje* p = EnPorcentaje(c, NuevoPorcentaje("%10", 10, 20));
  // Valued in column 1: 10 % of 100 less 10 % of 50.
  EXPECT_EQ(p->ImportePrecio1Pendiente2(), Dinero(5.0, 4));
  // Column 2 for the computation: 20 % of 200 less 20 % of 100.
  EXPECT_EQ(p->ImportePrecio2Pendiente2(), Dinero(20.0, 4));
  EXPECT_EQ(ColumnaPrecioObra(base_), 1);
  EXPECT_EQ(ObtenerPrecioActual(base_), 1);

  // A failure in the middle of the computation leaves the work valued as it was.
  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(p->ImportePrecio2Pendiente2(), error_poet);
  pt::testing::InjectWriteFailures(0);
  EXPECT_EQ(ColumnaPrecioObra(base_), 1);
  EXPECT_EQ(ObtenerPrecioActual(base_), 1);
  EXPECT_EQ(p->ImportePrecio1Pendiente2(), Dinero(5.0, 4));
  Soltar();
  CerrarBase(base_);

  // Without a work there is nothing to value in another column.
  BaseMoneda("sinobra", kMonedaDolar);
  c = Capitulo("C");
  Precio(c, "A", 100.0, 200.0, 0.5);
  p = EnPorcentaje(c, NuevoPorcentaje("%10", 10, 20));
  EXPECT_EQ(p->ImportePrecio2Pendiente2(), Dinero(0.0, 2));
  EXPECT_EQ(p->ImportePrecio1Pendiente3(), Dinero(10.0, 2));
}

TEST_F(PartidaPorcentajeTest, OneComputationGivesWhatEachItemComputedAloneGives) {
  BaseMoneda("memoria", kMonedaEuro);
  // 40 priced items and a percentage item after every eighth, each on the ones before it.
  std::vector<Entrada> entradas;
  const double tantos[] = {13, 6, 21, 3.5, 1.25};
  for (int i = 0; i < 40; ++i) {
    entradas.push_back({10.01 * (i + 1) + 0.37, kU});
    if (i % 8 == 7) entradas.push_back({tantos[i / 8], kP});
  }
  std::vector<PartidaPorcentaje*> porcentajes = Capitulo_(entradas);
  // What each gives computed on its own, first to last (each a computation of its own).
  std::vector<Dinero> solas;
  std::vector<Dinero> basesSolas;
  for (PartidaPorcentaje* p : porcentajes) {
    solas.push_back(p->ImportePropioActual());
    basesSolas.push_back(p->ImporteBase());
  }
  // The same in one computation: the chapter's walk over every item, then the last item.
  Reabrir_();
  porcentajes = PorcentajesGuardados();
  Dinero total;
  {
    const CalculoImportes calculo;
    for (int i = 0; i < capitulo_->Partidas().GetNum(); ++i) {
      Partida* partida = nullptr;
      ASSERT_EQ(capitulo_->Partidas().Get(partida, i, 0), 0);
      total.Sumar(CalculoImportes::Importe1(*Retener(partida), 0, 0));
    }
    EXPECT_EQ(CalculoImportes::Recordadas(), entradas.size());
    porcentajes.back()->CalcularBase();
  }
  EXPECT_FALSE(CalculoImportes::Abierto());
  Reabrir_();
  porcentajes = PorcentajesGuardados();
  Dinero esperado;
  for (size_t i = 0; i < porcentajes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(porcentajes[i]->ImporteBase(), basesSolas[i]);
    EXPECT_EQ(porcentajes[i]->Importe1(), solas[i]);
  }
  // 40 items of 10.01 x (i + 1) + 0.37 sum 8 223.00; the last base holds them and the first four
  // percentage amounts.
  Dinero sumaAnteriores(8223.00, 2);
  for (size_t i = 0; i + 1 < solas.size(); ++i) sumaAnteriores.Sumar(solas[i]);
  EXPECT_EQ(basesSolas.back(), sumaAnteriores);
  Dinero sumaTotal = sumaAnteriores;
  sumaTotal.Sumar(solas.back());
  EXPECT_EQ(total, sumaTotal);
}

TEST_F(PartidaPorcentajeTest, AComputationThatEndedLeavesNoFigureToTheNext) {
  BaseMoneda("sucesivas", kMonedaEuro);
  Capitulo_({{100.0, kU}});
  Partida* partida = nullptr;
  ASSERT_EQ(capitulo_->Partidas().Get(partida, 0, 0), 0);
  Retener(partida);
  {
    const CalculoImportes calculo;
    EXPECT_EQ(CalculoImportes::Importe1(*partida, 0, 0).Valor(), 100.0);
    EXPECT_EQ(CalculoImportes::Recordadas(), 1U);
  }
  // Its next computations (one after another, as a recomputation opens one for each first-level
  // chapter) see the item as it is now.
  for (const double cantidad : {2.0, 3.0}) {
    SCOPED_TRACE(cantidad);
    partida->PonerCantidad1(cantidad);
    ASSERT_EQ(partida->Store(0), 0);
    const CalculoImportes calculo;
    EXPECT_EQ(CalculoImportes::Recordadas(), 0U);
    EXPECT_EQ(CalculoImportes::Importe1(*partida, 0, 0).Valor(), 100.0 * cantidad);
  }
}

}  // namespace
