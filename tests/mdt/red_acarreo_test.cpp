// The haul network: building the graph from areas, locations, connections and cuts, and routing
// over it (nearest candidates, movement steps, whole-project passes).
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/config.hpp>
#include <boost/graph/exception.hpp>
#include <boost/range/iterator_range.hpp>

#include <gtest/gtest.h>

#include "mdt/conexion.h"
#include "mdt/corte.h"
#include "mdt/elemento.h"
#include "mdt/movimiento.h"
#include "mdt/red_acarreo.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "red_ayudas.h"

namespace {

// The distance a route reports when no fill can be reached, as the unreachable case below shows.
constexpr int kSinRuta = std::numeric_limits<int>::max();

TEST(RedAcarreoConstruccion, UnaConexionDesdeUnPrestamoSeUneASuVerticeOAUnaUnionNueva) {
  // The pit's task vertex and its junction are both named P1_50: the connection takes the first.
  for (const double estacion : {50.0, 50.4}) {
    ObraRed o;
    auto pozo = std::make_shared<mdt::Area>("P1", "Pozo", false, true, false, false);
    o.proyecto.AgregarArea(pozo);
    o.Relleno("F", o.troncal, 10, 20);  // vertex 0 and 1: F_15, TR_15
    // The pit's location spans 0 to 100, so its vertices are named for the middle station 50, and
    // the task vertex carries its 500 as balance.
    o.Ubicar(std::make_shared<mdt::Prestamo>("P1", "", "m3", 500, 500, *o.material, 0, 0), pozo, 0, 100);
    pozo->AgregarConexion(
        std::make_shared<mdt::Conexion>(pozo, o.troncal, "c", "", estacion, 1000, 120, true));
    o.proyecto.RecalcularRed(4, false, false);
    const auto& g = o.Grafo();
    SCOPED_TRACE(estacion);
    ASSERT_EQ(g[2].nombre, "P1_50");
    ASSERT_EQ(g[3].nombre, "P1_50");
    EXPECT_EQ(g[2].saldo, 500);
    EXPECT_FALSE(g[2].nodoDeCamino);
    // The task vertex carries the balance and is not a path node; its junction is a path node.
    EXPECT_TRUE(g[3].nodoDeCamino);
    const auto tr = Vertice(g, "TR_1000");
    ASSERT_GE(tr, 0);
    if (estacion == 50.0) {
      // Here the connection's 120 joins task vertex 2 and TR_1000 in both directions, and no extra
      // junction is made.
      EXPECT_EQ(Distancia(g, 2, tr), 120);
      EXPECT_EQ(Distancia(g, tr, 2), 120);
      EXPECT_EQ(Vertice(g, "P1_50.4"), -1);
    } else {
      // A junction of its own on the pit, chained into the pit's road; nothing reaches vertex 0.
      const auto nueva = Vertice(g, "P1_50.4");
      ASSERT_GE(nueva, 0);
      EXPECT_EQ(g[static_cast<std::size_t>(nueva)].codigoArea, "P1");
      // The whole-number station field holds 50 while the name keeps 50.4.
      EXPECT_EQ(g[static_cast<std::size_t>(nueva)].estacion, 50);
      EXPECT_EQ(Distancia(g, nueva, tr), 120);
      // The new junction joins the pit's junction at no distance, in both directions.
      EXPECT_EQ(Distancia(g, 3, nueva), 0);
      EXPECT_EQ(Distancia(g, nueva, 3), 0);
      EXPECT_EQ(Distancia(g, 0, tr), -1);
      // The fill's task vertex keeps only its edge to its own junction.
      EXPECT_EQ(boost::out_degree(0, g), 1U);
    }
  }
}

TEST(RedAcarreoConstruccion, ConexionEntreEjesCaminosYCortes) {
  ObraRed o;
  auto eje = std::make_shared<mdt::Eje>("E1", "Eje 1", 0, 2000, false);
  o.proyecto.AgregarArea(eje);
  o.troncal->AgregarConexion(std::make_shared<mdt::Conexion>(o.troncal, eje, "c", "", 1200, 0, 349.6, true));
  GrafoAcarreo g;
  // Built straight from the project in mode 4, with one vertex at each end of the connection.
  ConstruirRedAcarreo(o.proyecto, g, 4);
  ASSERT_EQ(boost::num_vertices(g), 2U);
  EXPECT_EQ(g[0].nombre, "TR_1200");
  EXPECT_EQ(g[1].nombre, "E1_0");
  // The connection's 349.6 is rounded to 350 in each direction.
  EXPECT_EQ(Distancia(g, 0, 1), 350);
  EXPECT_EQ(Distancia(g, 1, 0), 350);

  // Junctions of E1 at 0, 300 and 1000 (added out of order) are chained by station.
  const struct {
    int corte;
    long long a, b;  // the pair whose road the cut removes; -1 for none
  } casos[] = {{300, 1, 3}, {500, 3, 2}, {1500, -1, -1}};
  for (const auto& caso : casos) {
    // Each case works on its own copy of the two-vertex graph.
    GrafoAcarreo red = g;
    for (const int e : {1000, 300}) {
      VerticeRed v;
      v.nombre = "E1_" + std::to_string(e);
      v.estacion = e;
      v.codigoArea = "E1";
      v.nombreArea = "Eje 1";
      v.nodoDeCamino = true;
      // Adding E1_1000 and then E1_300 gives them indices 2 and 3, after E1_0 at index 1.
      AgregarVerticeRed(red, v);
    }
    // Adding the area chains its junctions by station, 0 to 300 to 1000, with distances 300 and
    // 700.
    AgregarAreaARed(red, *eje);
    EXPECT_EQ(Distancia(red, 1, 3), 300);
    EXPECT_EQ(Distancia(red, 3, 1), 300);
    EXPECT_EQ(Distancia(red, 3, 2), 700);
    EXPECT_EQ(Distancia(red, 2, 3), 700);
    AgregarAreaARed(red, *eje);  // no second edge where one exists
    // The two connection edges plus two edges per road give 6.
    EXPECT_EQ(boost::num_edges(red), 6U);
    const mdt::Corte corte("C", "", eje, caso.corte, ZafDateData(), ZafDateData());
    // A cut at 300 or 500 removes both edges of the road it lies on and reports true. At 1500,
    // past E1's last junction, nothing goes and it reports false.
    EXPECT_EQ(corte.AplicarARed(red), caso.a >= 0) << caso.corte;
    EXPECT_EQ(boost::num_edges(red), caso.a >= 0 ? 4U : 6U);
    if (caso.a >= 0) {
      EXPECT_EQ(Distancia(red, caso.a, caso.b), -1);
      EXPECT_EQ(Distancia(red, caso.b, caso.a), -1);
    }
  }
}

TEST(RedAcarreoConstruccion, ElModoEligeLasUbicacionesYLaCantidad) {
  ObraRed o;
  o.material->SetFactor2(2.0);  // mode 4
  o.material->SetFactor6(3.0);  // into spoil tips
  o.proyecto.AgregarUso(mdt::Uso("M", "M", 1));
  o.Corte("D", o.troncal, 0, 10);
  o.Relleno("T", o.troncal, 100, 10);
  for (const char* codigo : {"E1.1", "E2.1", "E3.1"}) {
    o.Relleno(codigo, o.troncal, 200, 10)->SetEsExplanada(true);
  }
  o.Ubicar(std::make_shared<mdt::Vertedero>("A", "", "m3", -10, -10, 0, 0, true), o.troncal, 300, 300);
  // Mode 4 keeps the ordinary fill T, modes 5 to 7 each keep one of the E fills, mode 10 keeps
  // nothing but the cut, and mode 11 keeps all. The spoil tip A is left out only in mode 10.
  const struct {
    int modo;
    const char* nombres;
    int saldoCorte;
  } casos[] = {{4, "D T A", 20},    {5, "D E1.1 A", 10}, {6, "D E2.1 A", 10},
               {7, "D E3.1 A", 10}, {10, "D", 30},       {11, "D T E1.1 E2.1 E3.1 A", 10}};
  for (const auto& caso : casos) {
    o.proyecto.RecalcularRed(caso.modo, false, false);
    const auto& g = o.Grafo();
    std::string nombres;
    // Each location adds its task vertex and then its junction, so the even indices are task
    // vertices. The text after the last underscore, the station, is cut off.
    for (std::size_t v = 0; v < boost::num_vertices(g); v += 2) {
      nombres += (nombres.empty() ? "" : " ") + g[v].nombre.substr(0, g[v].nombre.rfind('_'));
    }
    EXPECT_EQ(nombres, caso.nombres) << caso.modo;
    // The cut's balance matches its 10 times factor 2 in mode 4 and times factor 3 in mode 10, and
    // stays 10 in the other modes.
    EXPECT_EQ(g[0].saldo, caso.saldoCorte) << caso.modo;
  }
}

// A cut of 100 at station 0 of the trunk, fills of 30 at 50 and of 200 at 80.
struct TresUbicaciones : ObraRed {
  // The members are set up in order before the constructor builds the network in mode 4.
  std::shared_ptr<mdt::TareaConAcarreos> d = Corte("D", troncal, 0, 100);
  std::shared_ptr<mdt::Tarea> f1 = Relleno("F1", troncal, 50, 30);
  std::shared_ptr<mdt::Tarea> f2 = Relleno("F2", troncal, 80, 200);
  TresUbicaciones() { proyecto.RecalcularRed(4, false, false); }
};

TEST(RedAcarreoRutas, UnaPasadaRepartePorCercaniaYEjecutaLosMovimientos) {
  TresUbicaciones o;
  // D goes first to the nearer F1, whose 30 at distance 50 is filled, then sends its other 70 to
  // F2 at 80, leaving F2 at -200 + 70 = -130.
  o.proyecto.GetRedAcarreo().RepartirExcedentes();
  const auto& g = o.Grafo();
  EXPECT_EQ(Saldo(g, "D_0"), 0);
  EXPECT_EQ(Saldo(g, "F1_50"), 0);
  EXPECT_EQ(Saldo(g, "F2_80"), -130);
  auto& movimientos = o.d->GetMovimientos();
  ASSERT_EQ(movimientos.size(), 2U);
  const auto& m1 = *movimientos.front();
  const auto& m2 = *movimientos.back();
  EXPECT_EQ(m1.GetOrigen(), "D_0");
  EXPECT_EQ(m1.GetDestino(), "F1_50");
  EXPECT_EQ(m1.GetCantidad(), 30);
  EXPECT_EQ(m1.GetDistancia(), 50);
  // The path runs from the receiver at 50 back to the sender at 0.
  EXPECT_EQ(Camino(m1), "TR@50 TR@50 TR@0 TR@0");
  EXPECT_EQ(m2.GetDestino(), "F2_80");
  EXPECT_EQ(m2.GetCantidad(), 70);
  EXPECT_EQ(m2.GetDistancia(), 80);
  // Movements are executed, so the tasks' current quantities follow the balances.
  EXPECT_TRUE(m1.GetEjecutado());
  EXPECT_TRUE(m2.GetEjecutado());
  EXPECT_EQ(o.d->GetCantidadActual(), 0);
  EXPECT_EQ(o.f1->GetCantidadActual(), 0);
  EXPECT_EQ(o.f2->GetCantidadActual(), -130);
  // A rebuild starts from what is left.
  o.proyecto.RecalcularRed(4, false, false);
  EXPECT_EQ(Saldo(o.Grafo(), "F2_80"), -130);
  EXPECT_EQ(Saldo(o.Grafo(), "D_0"), 0);
}

TEST(RedAcarreoRutas, EmpateALaMismaDistanciaParaElIndiceMenor) {
  ObraRed o;
  auto d = o.Corte("D", o.troncal, 100, 10);
  o.Relleno("FB", o.troncal, 150, 10);
  o.Relleno("FA", o.troncal, 50, 10);
  // Both fills lie 50 from D. FB was placed first, so it wins, and D's 10 leave nothing for FA.
  o.proyecto.RecalcularRed(4, false, false);
  o.proyecto.GetRedAcarreo().RepartirExcedentes();
  ASSERT_EQ(d->GetMovimientos().size(), 1U);
  EXPECT_EQ(d->GetMovimientos().front()->GetDestino(), "FB_150");
  EXPECT_EQ(Saldo(o.Grafo(), "FA_50"), -10);
}

TEST(RedAcarreoRutas, UnDeficitInalcanzable) {
  ObraRed o;
  // E9 has no connection, so no road links it to the trunk.
  auto aislado = std::make_shared<mdt::Eje>("E9", "E9", 0, 100, false);
  o.proyecto.AgregarArea(aislado);
  auto d = o.Corte("D", o.troncal, 0, 10);
  o.Relleno("F", aislado, 40, 25);
  o.proyecto.RecalcularRed(4, false, false);
  auto& red = o.proyecto.GetRedAcarreo();
  red.RepartirExcedentes();
  red.CubrirDeficits();
  EXPECT_TRUE(d->GetMovimientos().empty());
  EXPECT_EQ(Saldo(o.Grafo(), "F_40"), -25);

  // A single route is still returned, with kSinRuta as its distance and the smaller of the 10 to
  // send and the 25 needed. It is not executed, yet the graph balances move by 10, leaving F_40 at
  // -15.
  const auto m = o.proyecto.RutaDesde("D");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GetDistancia(), kSinRuta);
  EXPECT_EQ(Camino(*m), "E9@40 TR@0");
  EXPECT_EQ(m->GetCantidad(), 10);
  EXPECT_FALSE(m->GetEjecutado());
  EXPECT_EQ(Saldo(o.Grafo(), "D_0"), 0);
  EXPECT_EQ(Saldo(o.Grafo(), "F_40"), -15);
  // An unknown task code gives no route, from it or to it.
  EXPECT_FALSE(o.proyecto.RutaDesde("X"));
  EXPECT_FALSE(o.proyecto.RutaEntre("D", "X"));
}

TEST(RedAcarreoRutas, RutaEntreSaleDeLaPrimeraUbicacionDeSuTarea) {
  ObraRed o;
  auto d = o.Corte("D", o.troncal, 0, 10);
  const Ubicacion segunda(d, o.troncal, 500, 500, 10);
  o.Relleno("F", o.troncal, 450, 10);
  o.Relleno("G", o.troncal, 5, 10);
  o.proyecto.RecalcularRed(4, false, false);
  // The route leaves from D's location at 0, so F at 450 is 450 away; G, although nearer, is not
  // involved and keeps its -10.
  const auto m = o.proyecto.RutaEntre("D", "F");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GetOrigen(), "D_0");
  EXPECT_EQ(m->GetDestino(), "F_450");
  EXPECT_EQ(m->GetDistancia(), 450);
  EXPECT_EQ(Saldo(o.Grafo(), "G_5"), -10);
}

TEST(RedAcarreoRutas, CantidadATransferir) {
  RedAcarreo red;
  for (const int saldo : {40, -40, -10}) {
    VerticeRed v;
    v.saldo = saldo;
    AgregarVerticeRed(red.GetGrafo(), v);
  }
  // The quantity is the smaller of the sender's surplus and the receiver's deficit: 40 against 40
  // gives 40, and 40 against 10 gives 10.
  EXPECT_EQ(red.CantidadATransferir(0, 1), 40);
  EXPECT_EQ(red.CantidadATransferir(0, 2), 10);
}

TEST(RedAcarreoRutas, ElCaminoVaDelReceptorAlEmisorPorCaminosYConexiones) {
  for (const bool cubrir : {true, false}) {
    ObraRed o;
    auto eje = std::make_shared<mdt::Eje>("E1", "E1", 0, 1000, false);
    o.proyecto.AgregarArea(eje);
    auto d = o.Corte("D", o.troncal, 0, 10);
    o.Relleno("F", eje, 200, 10);
    o.troncal->AgregarConexion(std::make_shared<mdt::Conexion>(o.troncal, eje, "c", "", 500, 0, 100, true));
    o.proyecto.RecalcularRed(4, false, false);
    auto& red = o.proyecto.GetRedAcarreo();
    // Either pass gives the same movement.
    cubrir ? red.CubrirDeficits() : red.RepartirExcedentes();
    ASSERT_EQ(d->GetMovimientos().size(), 1U) << cubrir;
    const auto& m = *d->GetMovimientos().front();
    EXPECT_EQ(m.GetOrigen(), "D_0");
    // 200 along E1 to the connection at 0, plus its 100, plus 500 along the trunk to D, gives 800.
    EXPECT_EQ(m.GetDistancia(), 800);
    EXPECT_EQ(Camino(m), "E1@200 E1@200 E1@0 TR@500 TR@0 TR@0") << cubrir;
  }
}

TEST(RedAcarreoRutas, NingunMovimientoDePrestamoAVertederoQuedaTrasUnaPasada) {
  ObraRed o;
  auto prestamo =
      o.Ubicar(std::make_shared<mdt::Prestamo>("PR", "", "m3", 50, 50, *o.material, 0, 0), o.troncal, 0, 0);
  o.Ubicar(std::make_shared<mdt::Vertedero>("VT", "", "m3", -50, -50, 0, 0, false), o.troncal, 100, 100);
  o.proyecto.RecalcularRed(4, false, false);
  // The spoil tip is filled from the pit in the graph, yet the pit keeps no movement after the
  // pass.
  o.proyecto.GetRedAcarreo().RepartirExcedentes();
  EXPECT_EQ(Saldo(o.Grafo(), "VT_100"), 0);
  EXPECT_TRUE(std::dynamic_pointer_cast<mdt::Prestamo>(prestamo)->GetMovimientos().empty());
}

TEST(RedAcarreoRutas, ConBalanceCeroSeCubrenPrimeroLosDeficits) {
  // Surpluses first would send D1 to F1; deficits first lets F1 take from the nearer D2.
  ObraRed o;
  auto d1 = o.Corte("D1", o.troncal, 0, 10);
  o.Relleno("F1", o.troncal, 100, 10);
  auto d2 = o.Corte("D2", o.troncal, 150, 10);
  o.Relleno("F2", o.troncal, 1000, 10);
  // 10 - 10 + 10 - 10 makes the balance 0, the case in which deficits are covered first.
  ASSERT_EQ(o.proyecto.CalcularBalance(), 0.0);
  o.proyecto.RecalcularRed(4, false, false);
  o.proyecto.RepartirMovimientos();
  ASSERT_EQ(d2->GetMovimientos().size(), 1U);
  EXPECT_EQ(d2->GetMovimientos().front()->GetDestino(), "F1_100");
  ASSERT_EQ(d1->GetMovimientos().size(), 1U);
  // With F1 taken by D2, which lies 50 from it against D1's 100, D1 is left with F2 as the only
  // open fill.
  EXPECT_EQ(d1->GetMovimientos().front()->GetDestino(), "F2_1000");
}

TEST(RedAcarreoRutas, DosPasosEntreLosMismosNombresSumanSusCantidades) {
  RedAcarreo red;
  auto& g = red.GetGrafo();
  for (const int saldo : {30, -10, -10}) {
    VerticeRed v;
    v.nombre = saldo > 0 ? "D_0" : "F_5";
    v.codigoArea = "TR";
    v.saldo = saldo;
    AgregarVerticeRed(g, v);
  }
  std::unique_ptr<mdt::Movimiento> pendiente;
  std::string origen;
  std::string destino;
  const std::vector<std::size_t> predecesores{0, 0, 0};
  red.CrearMovimiento(pendiente, origen, destino, 0, 1, 5, predecesores);
  // Both steps go from D_0 to vertices named F_5, so the second adds its 10 to the pending
  // movement instead of starting another.
  red.CrearMovimiento(pendiente, origen, destino, 0, 2, 5, predecesores);
  ASSERT_TRUE(pendiente);
  EXPECT_EQ(pendiente->GetCantidad(), 20);
  // Both steps lower the sender's 30 to 10.
  EXPECT_EQ(g[0].saldo, 10);
}

// A trunk across every station an axis holds, then a connection to a fill on another axis: the route
// from the cut at one end is the trunk's 2 147 483 646 m plus the connection. A route longer than an
// int holds is no route (the fill stays unreached, as one with no road to it), never a distance that
// wrapped round to a negative one.
TEST(RedAcarreoRutas, UnaRutaMasLargaQueUnEnteroNoSeAlcanzaYNuncaCambiaDeSigno) {
  constexpr int kExtremo = 1073741823;
  // With a connection of 1, the route reaches 2147483647, the value of kSinRuta itself, so it
  // already counts as no route.
  const struct {
    double conexion;
    int distancia;  // of the route; kSinRuta when it is longer than an int
  } casos[] = {{0.0, 2147483646}, {1.0, kSinRuta}, {1000.0, kSinRuta}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.conexion);
    mdt::Proyecto proyecto("P", "");
    auto troncal = std::make_shared<mdt::Eje>("TR", "TR", -kExtremo, kExtremo, true);
    auto eje = std::make_shared<mdt::Eje>("E1", "E1", 0, 100, false);
    proyecto.AgregarArea(troncal);
    proyecto.AgregarArea(eje);
    troncal->AgregarConexion(
        std::make_shared<mdt::Conexion>(troncal, eje, "c", "", kExtremo, 0, caso.conexion, true));
    auto material = std::make_shared<mdt::Elemento>("M", &proyecto, false);
    auto d = std::make_shared<mdt::TareaConAcarreos>("D", "", "m3", 10, 10, material);
    auto f = std::make_shared<mdt::Tarea>("F", "", "m3", -10, -10);
    proyecto.AgregarTarea(d);
    proyecto.AgregarTarea(f);
    // The cut sits at the trunk's start and the fill at E1's 0, past the connection at the trunk's
    // far end.
    d->SetUbicacion(std::make_shared<Ubicacion>(d, troncal, -kExtremo, -kExtremo, 10));
    f->SetUbicacion(std::make_shared<Ubicacion>(f, eje, 0, 0, -10));
    proyecto.RecalcularRed(4, false, false);
    proyecto.GetRedAcarreo().RepartirExcedentes();
    // An unreached fill leaves the cut without a movement.
    EXPECT_EQ(d->GetMovimientos().size(), caso.distancia == kSinRuta ? 0U : 1U);
    for (const auto& m : d->GetMovimientos()) EXPECT_EQ(m->GetDistancia(), caso.distancia);

    // The network is rebuilt from the current quantities before the route alone is asked for.
    proyecto.RecalcularRed(4, false, false);
    const auto ruta = proyecto.RutaDesde("D");
    ASSERT_TRUE(ruta);
    EXPECT_EQ(ruta->GetDistancia(), caso.distancia);
  }
}

// A balance no int holds (a task's quantity beyond the int range, or not a number) is refused in
// words when the network is built, never with a library's narrowing error; the network is left empty
// and the project's quantities as they were. A connection as long as an int holds is a road.
TEST(RedAcarreoConstruccion, UnSaldoQueNingunEnteroGuardaSeRechazaConPalabras) {
  // 3e9 lies beyond an int's range on either side, and NaN lies in no range.
  const struct {
    double cantidad;
    const char* mensaje;
  } casos[] = {
      {3e9, "Volumen fuera del intervalo que admite la red de acarreo: 3e+09"},
      {-3e9, "Volumen fuera del intervalo que admite la red de acarreo: -3e+09"},
      {std::numeric_limits<double>::quiet_NaN(),
       "Volumen fuera del intervalo que admite la red de acarreo: nan"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.cantidad);
    ObraRed o;
    auto d = o.Corte("D1", o.troncal, 0, 10);
    auto f = o.Ubicar(std::make_shared<mdt::Tarea>("F1", "", "m3", caso.cantidad, caso.cantidad), o.troncal,
                      50, 50);
    try {
      o.proyecto.RecalcularRed(4, false, false);
      ADD_FAILURE() << "not refused";
    } catch (const std::domain_error& e) {
      // Only the start of the message is compared.
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(caso.mensaje).size()), caso.mensaje);
    }
    // The refused build leaves no vertex, and the cut task keeps its 10.
    EXPECT_EQ(boost::num_vertices(o.Grafo()), 0U);
    EXPECT_EQ(d->GetCantidadActual(), 10);
  }
  ObraRed o;
  auto e2 = std::make_shared<mdt::Eje>("E2", "E2", 0, 100, false);
  o.proyecto.AgregarArea(e2);
  auto d = o.Corte("D1", o.troncal, 0, 10);
  o.Relleno("F1", e2, 50, 10);
  o.troncal->AgregarConexion(
      std::make_shared<mdt::Conexion>(o.troncal, e2, "K", "", 10.0, 0.0, 2147483647.0, false));
  o.proyecto.RecalcularRed(4, false, false);
  const auto ruta = o.proyecto.RutaDesde("D1");
  ASSERT_TRUE(ruta);
  EXPECT_EQ(ruta->GetDistancia(), kSinRuta);
}

}  // namespace

// A pass that raises half-way changes nothing: D1 (cut 10 at TR 0) would send 5 to F1 (TR 5) and 5
// to F2 (TR 8), but the search from a second component meets a negative distance. The project keeps
// its quantities and movements, the balances stay, and the pass runs whole once the distance is
// mended.
TEST(RedAcarreoRutas, UnaPasadaQueFallaNoCambiaNada) {
  for (const bool cubrir : {false, true}) {
    SCOPED_TRACE(cubrir);
    ObraRed o;
    auto d1 = o.Corte("D1", o.troncal, 0, 10);
    auto f1 = o.Relleno("F1", o.troncal, 5, 5);
    auto f2 = o.Relleno("F2", o.troncal, 8, 5);
    auto otro = std::make_shared<mdt::Eje>("E2", "E2", 0, 100, false);
    o.proyecto.AgregarArea(otro);
    auto d2 = o.Corte("D2", otro, 0, 4);
    auto f3 = o.Relleno("F3", otro, 50, 4);
    o.proyecto.RecalcularRed(4, false, false);
    auto& red = o.proyecto.GetRedAcarreo();
    auto& g = red.GetGrafo();
    bool cambiada = false;
    // Every edge with both ends on E2 gets -10, which the shortest-path search refuses with
    // boost::negative_edge.
    for (const auto e : boost::make_iterator_range(boost::edges(g))) {
      if (g[boost::source(e, g)].codigoArea == "E2" && g[boost::target(e, g)].codigoArea == "E2") {
        g[e].distancia = -10;
        cambiada = true;
      }
    }
    ASSERT_TRUE(cambiada);
    // Takes a snapshot of every vertex balance, to compare after the failed pass.
    const auto saldosDe = [&g] {
      std::vector<int> saldos;
      for (std::size_t v = 0; v < boost::num_vertices(g); ++v) saldos.push_back(g[v].saldo);
      return saldos;
    };
    const std::vector<int> saldos = saldosDe();
    EXPECT_THROW(cubrir ? red.CubrirDeficits() : red.RepartirExcedentes(), boost::negative_edge);
    EXPECT_EQ(saldosDe(), saldos);
    EXPECT_EQ(d1->GetCantidadActual(), 10);
    EXPECT_EQ(f1->GetCantidadActual(), -5);
    EXPECT_EQ(f2->GetCantidadActual(), -5);
    EXPECT_TRUE(d1->GetMovimientos().empty());
    EXPECT_TRUE(d2->GetMovimientos().empty());
    EXPECT_EQ(d1->GetUbicacion()->GetCantidadActual(), 10);

    // With the distances mended to 10, the whole pass runs: D1's 10 fill F1 and F2 with 5 each,
    // and D2's 4 fill F3.
    for (const auto e : boost::make_iterator_range(boost::edges(g)))
      if (g[e].distancia < 0) g[e].distancia = 10;
    cubrir ? red.CubrirDeficits() : red.RepartirExcedentes();
    EXPECT_EQ(d1->GetCantidadActual(), 0);
    EXPECT_EQ(f1->GetCantidadActual(), 0);
    EXPECT_EQ(f2->GetCantidadActual(), 0);
    EXPECT_EQ(d2->GetCantidadActual(), 0);
    EXPECT_EQ(f3->GetCantidadActual(), 0);
  }
}
