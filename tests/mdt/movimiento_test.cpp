// Earth movements: their ends, what the ends are, the stations on the trunk axis, carrying out and
// undoing, the haulage figures and the lines of the text model file.
#include <clocale>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <gsl/narrow>

#include "ayudas_prueba.h"
#include "mdt/conexion.h"
#include "mdt/perfil.h"
#include "movimientos_obra.h"

namespace {

TEST(MdtMovimiento, TaskCodeOfAnEnd) {
  for (const auto& [texto, codigo] :
       {std::pair{"T12_1500", "T12"}, {"T12", "T12"}, {"A_B_C", "A_B"}, {"", ""}}) {
    const mdt::Movimiento m(texto, texto, nullptr);
    EXPECT_EQ(m.GetCodigoTareaOrigen(), codigo) << texto;
    EXPECT_EQ(m.GetCodigoTareaDestino(), codigo) << texto;
  }
}

// The end names its task by exact code first, then by the whole text, and only then by containment.
TEST(MdtMovimiento, EndTaskResolution) {
  mdt::Proyecto p("P", "");
  auto t12 = std::make_shared<mdt::Tarea>("T12", "", "m3", 1, 1);
  auto t1 = std::make_shared<mdt::Tarea>("T1", "", "m3", 1, 1);
  p.AgregarTarea(t12);
  EXPECT_EQ(mdt::Movimiento("T1_100", "x", &p).TareaOrigen(), t12);  // containment, no exact task
  p.AgregarTarea(t1);
  EXPECT_EQ(mdt::Movimiento("T1_100", "x", &p).TareaOrigen(), t1);
  // A builder names its ends by whole codes: the cut of the second material is its own task.
  auto m01 = std::make_shared<mdt::Tarea>("D1_EJE1_M012", "", "m3", 1, 1);
  auto m0 = std::make_shared<mdt::Tarea>("D1_EJE1_M01", "", "m3", 1, 1);
  p.AgregarTarea(m01);
  p.AgregarTarea(m0);
  EXPECT_EQ(mdt::Movimiento("D1_EJE1_M01", "x", &p).TareaOrigen(), m0);
  EXPECT_EQ(mdt::Movimiento("D1_EJE1_M01_300", "x", &p).TareaOrigen(), m0);
  EXPECT_EQ(mdt::Movimiento("Q_1", "x", &p).TareaOrigen(), nullptr);
  EXPECT_EQ(mdt::Movimiento("T1_100", "x", nullptr).TareaOrigen(), nullptr);
}

// Station queries take only the task of exactly the end's code (a direct movement's whole text).
TEST(MdtMovimiento, StationQueriesNeedTheExactCode) {
  ObraMovimientos o;
  auto m = o.Mover("D1_100", "T1_1200");
  EXPECT_EQ(m.EstacionInicialOrigen(), 0);
  EXPECT_EQ(m.EstacionFinalOrigen(), 200);
  EXPECT_EQ(m.EstacionMediaOrigen(), 100);
  EXPECT_EQ(m.GetEstacionMediaDestino(), 1200);
  EXPECT_EQ(m.EstacionFinalDestino(), 1400);
  // "T" is contained in T1 but no task is coded "T": the predicates find T1, the stations nothing.
  auto contenida = o.Mover("D1_100", "T_1200");
  EXPECT_TRUE(contenida.DestinoEnTroncal());
  EXPECT_EQ(contenida.EstacionInicialDestino(), 0);
  // A direct movement matches its whole text.
  auto directo = o.Mover("D1", "T1");
  directo.SetIndicadorDestinoDirecto(true);
  EXPECT_EQ(directo.EstacionFinalOrigen(), 200);
  directo = o.Mover("D1_100", "T1");
  directo.SetIndicadorDestinoDirecto(true);
  EXPECT_EQ(directo.EstacionFinalOrigen(), 0);
}

TEST(MdtMovimiento, PredicatesOnTheEnds) {
  ObraMovimientos o;
  struct Caso {
    const char* origen;
    const char* destino;
    bool prestamo, troncalO, desmonteFuera, acopio, vertedero, terraplen, terraplenFuera, troncalD, capa2,
        explanada;
  };
  const Caso casos[] = {
      {"D1_100", "T1_1200", false, true, false, false, false, true, false, true, false, false},
      {"D2_50", "T2_300", false, false, true, false, false, true, true, false, false, false},
      {"PR1_5", "VT1_5", true, false, false, false, true, false, false, false, false, false},
      {"D1_100", "AC1_5", false, true, false, true, false, false, false, false, false, false},
      {"PR1_5", "E2.1_TR_2100", true, false, false, false, false, false, false, true, true, true},
      {"X_1", "Y_1", false, false, false, false, false, false, false, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.origen) + " -> " + c.destino);
    const auto m = o.Mover(c.origen, c.destino);
    EXPECT_EQ(m.OrigenEnPrestamo(), c.prestamo);
    EXPECT_EQ(m.OrigenEnTroncal(), c.troncalO);
    EXPECT_EQ(m.OrigenEnDesmonteFueraDeTroncal(), c.desmonteFuera);
    EXPECT_EQ(m.DestinoEnAcopio(), c.acopio);
    EXPECT_EQ(m.DestinoEnVertedero(), c.vertedero);
    EXPECT_EQ(m.DestinoEnTerraplen(), c.terraplen);
    EXPECT_EQ(m.DestinoEnTerraplenFueraDeTroncal(), c.terraplenFuera);
    EXPECT_EQ(m.DestinoEnTroncal(), c.troncalD);
    EXPECT_EQ(m.DestinoEnExplanada2(), c.capa2);
    EXPECT_FALSE(m.DestinoEnExplanada1());
    EXPECT_EQ(m.DestinoEsExplanada(), c.explanada);
  }
}

// A location whose area is gone counts as on the trunk.
TEST(MdtMovimiento, LocationWithoutAreaIsOnTheTrunk) {
  ObraMovimientos o;
  {
    auto efimera = std::make_shared<mdt::Eje>("EX", "EX", 0, 100, false);
    o.Relleno("T9", efimera, 0, 10);
  }
  const auto m = o.Mover("D2_50", "T9_5");
  EXPECT_TRUE(m.DestinoEnTroncal());
  EXPECT_FALSE(m.DestinoEnTerraplenFueraDeTroncal());
  EXPECT_TRUE(m.TocaTroncal());
}

TEST(MdtMovimiento, UsesAConnectionWhenBothEndNodesAreOnThePath) {
  ObraMovimientos o;
  mdt::Conexion c(o.secundario, o.troncal, "C", "", 50, 700, 10, false);
  EXPECT_TRUE(
      o.Mover("a", "b", {{"TR", 700}, {"X", 1}, {"E1", 50}}).UsaConexion(std::make_shared<mdt::Conexion>(c)));
  EXPECT_FALSE(o.Mover("a", "b", {{"TR", 700}, {"E1", 51}}).UsaConexion(std::make_shared<mdt::Conexion>(c)));
  EXPECT_FALSE(o.Mover("a", "b").UsaConexion(std::make_shared<mdt::Conexion>(c)));
  auto m = o.Mover("a", "b", {{"TR", 700}, {"TR", 800}, {"TR", 700}});
  m.QuitarNodo(mdt::Nodo("TR", 700));
  ASSERT_EQ(m.GetCamino().size(), 1U);
  EXPECT_EQ(m.GetCamino().front()->GetEstacion(), 800);
}

// Where the haul joins and leaves the trunk, by the kinds of the ends, with and without the trunk
// on the path.
TEST(MdtMovimiento, TrunkStations) {
  ObraMovimientos o;
  struct Caso {
    const char* origen;
    const char* destino;
    std::initializer_list<std::pair<const char*, int>> camino;
    bool toca;
    double inicial, final;
  };
  const Caso casos[] = {
      {"D1_100", "T1_1200", {{"TR", 100}, {"TR", 1200}}, true, 100, 1200},                        // OT DT
      {"PR1_5", "T1_1200", {{"P1", 0}, {"TR", 1500}, {"TR", 1200}}, true, 1500, 1200},            // OP DT
      {"PR1_5", "T2_300", {{"P1", 0}, {"TR", 1500}, {"TR", 1800}, {"E1", 0}}, true, 1500, 1800},  // OP DF
      {"PR1_5", "T2_300", {}, false, 5, 300},                                      // OP DF off the trunk
      {"D1_100", "VT1_5", {{"TR", 100}, {"TR", 300}, {"V1", 0}}, true, 100, 100},  // DV OT
      {"D2_50", "VT1_5", {{"E1", 50}, {"TR", 600}, {"TR", 900}, {"V1", 0}}, true, 600, 900},  // DV OC
      {"D2_50", "VT1_5", {}, false, 50, 5},                                           // DV OC off the trunk
      {"D1_100", "T2_300", {{"TR", 100}, {"TR", 700}, {"E1", 300}}, true, 100, 100},  // OT DF
      {"D2_50", "T1_1200", {{"E1", 50}, {"TR", 900}, {"TR", 1200}}, true, 900, 900},  // OC DT
      {"D2_50", "T2_300", {{"E1", 50}, {"TR", 700}, {"TR", 800}, {"E1", 300}}, true, 700, 800},  // OC DF
      {"D2_50", "T2_300", {{"E1", 50}, {"E1", 300}}, false, 0, 0},  // no trunk node
      {"D2_50", "T2_300", {}, false, 50, 300},
      {"D2_50", "AC1_5", {{"E1", 50}, {"TR", 5}}, true, -1, -1},  // no rule
      {"D2_50", "AC1_5", {}, false, -1, -1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.origen) + " -> " + c.destino + " nodes " + std::to_string(c.camino.size()));
    const auto m = o.Mover(c.origen, c.destino, c.camino);
    EXPECT_EQ(m.TocaTroncal(), c.toca);
    EXPECT_EQ(m.EstacionInicialTroncal(), c.inicial);
    EXPECT_EQ(m.EstacionFinalTroncal(), c.final);
  }
  // The exit: the last trunk station before leaving it after two trunk nodes; 0 when it stays.
  EXPECT_EQ(o.Mover("a", "b", {{"TR", 10}, {"TR", 20}}).EstacionSalidaTroncal(), 0);
  EXPECT_EQ(o.Mover("a", "b", {{"TR", 10}, {"E1", 20}}).EstacionSalidaTroncal(), 0);
}

TEST(MdtMovimiento, ConversionFactor) {
  ObraMovimientos o;
  EXPECT_EQ(o.Mover("PR1_5", "E2.1_TR_2100").FactorConversion(), 1.3);
  EXPECT_EQ(o.Mover("PR1_5", "T1_1200").FactorConversion(), 1.2);
  EXPECT_EQ(o.Mover("PR1_5", "VT1_5").FactorConversion(), 1.0);
  EXPECT_EQ(o.Mover("D1_100", "T2_300").FactorConversion(), 1.2);
  EXPECT_EQ(o.Mover("D1_100", "VT1_5").FactorConversion(), 1.5);
  EXPECT_EQ(o.Mover("D2_50", "AC1_5").FactorConversion(), 1.5);
  EXPECT_EQ(o.Mover("D2_50", "T2_300").FactorConversion(), 1.0);
  EXPECT_EQ(o.Mover("D2_50", "E2.1_TR_2100").FactorConversion(), 1.3);
  // An origin without material (a fill) or without task.
  EXPECT_EQ(o.Mover("T1_1200", "VT1_5").FactorConversion(), 1.0);
  EXPECT_EQ(o.Mover("X_1", "VT1_5").FactorConversion(), 1.0);
}

double CantidadEnUbicacion(const std::shared_ptr<mdt::Tarea>& t) {
  return t->GetUbicacion()->GetCantidadActual();
}

TEST(MdtMovimiento, CarryingOutAndUndoing) {
  for (const int distancia : {32767, -1}) {
    ObraMovimientos o;
    auto m = o.Mover("D1_100", "VT1_5", {}, 100, distancia);
    EXPECT_EQ(m.Ejecutar(), 0);
    EXPECT_FALSE(m.GetEjecutado());
    EXPECT_EQ(o.proyecto.BuscarTareaDeCodigo("D1")->GetCantidadActual(), 1000);
  }
  ObraMovimientos o;
  const auto origen = o.proyecto.BuscarTareaDeCodigo("D1");
  const auto destino = o.proyecto.BuscarTareaDeCodigo("VT1");
  auto m = o.Mover("D1_100", "VT1_5", {}, 100, 32766);
  EXPECT_EQ(m.Ejecutar(), 100);
  EXPECT_EQ(m.Ejecutar(), 0);
  EXPECT_EQ(destino->GetCantidadActual(), 1100);
  EXPECT_EQ(CantidadEnUbicacion(origen), 1000 - 63);  // 100 / 1.6 rounded
  EXPECT_EQ(CantidadEnUbicacion(destino), 900);
  EXPECT_EQ(m.Deshacer(), -100);
  EXPECT_EQ(m.Deshacer(), 0);
  EXPECT_EQ(CantidadEnUbicacion(origen), 1000);
  EXPECT_EQ(CantidadEnUbicacion(destino), 1000);
  EXPECT_EQ(destino->GetCantidadActual(), 1000);
}

// Undoing gives back exactly what carrying out changed, whatever the factor and the quantity round
// to: the origin task, both locations and the destination task, movements undone in any order.
TEST(MdtMovimiento, UndoingRestoresExactlyWhatCarryingOutChanged) {
  struct Caso {
    double factor;
    double cantidad;
    double origen;  // the origin task's current quantity
  };
  for (const auto& c : std::vector<Caso>{{1.6, 100, 1000},
                                         {1.6, 7.5, 1000},
                                         {1.3, 33, 1000},
                                         {0.7, 0.5, 1000},
                                         {3.0, 10, 1001},
                                         {1.6, 100, 10},
                                         {2.5, 1.25, 0}}) {
    SCOPED_TRACE(testing::Message() << c.factor << " " << c.cantidad << " " << c.origen);
    ObraMovimientos o;
    const auto origen =
        std::dynamic_pointer_cast<mdt::TareaConAcarreos>(o.proyecto.BuscarTareaDeCodigo("D1"));
    const auto destino = o.proyecto.BuscarTareaDeCodigo("VT1");
    origen->GetMaterial()->SetFactor6(c.factor);
    origen->SetCantidadActual(c.origen);
    auto estado = [&] {
      return std::vector<double>{origen->GetCantidadActual(), CantidadEnUbicacion(origen),
                                 destino->GetCantidadActual(), CantidadEnUbicacion(destino)};
    };
    const auto antes = estado();
    auto a = o.Mover("D1_100", "VT1_5", {}, c.cantidad, 500);
    auto b = o.Mover("D1_100", "VT1_5", {}, c.cantidad * 3, 500);
    EXPECT_EQ(a.Ejecutar(), c.cantidad);
    EXPECT_NE(estado(), antes);
    EXPECT_EQ(a.Deshacer(), -c.cantidad);
    EXPECT_EQ(estado(), antes);
    a.Ejecutar();
    b.Ejecutar();
    a.Deshacer();
    b.Deshacer();
    EXPECT_EQ(estado(), antes);
  }
  // The figures the issue measured: 1000 -> 938 -> 1000 with the factor 1.6.
  ObraMovimientos o;
  const auto origen = o.proyecto.BuscarTareaDeCodigo("D1");
  auto m = o.Mover("D1_100", "VT1_5", {}, 100, 500);
  m.Ejecutar();
  EXPECT_EQ(origen->GetCantidadActual(), 938);
  m.Deshacer();
  EXPECT_EQ(origen->GetCantidadActual(), 1000);
}

// A conversion factor that would make a quantity infinite is refused by carrying out, which then
// changes nothing and leaves the movement not done.
TEST(MdtMovimiento, CarryingOutNeverWritesANonFiniteQuantity) {
  ObraMovimientos o;
  const auto origen = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(o.proyecto.BuscarTareaDeCodigo("D1"));
  const auto destino = o.proyecto.BuscarTareaDeCodigo("VT1");
  origen->GetMaterial()->SetFactor6(1e-15);  // the least factor: 1e300 / 1e-15 overflows
  auto m = o.Mover("D1_100", "VT1_5", {}, 1e300, 500);
  EXPECT_EQ(TextoHastaLinea([&] { m.Ejecutar(); }),
            "Factor de conversi\xF3n no v\xE1lido. Archivo: movimiento_ejecucion.cpp");
  EXPECT_FALSE(m.GetEjecutado());
  EXPECT_EQ(origen->GetCantidadActual(), 1000);
  EXPECT_EQ(CantidadEnUbicacion(origen), 1000);
  EXPECT_EQ(destino->GetCantidadActual(), 1000);
  EXPECT_EQ(m.Deshacer(), 0);
  EXPECT_EQ(origen->GetCantidadActual(), 1000);
}

TEST(MdtMovimiento, RecordOnTheTrunk) {
  ObraMovimientos o;
  for (const double e : {0.0, 100.0, 200.0, 1400.0}) {
    auto p = std::make_shared<Perfil>();
    p->SetEstacion(e);
    o.troncal->GetPerfiles().push_back(p);
  }
  const auto& perfiles = o.troncal->GetPerfiles();
  // A missing destination counts as on the trunk: a trunk haul from D1's start to station 0.
  auto m = o.Mover("D1_100", "NADA_5", {}, 30);
  m.Ejecutar();
  EXPECT_EQ(perfiles[0]->GetMovimientosTronco(), 30);
  EXPECT_EQ(perfiles[0]->GetAportaciones(), 0);
  m.Deshacer();
  EXPECT_EQ(perfiles[0]->GetMovimientosTronco(), -30);
  // Only the destination on the trunk: a contribution at its end station, named after the origin.
  auto c = o.Mover("D2_50", "T1_1200", {}, 20);
  c.Ejecutar();
  EXPECT_EQ(perfiles[3]->GetAportaciones(), 20);
  EXPECT_EQ(perfiles[3]->GetNombre(), c.DescripcionEjeOrigen());
  // Only the origin on the trunk: minus the quantity at the origin's start station (D1 starts at 0),
  // named after the destination's axis.
  auto s = o.Mover("D1_100", "T2_300", {}, 12.5);
  s.Ejecutar();
  EXPECT_EQ(perfiles[0]->GetAportaciones(), -12.5);
  EXPECT_EQ(perfiles[0]->GetNombre(), s.DescripcionEjeDestino());
  EXPECT_EQ(perfiles[0]->GetMovimientosTronco(), -30);  // the trunk haul above is untouched
  EXPECT_EQ(perfiles[3]->GetAportaciones(), 20);
}

TEST(MdtMovimiento, RemovalFromTheOriginTask) {
  ObraMovimientos o;
  auto origen = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(o.proyecto.BuscarTareaDeCodigo("D1"));
  origen->AgregarMovimiento(o.Mover("D1_100", "VT1_5", {}, 100));
  origen->AgregarMovimiento(o.Mover("D1_100", "T1_1200", {}, 50));
  EXPECT_EQ(origen->EjecutarMovimientos(), 150);
  // The list holds the only owner of the movement removing itself.
  origen->GetMovimientos().front()->Eliminar();
  ASSERT_EQ(origen->GetMovimientos().size(), 1U);
  EXPECT_EQ(origen->GetMovimientos().front()->GetDestino(), "T1_1200");
  EXPECT_EQ(o.proyecto.BuscarTareaDeCodigo("VT1")->GetCantidadActual(), 1000);
  mdt::Movimiento cero = o.Mover("D1_100", "T1_1200", {}, 0);
  origen->AgregarMovimientoSinCantidad(cero);
  origen->GetMovimientosSinCantidad().front()->EliminarSinCantidad();
  EXPECT_TRUE(origen->GetMovimientosSinCantidad().empty());
}

TEST(MdtMovimiento, HaulageFigures) {
  struct Caso {
    int distancia;
    double cantidad, estaciones, hm, km1000, km2000, km, porEstaciones, toneladas;
  };
  const Caso casos[] = {
      {100, 10, 5.0, 1.0, 0.1, 0.1, 0.1, 50.0, 1.865},
      {101, 10, 0, 0, 0.101, 0.101, 0.101, 0, 1.88365},
      {30, 10, 1.5, 0.3, 0.03, 0.03, 0.03, 15.0, 0.5595},
      {1000, 10, 0, 0, 1.0, 1.0, 1.0, 0, 18.65},
      {1001, 10, 0, 0, 0, 1.001, 1.001, 0, 18.66865},
      {1234, 10, 0, 0, 0, 1.234, 1.234, 0, 23.0141},
      {2000, 10, 0, 0, 0, 2.0, 2.0, 0, 37.3},
      {2001, 10, 0, 0, 0, 0, 2.001, 0, 37.31865},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.distancia);
    mdt::Movimiento m("a", "b", nullptr);
    m.SetDistancia(c.distancia);
    m.SetCantidad(c.cantidad);
    EXPECT_DOUBLE_EQ(m.Estaciones20m(), c.estaciones);
    EXPECT_DOUBLE_EQ(m.HectometrosHasta100m(), c.hm);
    EXPECT_DOUBLE_EQ(m.KilometrosHasta1000m(), c.km1000);
    EXPECT_DOUBLE_EQ(m.KilometrosHasta2000m(), c.km2000);
    EXPECT_DOUBLE_EQ(m.Kilometros(), c.km);
    EXPECT_DOUBLE_EQ(m.CantidadPorEstaciones20m(), c.porEstaciones);
    EXPECT_DOUBLE_EQ(m.ToneladasKilometro(), c.toneladas);
    EXPECT_EQ(m.CantidadHasta100m(), c.distancia <= 100 ? c.cantidad : 0);
    EXPECT_EQ(m.CantidadHasta2000m(), c.distancia <= 2000 ? c.cantidad : 0);
  }
}

TEST(MdtMovimiento, LoadsSpeedsAndHaulTime) {
  mdt::Movimiento m("a", "b", nullptr);
  for (const auto& [cantidad, cargas] : {std::pair{0.0, 0}, {15.0, 2}, {14.0, 1}, {7.0, 1}, {-3.0, 0}}) {
    m.SetCantidad(cantidad);
    EXPECT_EQ(m.NumeroCargas(), cargas) << cantidad;
  }
  // More loads than an int holds, or no number: refused, never wrapped round.
  for (const double cantidad : {1e12, std::numeric_limits<double>::infinity()}) {
    m.SetCantidad(cantidad);
    EXPECT_THROW(m.NumeroCargas(), gsl::narrowing_error);
  }
  for (const auto& [distancia, velocidad] : {std::pair{0, 15.0},
                                             {1, 23.0},
                                             {2, 28.0},
                                             {3, 30.0},
                                             {5, 40.0},
                                             {9, 40.0},
                                             {10, 45.0},
                                             {1000, 45.0}}) {
    m.SetDistancia(distancia);
    EXPECT_EQ(m.VelocidadAcarreo(), velocidad) << distancia;
  }
  // The load time changes at a distance of 3, which already takes the longer time.
  for (const auto& [distancia, carga] :
       {std::pair{-1, 0.167}, {0, 0.167}, {2, 0.167}, {3, 0.2333333333}, {4, 0.2333333333}}) {
    m.SetDistancia(distancia);
    EXPECT_EQ(m.TiempoCarga(), carga) << distancia;
  }
  m.SetDistancia(1000);
  m.SetCantidad(15);
  EXPECT_EQ(m.TiempoCarga(), 0.2333333333);
  EXPECT_DOUBLE_EQ(m.TiempoAcarreo(), 2 * (0.2333333333 + 1.0 / 45 + 1.0 / 45));
  m.SetIndicadorDestinoDirecto(true);
  EXPECT_EQ(m.TiempoAcarreo(), 0);
  m.SetPeriodo(0);
  EXPECT_GT(m.TiempoAcarreo(), 0);
}

// The free-haul figures count only a movement whose second flag is set; worked by hand with a
// fractional quantity.
TEST(MdtMovimiento, FreeHaulFiguresAndClassFourTime) {
  struct Caso {
    bool libre;
    int distancia;
    double cantidad;
    double distanciaLibre;
    double cantidadLibre;
  };
  for (const auto& c : std::vector<Caso>{{true, 20, 7.25, 20.0, 7.25},
                                         {false, 20, 7.25, 0.0, 0.0},
                                         {true, 32767, 0.5, 32767.0, 0.5},
                                         {false, 0, 3.0, 0.0, 0.0}}) {
    mdt::Movimiento m("a", "b", nullptr);
    m.SetSegundoIndicador(c.libre);
    m.SetDistancia(c.distancia);
    m.SetCantidad(c.cantidad);
    EXPECT_EQ(m.DistanciaSiSegundoIndicador(), c.distanciaLibre) << c.libre << c.distancia;
    EXPECT_EQ(m.CantidadSiSegundoIndicador(), c.cantidadLibre) << c.libre << c.distancia;
  }
  // The haul time of class 4 only: 23 m3 make RD(23 / 15 + 0.5) = 2 loads; at 2500 m the speed is
  // 45, so each load takes 0.2333333333 + 2 x 2.5 / 45.
  ObraMovimientos o;
  const auto clase4 = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(o.proyecto.BuscarTareaDeCodigo("D1"));
  clase4->GetMaterial()->SetClaseSuelo(4);
  const auto m = o.Mover("D1_100", "T1_1200", {}, 23, 2500);
  EXPECT_DOUBLE_EQ(m.TiempoAcarreoClase4(), 2 * (0.2333333333 + 2 * 2.5 / 45));
  clase4->GetMaterial()->SetClaseSuelo(3);
  EXPECT_EQ(m.TiempoAcarreoClase4(), 0.0);
  clase4->GetMaterial()->SetClaseSuelo(4);
  EXPECT_EQ(o.Mover("PR1_5", "T1_1200", {}, 23, 2500).TiempoAcarreoClase4(), 0.0);   // from a pit
  EXPECT_EQ(o.Mover("T1_1200", "D1_100", {}, 23, 2500).TiempoAcarreoClase4(), 0.0);  // no material
}

TEST(MdtMovimiento, MaterialAnswersAndHaulTimeByClass) {
  ObraMovimientos o;
  const auto m = o.Mover("D1_100", "T1_1200", {}, 30, 1000);
  EXPECT_EQ(m.GetCodigoMaterial(), "M");
  EXPECT_EQ(m.EsDeMaterial("Tierra"), 30);
  EXPECT_EQ(m.EsDeMaterial("tierra"), 0);
  EXPECT_EQ(m.CantidadDeClase(o.material.GetClaseSuelo()), 30);
  EXPECT_EQ(m.TiempoAcarreoDeClase(o.material.GetClaseSuelo()), m.TiempoAcarreo());
  EXPECT_EQ(m.TiempoAcarreoDeClase(o.material.GetClaseSuelo() + 1), 0);
  const auto desdePrestamo = o.Mover("PR1_5", "T1_1200", {}, 30, 1000);
  EXPECT_EQ(desdePrestamo.TiempoAcarreoSinPrestamo(), 0);
  EXPECT_EQ(desdePrestamo.TiempoAcarreoPrestamo(), desdePrestamo.TiempoAcarreo());
  EXPECT_EQ(desdePrestamo.TiempoAcarreoDeClase(o.material.GetClaseSuelo()), 0);
  // Without material: neutral answers, outputs untouched.
  const auto sinMaterial = o.Mover("T1_1200", "D1_100");
  EXPECT_EQ(sinMaterial.GetCodigoMaterial(), "");
  EXPECT_TRUE(sinMaterial.MaterialSinUso());
  EXPECT_FALSE(sinMaterial.MaterialConUso());
  EXPECT_EQ(sinMaterial.CantidadDeClase(o.material.GetClaseSuelo()), 0);
  std::string codigo = "sin tocar";
  sinMaterial.CodigoPrecioMaterial(codigo, false);
  EXPECT_EQ(codigo, "sin tocar");
}

// The text model lines, byte for byte, whatever the global locale.
TEST(MdtMovimiento, TextModelLines) {
  ObraMovimientos o;
  const std::string esperado =
      "|0|10.000000|0.000000|0.000000|200.000000|100.000000|1000.000000|1400.000000|1200.000000|100.000000|"
      "1200.000000|\n"
      "**CAMINO|3000|3|\n"
      "***NODOS|P|0|TR|1200|T5|3000|\n"
      "**CAPAS|1|M|10.000000\n";
  const auto m = o.Mover("D1_100", "T1_1200", {{"P1", 0}, {"TR", 1200}, {"T5", 3000}}, 10, 3000);
  std::ostringstream a;
  m.EscribirTexto(a);
  EXPECT_EQ(a.str(), esperado);
  try {
    std::locale::global(std::locale("es_ES.UTF-8"));
    std::ostringstream b;
    b.imbue(std::locale("es_ES.UTF-8"));
    m.EscribirTexto(b);
    EXPECT_EQ(b.str(), esperado);
    std::locale::global(std::locale::classic());
  } catch (const std::runtime_error&) {
    std::locale::global(std::locale::classic());
  }
  std::ostringstream nada;
  o.Mover("D1_100", "E2.1_TR_2100").EscribirTexto(nada);
  o.Mover("D1_100", "T1_1200", {}, 10, 40000).EscribirTexto(nada);
  EXPECT_EQ(nada.str(), "");
  std::ostringstream sinNodos;
  o.Mover("D2_50", "T2_300", {}, 10, 7).EscribirTexto(sinNodos);
  EXPECT_NE(sinNodos.str().find("\n**CAMINO|7|0|\n***NODOS|\n**CAPAS|1|M|10.000000\n"), std::string::npos);
}

// A direct movement names its origin task by its whole text for the layer line.
TEST(MdtMovimiento, DirectMovementLayerLine) {
  ObraMovimientos o;
  o.Corte("DML1_E1", o.secundario, 0, 20, 10);
  auto m = o.Mover("DML1_E1", "T2", {{"E1", 10}}, 5, 20);
  m.SetIndicadorDestinoDirecto(true);
  std::ostringstream s;
  m.EscribirTexto(s);
  EXPECT_NE(s.str().find("**CAPAS|1|M|5.000000\n"), std::string::npos);
  EXPECT_EQ(s.str().substr(0, 3), "|1|");
}

TEST(MdtMovimiento, PolylineAreasAndSimilarMovements) {
  ObraMovimientos o;
  std::vector<Point> puntos;
  auto m = o.Mover("D1_100", "T1_1200");
  m.Trazado(puntos);
  ASSERT_EQ(puntos.size(), 2U);
  EXPECT_EQ(puntos[1].x, 1200);
  m.SetIndicador4(true);
  m.Trazado(puntos);
  ASSERT_EQ(puntos.size(), 5U);
  EXPECT_EQ(puntos[3].x, 200);  // towards the destination: the origin's end
  o.Mover("D1_100", "NADA_1").Trazado(puntos);
  EXPECT_EQ(puntos.size(), 5U);

  std::vector<std::shared_ptr<mdt::Area>> areas(1);
  EXPECT_EQ(
      o.Mover("a", "b", {{"E1", 1}, {"TR", 2}, {"TR", 3}, {"ZZ", 4}, {"TR", 5}}).ListarAreasCamino(areas), 5);
  EXPECT_EQ(areas[1], o.troncal);
  EXPECT_EQ(areas[2], nullptr);
  EXPECT_EQ(areas[3], o.troncal);
  EXPECT_EQ(areas[4], o.secundario);

  auto origen = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(o.proyecto.BuscarTareaDeCodigo("D1"));
  for (int i = 0; i < 12; ++i) origen->AgregarMovimiento(o.Mover("D1_100", "T1_1200"));
  origen->AgregarMovimiento(o.Mover("D1_100", "T2_300"));
  std::vector<std::shared_ptr<mdt::Movimiento>> semejantes;
  EXPECT_TRUE(m.BuscarMovimientosSemejantes(semejantes));
  EXPECT_EQ(semejantes.size(), 10U);
  semejantes.clear();
  EXPECT_FALSE(o.Mover("D2_50", "T1_1200").BuscarMovimientosSemejantes(semejantes));
}

}  // namespace
