// The project's work on its haul network: exclusions of site connections, re-routing of small cut
// volumes, movements through a connection, failures of the network and its Graphviz file.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/config.hpp>
#include <boost/graph/exception.hpp>
#include <boost/range/iterator_range.hpp>

#include "mdt/conexion.h"
#include "mdt/movimiento.h"
#include "mdt/red_acarreo.h"
#include "mdt/registros_volumen.h"
#include "red_ayudas.h"

namespace {

// A trunk axis with a spoil tip and a stockpile hanging from it.
struct ObraSitios : ObraRed {
  ObraSitios() {
    proyecto.AgregarVertedero("TR", 100, "Vertedero", 0, 0, 500, 10, false, {});
    proyecto.AgregarAcopio("TR", 100, "Acopio", 0, 0, 600, 10, false, {});
  }
  std::shared_ptr<mdt::Conexion> Conexion(const std::string& area) {
    return proyecto.BuscarArea(area)->GetConexiones().front();
  }
};

TEST(ProyectoRed, RecalcularRedExcluyeLasConexionesSoloMientrasReconstruye) {
  ObraSitios o;
  o.Conexion("V_1")->SetIndicadorProcesada(true);
  o.Conexion("A_1")->SetIndicadorProcesada(true);
  o.proyecto.RecalcularRed(5, true, false);
  EXPECT_EQ(o.proyecto.GetModo(), 5);
  EXPECT_FALSE(o.Conexion("V_1")->EstaProcesada());
  EXPECT_TRUE(o.Conexion("A_1")->EstaProcesada());
  // The tip's location vertex keeps only its junction: its connection was left out.
  const auto& g = o.Grafo();
  EXPECT_EQ(boost::out_degree(static_cast<std::size_t>(Vertice(g, "V_1_50")), g), 1U);
  o.proyecto.RecalcularRed(4, false, false);
  EXPECT_EQ(boost::out_degree(static_cast<std::size_t>(Vertice(o.Grafo(), "V_1_50")), o.Grafo()), 2U);

  o.proyecto.MarcarConexionesAVertederos();
  EXPECT_TRUE(o.Conexion("V_1")->EstaProcesada());
  o.proyecto.ActivarConexionesAAcopio();
  EXPECT_FALSE(o.Conexion("A_1")->EstaProcesada());
  EXPECT_TRUE(o.Conexion("V_1")->EstaProcesada());
  o.proyecto.ActivarConexionesAVertedero();
  EXPECT_FALSE(o.Conexion("V_1")->EstaProcesada());
}

TEST(ProyectoRed, SitiosConectadosYConexionesEnUso) {
  mdt::Proyecto p;
  p.AgregarArea(std::make_shared<mdt::Eje>("E1", "E1", 0, 100, false));
  p.AgregarPrestamo("E1", 100, "Pozo", 1, 0, "Tierra", 20, 10, false, {});
  p.AgregarVertedero("E1", 100, "Vertedero", 1, 0, 20, 10, false, {});
  p.AgregarAcopio("Troncal", 100, "Acopio", 1, 0, 20, 10, false, {});
  EXPECT_TRUE(p.HayPrestamoConectadoA("E1"));
  EXPECT_FALSE(p.HayPrestamoConectadoA("P_1"));
  EXPECT_TRUE(p.HayVertederoConectadoDesde("E1"));
  EXPECT_FALSE(p.HayVertederoConectadoDesde("Troncal"));

  // A movement through the pit's connection counts only once it has a route.
  const auto conexion = p.BuscarArea("P_1")->GetConexiones().front();
  auto pozo = std::dynamic_pointer_cast<mdt::Prestamo>(p.BuscarTareaDeCodigo("P_1"));
  mdt::Movimiento m("P_1_50", "X_0", &p);
  m.AgregarNodo(mdt::Nodo("P_1", 50));
  m.AgregarNodo(mdt::Nodo("E1", 20));
  m.SetDistancia(40000);
  pozo->AgregarMovimiento(m);
  EXPECT_FALSE(p.ConexionEnUso(conexion));
  p.AjustarDistanciaMovimientos(conexion, 5);
  EXPECT_EQ(pozo->GetMovimientos().front()->GetDistancia(), 40000);
  pozo->GetMovimientos().front()->SetDistancia(300);
  EXPECT_TRUE(p.ConexionEnUso(conexion));
  p.AjustarDistanciaMovimientos(conexion, -50);
  EXPECT_EQ(pozo->GetMovimientos().front()->GetDistancia(), 250);
  // Beyond the int range the distance is held at its greatest value, never wrapped to a negative one.
  p.AjustarDistanciaMovimientos(conexion, std::numeric_limits<int>::max());
  EXPECT_EQ(pozo->GetMovimientos().front()->GetDistancia(), std::numeric_limits<int>::max());
  pozo->GetMovimientos().front()->SetDistancia(250);
  p.EliminarMovimientosPorConexion(nullptr);
  EXPECT_EQ(pozo->GetMovimientos().size(), 1U);
  p.EliminarMovimientosPorConexion(conexion);
  EXPECT_TRUE(pozo->GetMovimientos().empty());
}

// An axis "TR" with one cut volume "D1" whose task D1_TR holds `cantidad` of a material whose
// mode-4 factor is `factor`; a fill or a spoil tip takes it.
struct DesmonteMenor : ObraRed {
  std::shared_ptr<mdt::TareaConAcarreos> corte;
  DesmonteMenor(double cantidad, double factor, bool aVertedero) {
    material->SetFactor2(factor);
    corte = Corte("D1_TR", troncal, 0, cantidad);
    troncal->GetDesmontes().push_back(
        std::make_shared<mdt::Desmonte>(std::vector<std::shared_ptr<mdt::Capa>>{}, cantidad, 0, 0, 0, "D1",
                                        troncal.get(), std::vector<std::string>{}));
    if (aVertedero)
      proyecto.AgregarVertedero("TR", 100, "Vertedero", 0, 0, 300, 10, false, {});
    else
      Relleno("T1", troncal, 200, 100);
  }
};

TEST(ProyectoRed, AcarrearDesmontesMenores) {
  {
    DesmonteMenor o(40, 1.0, false);
    o.proyecto.SetValorGeneral4(0);
    o.proyecto.AcarrearDesmontesMenores(6, false, false);
    EXPECT_EQ(o.proyecto.GetModo(), 4);
    EXPECT_TRUE(o.corte->GetMovimientos().empty());
    o.proyecto.SetValorGeneral4(40);  // equal to the volume: not small
    o.proyecto.AcarrearDesmontesMenores(6, false, false);
    EXPECT_TRUE(o.corte->GetMovimientos().empty());
    o.proyecto.SetValorGeneral4(50);
    o.proyecto.AcarrearDesmontesMenores(11, false, false);
    EXPECT_EQ(o.proyecto.GetModo(), 11);
    ASSERT_EQ(o.corte->GetMovimientos().size(), 1U);
    EXPECT_EQ(o.corte->GetMovimientos().front()->GetCantidad(), 40);
    EXPECT_EQ(o.corte->GetCantidadActual(), 0);
  }
  // Movements that cannot lower what is left end the work on the task: a balance of 16 out of 41
  // at factor 0.4, and 20 out of 40 at 0.5 that a spoil tip takes at factor 1.0.
  const struct {
    double cantidad, factor;
    bool aVertedero;
    double movido, resto;
  } casos[] = {{41, 0.4, false, 16, 1}, {40, 0.5, true, 20, 20}};
  for (const auto& caso : casos) {
    DesmonteMenor o(caso.cantidad, caso.factor, caso.aVertedero);
    o.proyecto.SetValorGeneral4(50);
    o.proyecto.AcarrearDesmontesMenores(4, false, false);
    ASSERT_FALSE(o.corte->GetMovimientos().empty()) << caso.factor;
    EXPECT_EQ(o.corte->GetMovimientos().front()->GetCantidad(), caso.movido);
    EXPECT_EQ(o.corte->GetCantidadActual(), caso.resto);
  }
}

TEST(ProyectoRed, UnaDistanciaNegativaHaceFallarLaRuta) {
  for (const bool completa : {false, true}) {
    ObraRed o;
    auto eje = std::make_shared<mdt::Eje>("E1", "E1", 0, 1000, false);
    o.proyecto.AgregarArea(eje);
    auto d = o.Corte("D", o.troncal, 0, 10);
    o.Relleno("F", o.troncal, 5, 10);
    o.Relleno("G", eje, 100, 10);
    auto c = std::make_shared<mdt::Conexion>(o.troncal, eje, "c", "", 2000, 0, 10, true);
    o.troncal->AgregarConexion(c);
    // The connection refuses a negative distance; the graph takes one by hand.
    EXPECT_THROW(c->SetDistancia(-10), std::domain_error);
    o.proyecto.RecalcularRed(4, false, false);
    auto& g = o.proyecto.GetRedAcarreo().GetGrafo();
    for (const auto e : boost::make_iterator_range(boost::edges(g)))
      if (g[boost::source(e, g)].codigoArea == "E1" || g[boost::target(e, g)].codigoArea == "E1")
        g[e].distancia = -10;
    o.proyecto.GetRedAcarreo().SetBusquedaCompleta(completa);
    EXPECT_THROW(o.proyecto.GetRedAcarreo().RepartirExcedentes(), boost::negative_edge);
    EXPECT_THROW(o.proyecto.RutaDesde("D"), boost::negative_edge);
    EXPECT_TRUE(d->GetMovimientos().empty());
  }
}

TEST(ProyectoRed, UnaUbicacionSinAreaDejaLaRedVacia) {
  ObraRed o;
  o.Relleno("F", o.troncal, 5, 10);
  o.proyecto.RecalcularRed(4, false, false);
  ASSERT_GT(boost::num_vertices(o.Grafo()), 0U);
  auto perdida = std::make_shared<mdt::Area>("X", "X", false, false, false, false);
  auto t = o.Relleno("G", perdida, 10, 10);
  o.troncal->AgregarUbicacion(perdida->GetUbicaciones().front());
  perdida.reset();
  EXPECT_THROW(o.proyecto.RecalcularRed(4, false, false), std::bad_weak_ptr);
  EXPECT_EQ(boost::num_vertices(o.Grafo()), 0U);
  EXPECT_EQ(boost::num_edges(o.Grafo()), 0U);
}

std::string LeerDot(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(ProyectoRed, FicheroGraphviz) {
  mdt::Proyecto p("P", "");
  auto& g = p.GetRedAcarreo().GetGrafo();
  for (const char* nombre : {"D\xE1-1_0", "E1.3_TR_150", "1A_5", "q\"x\\y_0", "V\xE1-2_7"}) {
    VerticeRed v;
    v.nombre = nombre;
    AgregarVerticeRed(g, v);
  }
  boost::add_edge(0, 1, AristaRed{{}, 150}, g);
  boost::add_edge(1, 0, AristaRed{{}, 150}, g);
  boost::add_edge(1, 2, AristaRed{{}, 0}, g);
  boost::add_edge(3, 4, AristaRed{{}, 7}, g);
  boost::add_edge(4, 3, AristaRed{{}, 7}, g);
  const auto carpeta = std::filesystem::path(KALVIO_BINARY_DIR) / "mdt_red_dot";
  std::filesystem::remove_all(carpeta);
  std::filesystem::create_directories(carpeta / "ocupado");
  const std::string ruta = (carpeta / "red.dot").string();
  p.EscribirRedDot(ruta);
  EXPECT_EQ(LeerDot(ruta), LeerDot(KALVIO_SOURCE_DIR "/tests/mdt/golden/red_acarreo.dot"));
  EXPECT_EQ(g[0].nombre, "D\xE1-1_0");
  EXPECT_EQ(g[4].nombre, "V\xE1-2_7");

  // A path that cannot take the file: the error names it and nothing is left behind.
  for (const auto& malo : {carpeta / "ocupado", carpeta / "falta" / "red.dot"}) {
    try {
      p.EscribirRedDot(malo.string());
      ADD_FAILURE() << malo;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(malo.string()), std::string::npos);
    }
  }
  std::vector<std::string> ficheros;
  for (const auto& f : std::filesystem::directory_iterator(carpeta)) ficheros.push_back(f.path().filename());
  std::sort(ficheros.begin(), ficheros.end());
  EXPECT_EQ(ficheros, (std::vector<std::string>{"ocupado", "red.dot"}));
}

}  // namespace
