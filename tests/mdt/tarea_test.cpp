// Tasks: rounding of the current quantity, constructor checks, conversion factors, pits, rows.
#include "mdt/tarea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include <gsl/narrow>

#include "ayudas_prueba.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/proyecto.h"
#include "mdt/registros_volumen.h"
#include "mdt/ubicacion.h"

namespace {

TEST(MdtTarea, CurrentQuantityIsRoundedToUnits) {
  // The cases fix rounding to whole units with halves going away from zero: 2.5 gives 3 and -2.5
  // gives -3, while 2.46 gives 2 and 0.45 gives 0. The value is therefore not first rounded to
  // tenths, which would turn 0.45 into 0.5 and then into 1.
  const std::pair<double, double> casos[] = {{2.5, 3},   {2.4999, 2}, {2.46, 2},
                                             {-2.5, -3}, {0.5, 1},    {0.45, 0}};
  for (const auto& [dado, guardado] : casos) {
    // A fresh task for each case, with initial quantity 10 and current 0, so no earlier case's
    // value carries over.
    mdt::Tarea t("T1", "", "m3", 10, 0);
    t.SetCantidadActual(dado);
    EXPECT_EQ(t.GetCantidadActual(), guardado) << dado;
  }
}

// The check refuses an initial quantity below the current one; 1e-7 above it is already refused,
// and an equal quantity passes.
TEST(MdtTarea, ConstructorChecks) {
  EXPECT_EQ(TextoHastaLinea([] { mdt::Tarea("T1", "", "m3", 100, 100 + 1e-7); }),
            "La cantidad inicial no puede ser menor que la cantidad actual. Archivo: tarea.cpp");
  EXPECT_NO_THROW(mdt::Tarea("T1", "", "m3", 100, 100));
  EXPECT_EQ(TextoHastaLinea([] { mdt::TareaConAcarreos("D1", "", "m3", 100, 100 + 1e-7, mdt::Elemento()); }),
            "La cantidad inicial no puede ser menor que la cantidad actual. Archivo: tarea.cpp");
  // Above the initial quantity by less than the 12 decimals the task part keeps: only the
  // haulage part's own check sees it.
  EXPECT_EQ(TextoHastaLinea([] { mdt::TareaConAcarreos("D1", "", "m3", 100, 100 + 1e-13, mdt::Elemento()); }),
            "La cantidad inicial no puede ser menor que la cantidad actual. Archivo: tarea.cpp");
  // rfind at position 0 is a starts-with test: only the message prefix is pinned, not the limit
  // text that follows it.
  const std::string canon = TextoHastaLinea([] { mdt::Vertedero("V1", "", "m3", 0, -5, -0.5, 0, false); });
  EXPECT_EQ(canon.rfind("El canon no puede ser menor que ", 0), 0U) << canon;
  // This pit's arguments must raise some error, but its text is not pinned.
  EXPECT_NE(TextoHastaLinea([] { mdt::Prestamo("P1", "", "m3", 5, 5, mdt::Elemento(), -1, 0); }), "");
  // A NaN current quantity is accepted, as is consistent with any ordered comparison against NaN
  // being false.
  EXPECT_NO_THROW(mdt::Tarea("T1", "", "m3", 1, std::nan("")));
}

TEST(MdtTarea, KindPredicatesByClass) {
  mdt::Tarea relleno("E2.3_TR", "", "m3", 0, -5);
  mdt::TareaConAcarreos desmonte("D1_TR", "", "m3", 5, 5, mdt::Elemento());
  mdt::Prestamo prestamo("P1", "", "m3", 5, 5, mdt::Elemento(), 0, 0);
  mdt::Vertedero vertedero("V1", "", "m3", 0, -5, 0, 0, false);
  mdt::Vertedero acopio("A1", "", "m3", 0, -5, 0, 0, true);
  // Each flag array is indexed like this task array. The last constructor argument of Vertedero
  // separates a spoil tip (false) from a stockpile (true).
  const mdt::Tarea* tareas[] = {&relleno, &desmonte, &prestamo, &vertedero, &acopio};
  const bool desmontes[] = {false, true, false, false, false};
  const bool prestamos[] = {false, false, true, false, false};
  const bool vertederos[] = {false, false, false, true, false};
  const bool acopios[] = {false, false, false, false, true};
  const bool noExplanada[] = {true, false, false, false, false};
  for (int i = 0; i < 5; ++i) {
    // SCOPED_TRACE tags each failure with the index of the task that caused it.
    SCOPED_TRACE(i);
    EXPECT_EQ(tareas[i]->EsDesmonte(), desmontes[i]);
    EXPECT_EQ(tareas[i]->EsPrestamo(), prestamos[i]);
    EXPECT_EQ(tareas[i]->EsVertedero(), vertederos[i]);
    EXPECT_EQ(tareas[i]->EsAcopio(), acopios[i]);
    EXPECT_EQ(tareas[i]->NoEsExplanada(), noExplanada[i]);
  }
  EXPECT_TRUE(relleno.EsExplanada2());
  EXPECT_FALSE(relleno.EsExplanada1());
  EXPECT_TRUE(desmonte.EsTierra());
}

TEST(MdtTarea, ConversionFactorByModeAndDestination) {
  mdt::Proyecto proyecto;
  mdt::Elemento tierra("Tierra", "", "m3", 1, 43008, &proyecto);
  tierra.SetFactor2(2);
  tierra.SetFactor3(3);
  tierra.SetFactor4(4);
  tierra.SetFactor5(5);
  tierra.SetFactor6(6);
  // The copy keeps all five factors and changes only the soil class to 8, so any difference in the
  // results comes from that class alone.
  mdt::Elemento roca = tierra;
  roca.SetClaseSuelo(8);
  const mdt::TareaConAcarreos deTierra("D1", "", "m3", 10, 10, tierra);
  const mdt::TareaConAcarreos deRoca("D2", "", "m3", 10, 10, roca);
  struct Caso {
    int modo;
    double tierra, roca;
  };
  // Modes 3 and 8 give 1 for both materials. Mode 4 gives 2 for earth and 5 for rock, mode 5 gives
  // 4 and 5, and modes 6 and 7 give 3 and 5. With the true argument the factor is 6 in every mode.
  for (const Caso& c :
       {Caso{3, 1, 1}, Caso{4, 2, 5}, Caso{5, 4, 5}, Caso{6, 3, 5}, Caso{7, 3, 5}, Caso{8, 1, 1}}) {
    proyecto.SetModo(c.modo);
    EXPECT_EQ(deTierra.GetFactorConversion(false), c.tierra) << c.modo;
    EXPECT_EQ(deRoca.GetFactorConversion(false), c.roca) << c.modo;
    EXPECT_EQ(deTierra.GetFactorConversion(true), 6.0) << c.modo;
  }
  // An element built without a project falls back to a factor of 1.
  const mdt::TareaConAcarreos sinProyecto("D3", "", "m3", 10, 10, mdt::Elemento());
  EXPECT_EQ(sinProyecto.GetFactorConversion(false), 1.0);
  // A plain task converts -4 to -4. The haulage task below gives 0 for the same -4, so a negative
  // current quantity counts as nothing there.
  EXPECT_EQ(mdt::Tarea("T1", "", "m3", 0, -4).CantidadActualConvertida(false), -4.0);
  mdt::TareaConAcarreos negativa("D4", "", "m3", 0, -4, tierra);
  EXPECT_EQ(negativa.CantidadActualConvertida(false), 0.0);
  // A cut whose material has no use: no quantity in use, none to a spoil tip.
  EXPECT_EQ(deTierra.CantidadActualConUso(), 0.0);
  EXPECT_EQ(deTierra.CantidadActualConvertidaVertedero(), 0.0);
}

TEST(MdtTarea, PitCostOnceInUse) {
  mdt::Prestamo pozo("P1", "", "m3", 100, 100, mdt::Elemento(), 2, 50);
  // A pit that has not been dug yet costs nothing and adds no value.
  EXPECT_EQ(pozo.GetValorAdicionalEnUso(), 0.0);
  EXPECT_EQ(pozo.CosteTotal(), 0.0);
  pozo.SetCantidadActual(90);
  EXPECT_TRUE(pozo.EstaEnUso());
  EXPECT_EQ(pozo.CosteTotal(), 70.0);
  mdt::Tarea t("T", "", "m3", 200, 50);
  // Initial 200 and current 50 means 150 of 200 consumed, which gives 0.75. A zero initial
  // quantity gives 0.
  EXPECT_EQ(t.FraccionConsumida(), 0.75);
  EXPECT_EQ(mdt::Tarea("T", "", "m3", 0, 0).FraccionConsumida(), 0.0);
}

TEST(MdtTarea, MovementsWithoutQuantityAndRemovalByDestination) {
  mdt::TareaConAcarreos d("D1", "", "m3", 10, 10, mdt::Elemento());
  mdt::Movimiento m("D1_100", "T1_200", nullptr);
  // Only an exactly zero quantity is recorded as a movement without quantity; 0.001 is turned
  // away.
  m.SetCantidad(0.001);
  d.AgregarMovimientoSinCantidad(m);
  EXPECT_TRUE(d.GetMovimientosSinCantidad().empty());
  m.SetCantidad(0.0);
  d.AgregarMovimientoSinCantidad(m);
  EXPECT_EQ(d.GetMovimientosSinCantidad().size(), 1U);
  d.AgregarMovimiento(m);
  d.AgregarMovimiento(mdt::Movimiento("D1_100", "T2_300", nullptr));
  // Removal matches on the destination alone. The source "x" still removes the movement to T2_300,
  // and the destination "nada" matches nothing and removes nothing.
  d.QuitarMovimiento(mdt::Movimiento("x", "T2_300", nullptr));
  d.QuitarMovimiento(mdt::Movimiento("x", "nada", nullptr));
  ASSERT_EQ(d.GetMovimientos().size(), 1U);
  EXPECT_EQ(d.GetMovimientos().front()->GetDestino(), "T1_200");
}

TEST(MdtTarea, RowsOfTheTextModel) {
  mdt::Proyecto proyecto;
  proyecto.NumerarEjes();
  const auto troncal = proyecto.BuscarEjeTroncal();
  auto relleno = std::make_shared<mdt::Tarea>("T1_Troncal", "Un terraplen", "m3", -100, -100);
  relleno->SetUbicacion(std::make_shared<Ubicacion>(relleno, troncal, 100, 200, -100));
  std::ostringstream fila;
  relleno->EscribirFila(fila, proyecto);
  // The fill spans stations 100 to 200 and is written at 150. Its -100 is written as 100, and the
  // code suffix Troncal becomes the trunk code TR.
  EXPECT_EQ(fila.str(), "|0|100.000000|100.000000|T1_TR|150|\n*****Capas|0");

  auto vertedero = std::make_shared<mdt::Vertedero>("V1", "", "m3", -20, -20, 0, 0, false);
  std::ostringstream deVertedero;
  vertedero->EscribirFila(deVertedero, proyecto);
  // The spoil tip row ends in 1 and has no layers line. The stockpile below writes 0 and a layers
  // line instead.
  EXPECT_EQ(deVertedero.str(), "|1|20.000000|20.000000|V1|0|1");

  auto acopio = std::make_shared<mdt::Vertedero>("A1", "", "m3", -20, -20, 0, 0, true);
  std::ostringstream deAcopio;
  acopio->EscribirFila(deAcopio, proyecto);
  EXPECT_EQ(deAcopio.str(), "|0|20.000000|20.000000|A1|0|\n*****Capas|0");

  mdt::Elemento roca("Roca", "", "m3", 3, 7368816, &proyecto);
  const mdt::TareaConAcarreos desmonte("D1_Troncal", "", "m3", 30, -12.5, roca);
  std::ostringstream deDesmonte;
  desmonte.EscribirFila(deDesmonte, proyecto);
  // A cut writes only its element's name and its current quantity -12.5 as 12.5.
  EXPECT_EQ(deDesmonte.str(), "|Roca|12.500000\n");
}

TEST(MdtTarea, RecordTotalsAreCheckedWholeNumbers) {
  auto eje = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 1000, false);
  auto t1 = std::make_shared<mdt::Tarea>("T1_E1", "", "m3", -100.4, -100.4);
  auto t2 = std::make_shared<mdt::Tarea>("T1_E1", "", "m3", -50.6, -50.6);
  t1->SetUbicacion(std::make_shared<Ubicacion>(t1, eje, 0, 100, -100.4));
  t2->SetUbicacion(std::make_shared<Ubicacion>(t2, eje, 100, 200, -50.6));
  const mdt::Terraplen relleno(-151, 100, 200, 0, "T1", eje.get());
  // A fill record turns the given -151 into a positive initial quantity, while a layer record
  // keeps it at -151.
  EXPECT_EQ(relleno.GetCantidadInicial(), 151.0);
  const mdt::Explanada capa(-151, 100, 200, 0, "T1", eje.get());
  EXPECT_EQ(capa.GetCantidadInicial(), -151.0);
  EXPECT_EQ(mdt::Terraplen().GetCantidadActual(), 0.0);

  // Once t1 holds NaN, ±1e12 or infinity, both getters of the fill record throw
  // gsl::narrowing_error, so its totals go through a checked narrowing rather than a silent cast.
  for (double malo : {std::nan(""), 1e12, -1e12, std::numeric_limits<double>::infinity()}) {
    t1->SetCantidadInicial(malo);
    t1->SetCantidadActual(malo);
    EXPECT_THROW(relleno.GetCantidadActual(), gsl::narrowing_error) << malo;
    EXPECT_THROW(relleno.GetCantidadInicial(), gsl::narrowing_error) << malo;
  }
}

TEST(MdtTarea, TaskWithoutLocationHasNoArea) {
  mdt::Tarea t("T1", "", "m3", 0, 0);
  EXPECT_EQ(t.AreaDeUbicacion(), nullptr);
  // Without a location the mean station is 0.
  EXPECT_EQ(t.EstacionMediaUbicacion(), 0.0);
  auto area = std::make_shared<mdt::Area>("A", "A", false, false, false, false);
  // A location built from stations alone still yields no area.
  t.SetUbicacion(std::make_shared<Ubicacion>(10, 20));
  EXPECT_EQ(t.AreaDeUbicacion(), nullptr);
}

}  // namespace
