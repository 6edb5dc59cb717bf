// The haul network filled from a text model: fill and cut vertices with their points, connection
// points, the chaining of an axis's points, cuts that interrupt an axis, and lone sites.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "mdt/modelo_texto.h"

namespace {

using VerticeGrafo = GrafoAcarreo::vertex_descriptor;

// Builds an axis tied to modelo from a header and a code; the first test shows that a
// one-character header makes ConstruirRed throw std::out_of_range.
EjeMT EjeRed(ModeloTextoMT& modelo, const std::string& cabecera, const std::string& codigo) {
  EjeMT eje(&modelo);
  eje.SetCabecera(cabecera);
  eje.SetCodigo(codigo);
  return eje;
}

// Builds a connection from station estacionA of the axis coded a to station estacionB of the axis
// coded b, with distancia as its length.
ConexionMT ConexionRed(const std::string& a, double estacionA, const std::string& b, double estacionB,
                       double distancia) {
  ConexionMT conexion;
  conexion.SetCodigo1(a);
  conexion.SetEstacion1(estacionA);
  conexion.SetCodigo2(b);
  conexion.SetEstacion2(estacionB);
  conexion.SetDistancia(distancia);
  return conexion;
}

// Returns the distance of the edge that boost::edge finds from a to b, or -1 when there is none.
// The last test shows a negative connection distance is refused, so -1 is never a real edge.
int DistanciaArista(const GrafoAcarreo& grafo, VerticeGrafo a, VerticeGrafo b) {
  const auto [arista, existe] = boost::edge(a, b, grafo);
  return existe ? grafo[arista].distancia : -1;
}

TEST(RedModeloMT, FillAndCutRowsGiveVerticesAndPoints) {
  ModeloTextoMT modelo;
  EjeMT eje = EjeRed(modelo, "**TR", "TR");
  TerraplenMT relleno;
  relleno.SetNombre("T1");
  relleno.SetVolumen(950.0);
  relleno.SetEstacion(1250.4);
  eje.AnadirTerraplen(relleno);
  MaterialMT material;
  material.SetCodigo("M");
  material.SetCoeficiente(4, 1.0);
  DesmonteMT conCapas;
  conCapas.SetNombre("D1");
  conCapas.SetVolumen(800.0);
  conCapas.SetEstacion(300.0);
  for (double volumen : {700.6, 0.0}) {
    CapaMT capa;
    capa.SetMaterial(material);
    capa.SetVolumen(volumen);
    conCapas.AnadirCapa(capa);
  }
  eje.AnadirDesmonte(conCapas);
  DesmonteMT sinCapas;
  sinCapas.SetNombre("D2");
  sinCapas.SetVolumen(99.5);
  sinCapas.SetEstacion(500.0);
  eje.AnadirDesmonte(sinCapas);
  modelo.AnadirEje(eje);

  GrafoAcarreo grafo;
  // Only this axis is added, with no connections. Vertex 0 is the fill and 1 its point; 2 to 4 are
  // the layered cut, its one layer and its point; 5 and 6 are the cut without layers and its
  // point. The 0.0 layer yields no vertex.
  modelo.GetEjes().front().AgregarARed(grafo);
  // Fill, its point; cut, one layer, point; cut without layers, point.
  ASSERT_EQ(boost::num_vertices(grafo), 7U);
  // A fill is a demand, so its 950 m3 give a balance of -950; its station 1250.4 is held as 1250.
  EXPECT_EQ(grafo[0].saldo, -950);
  EXPECT_EQ(grafo[0].estacion, 1250);
  EXPECT_EQ(grafo[0].estacionInicial, -1);
  EXPECT_FALSE(grafo[0].troncalOSinMarcas);
  EXPECT_EQ(grafo[1].nombre, "TR_1250");
  EXPECT_TRUE(grafo[1].troncalOSinMarcas);
  EXPECT_EQ(grafo[1].codigoArea, "TR");
  EXPECT_EQ(grafo[1].nombreArea, "TR");
  // The point is named from the axis code and the station, and a zero-length edge joins it to its
  // site. For a fill the edge runs from point to fill; for a cut it runs from layer to cut to
  // point.
  EXPECT_EQ(DistanciaArista(grafo, 1, 0), 0);
  // The layered cut's own vertex carries no balance. Its 700.6 m3 sit on the layer vertex, named
  // from the cut and the material code and held as 700.
  EXPECT_EQ(grafo[2].saldo, 0);
  EXPECT_EQ(grafo[3].nombre, "D1_M");
  EXPECT_EQ(grafo[3].saldo, 700);
  EXPECT_EQ(DistanciaArista(grafo, 3, 2), 0);
  EXPECT_EQ(grafo[4].nombre, "TR_300");
  EXPECT_EQ(DistanciaArista(grafo, 2, 4), 0);
  // The cut without layers keeps its 99.5 m3 on its own vertex, held as 100.
  EXPECT_EQ(grafo[5].saldo, 100);

  ModeloTextoMT etiquetaCorta;
  etiquetaCorta.AnadirEje(EjeRed(etiquetaCorta, "*", "X"));
  EXPECT_THROW(etiquetaCorta.ConstruirRed(grafo), std::out_of_range);
}

TEST(RedModeloMT, PointsChainedByStationAndCutsInterruptThem) {
  ModeloTextoMT modelo;
  modelo.AnadirEje(EjeRed(modelo, "**EJE1", "E1"));
  modelo.AnadirEje(EjeRed(modelo, "**TR", "TR"));
  // Each accepted connection adds an E1 point and then a TR point: vertices 0 and 1, then 2 and 3,
  // then 4 and 5. The connection to an unknown axis adds nothing, which gives six vertices.
  modelo.AnadirConexion(ConexionRed("E1", 100.0, "TR", 1250.5, 40.9));
  modelo.AnadirConexion(ConexionRed("E1", 300.0, "TR", 0.0, 10.0));
  modelo.AnadirConexion(ConexionRed("E1", 200.0, "NADA", 0.0, 10.0));  // unknown axis: skipped
  modelo.AnadirConexion(ConexionRed("E1", 200.0, "TR", 10.0, 10.0));

  struct Caso {
    double estacion;
    bool quitada;
  };
  // A cut at 250 falls between points 200 and 300, and a cut at 300 falls on a point. Both remove
  // the 200-300 link in both directions and return true. A cut at 50 lies below every point and
  // returns false. The graph is rebuilt on each pass because a cut changes it.
  for (const Caso& caso : {Caso{250.0, true}, Caso{300.0, true}, Caso{50.0, false}}) {
    GrafoAcarreo grafo;
    modelo.ConstruirRed(grafo);
    ASSERT_EQ(boost::num_vertices(grafo), 6U);
    // The name keeps the text 1250.5, while the int station is 1250 and the 40.9 distance becomes
    // 40.
    EXPECT_EQ(grafo[1].nombre, "TR_1250.5");
    EXPECT_EQ(grafo[1].estacion, 1250);
    EXPECT_EQ(DistanciaArista(grafo, 0, 1), 40);
    // E1's points at 100, 300, 200 (vertices 0, 2, 4) chained 100-200-300 both ways.
    EXPECT_EQ(DistanciaArista(grafo, 0, 4), 100);
    EXPECT_EQ(DistanciaArista(grafo, 4, 0), 100);
    EXPECT_EQ(DistanciaArista(grafo, 4, 2), 100);
    EXPECT_EQ(DistanciaArista(grafo, 0, 2), -1);

    CorteMT corte;
    corte.SetCodigo("E1");
    corte.SetEstacion(caso.estacion);
    EXPECT_EQ(corte.AplicarARed(grafo), caso.quitada) << caso.estacion;
    EXPECT_EQ(DistanciaArista(grafo, 4, 2) == -1 && DistanciaArista(grafo, 2, 4) == -1, caso.quitada);
    EXPECT_EQ(DistanciaArista(grafo, 0, 4), 100);
  }
}

TEST(RedModeloMT, LoneSitesTieToTheAxisOfTheirConnection) {
  ModeloTextoMT modelo;
  modelo.AnadirEje(EjeRed(modelo, "**TR", "TR"));
  EjeMT vertedero = EjeRed(modelo, "**EJE1", "V1");
  TerraplenMT tip;
  tip.SetEsVertedero(true);
  tip.SetNombre("VT1");
  tip.SetVolumen(300.0);
  tip.SetEstacion(0.0);
  vertedero.AnadirTerraplen(tip);
  modelo.AnadirEje(vertedero);
  EjeMT prestamo = EjeRed(modelo, "**EJE2", "P1");
  DesmonteMT pit;
  pit.SetEsPrestamo(true);
  pit.SetNombre("PR1");
  pit.SetEstacion(5.0);
  prestamo.AnadirDesmonte(pit);
  modelo.AnadirEje(prestamo);
  // The tip's axis V1 meets TR at station 800 over 120; the pit's axis P1 has no connection.
  modelo.AnadirConexion(ConexionRed("V1", 0.0, "TR", 800.0, 120.0));

  GrafoAcarreo grafo;
  for (const EjeMT& eje : modelo.GetEjes()) eje.AgregarARed(grafo);
  // The pit's station has no connection: nothing is added for it.
  ASSERT_EQ(boost::num_vertices(grafo), 2U);
  EXPECT_EQ(grafo[0].nombre, "VT1");
  EXPECT_EQ(grafo[0].saldo, -300);
  // The tip takes the code of the axis its connection reaches, TR, not V1.
  EXPECT_EQ(grafo[0].codigoArea, "TR");
  // The point carries the code TR with the tip's own station 0, not 800. The connection's 120
  // joins it to the tip.
  EXPECT_EQ(grafo[1].nombre, "TR_0");
  EXPECT_EQ(grafo[1].nombreArea, "TR");
  EXPECT_EQ(DistanciaArista(grafo, 1, 0), 120);
}

// Points of an axis far apart: the distance between two points is taken without overflow, since the
// stations the network takes are those an axis holds. A station, volume or distance the network
// cannot hold is refused in words, naming it (never a library's narrowing error, never a wrapped
// distance).
TEST(RedModeloMT, FarPointsAreChainedByTheirTrueDistanceAndValuesNoIntHoldsAreRefused) {
  {
    ModeloTextoMT modelo;
    modelo.AnadirEje(EjeRed(modelo, "**TR", "TR"));
    modelo.AnadirEje(EjeRed(modelo, "**EJE1", "E1"));
    // The TR points at -1073741823 and 1073741823 are vertices 1 and 3. Their difference,
    // 2147483646, is one below the largest int, so the edge holds it exactly.
    modelo.AnadirConexion(ConexionRed("E1", 0.0, "TR", -1073741823.0, 10.0));
    modelo.AnadirConexion(ConexionRed("E1", 5.0, "TR", 1073741823.0, 10.0));
    GrafoAcarreo grafo;
    modelo.ConstruirRed(grafo);
    ASSERT_EQ(boost::num_vertices(grafo), 4U);
    EXPECT_EQ(DistanciaArista(grafo, 1, 3), 2147483646);
    EXPECT_EQ(DistanciaArista(grafo, 3, 1), 2147483646);
  }
  struct Caso {
    const char* nombre;
    double estacionTroncal;
    double volumen;
    double distancia;
    const char* mensaje;
  };
  // Each case breaks one value: a trunk station of -2e9, a fill station of 3e9, a fill volume of
  // 3e9, or a connection distance of 3e9 or -10.
  const Caso casos[] = {
      {"trunk point", -2e9, 10.0, 10.0, "Estaci\xF3n fuera del intervalo que admite un eje: -2e+09"},
      {"fill station", 0.0, 10.0, 10.0, "Estaci\xF3n fuera del intervalo que admite un eje: 3e+09"},
      {"fill volume", 0.0, 3e9, 10.0, "Volumen fuera del intervalo que admite la red de acarreo: 3e+09"},
      {"connection", 0.0, 10.0, 3e9, "Distancia fuera del intervalo que admite la red de acarreo: 3e+09"},
      {"negative connection", 0.0, 10.0, -10.0,
       "Distancia fuera del intervalo que admite la red de acarreo: -10"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ModeloTextoMT modelo;
    EjeMT troncal = EjeRed(modelo, "**TR", "TR");
    TerraplenMT relleno;
    relleno.SetNombre("T1");
    relleno.SetVolumen(caso.volumen);
    relleno.SetEstacion(std::string(caso.nombre) == "fill station" ? 3e9 : 100.0);
    troncal.AnadirTerraplen(relleno);
    modelo.AnadirEje(troncal);
    modelo.AnadirEje(EjeRed(modelo, "**EJE1", "E1"));
    modelo.AnadirConexion(ConexionRed("E1", 0.0, "TR", caso.estacionTroncal, caso.distancia));
    GrafoAcarreo grafo;
    // Only std::domain_error is caught. Any other exception escapes and fails the test, and a
    // build that throws nothing reaches ADD_FAILURE.
    try {
      modelo.ConstruirRed(grafo);
      ADD_FAILURE() << "not refused";
    } catch (const std::domain_error& error) {
      // Only the start of the message is compared, so text the error adds after it is allowed.
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(caso.mensaje).size()), caso.mensaje);
    }
  }
}

}  // namespace
