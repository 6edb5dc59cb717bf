// Sites of a project: borrow pits, spoil tips and stockpiles with their area, task, location and
// connection, and connections between existing areas.
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "mdt/area.h"
#include "mdt/conexion.h"
#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/proyecto.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"

namespace {

// Adds a borrow pit of 500 on the given area code and returns the code the project gives it. The
// fixed 20 becomes the station of the pit's connection on the other area, as the pit's second
// station checked below shows.
std::string Prestamo(mdt::Proyecto& p, const std::string& conexion = "Troncal", double canon = 1.0,
                     double distancia = 10.0, const std::string& material = "Tierra") {
  return p.AgregarPrestamo(conexion, 500, "Pozo", canon, 0, material, 20, distancia, false, {});
}

// Yields null when the area is missing or has no connection, so callers can test the result before
// reading it.
std::shared_ptr<mdt::Conexion> PrimeraConexion(mdt::Proyecto& p, const std::string& codigo) {
  const auto area = p.BuscarArea(codigo);
  return area && !area->GetConexiones().empty() ? area->GetConexiones().front() : nullptr;
}

TEST(ProyectoSitios, CodigosPorClaseYCuenta) {
  mdt::Proyecto p;
  EXPECT_EQ(Prestamo(p), "P_1");
  EXPECT_EQ(p.AgregarAcopio("Troncal", 100, "Acopio", 0, 0, 30, 5, false, {}), "A_1");
  EXPECT_EQ(p.AgregarVertedero("Troncal", 500, "Vertedero", 0, 0, 30, 5, true, {7, 8}), "V_1");
  EXPECT_EQ(Prestamo(p), "P_2");
  EXPECT_EQ(p.ContarPrestamos(), 2);
  EXPECT_EQ(p.ContarVertederos(), 1);
  EXPECT_EQ(p.ContarAcopios(), 1);
  // The number counts the tasks, not the codes in use.
  p.QuitarTareaPorCodigo("P_1");
  // With P_1 removed, one pit is left, so the next pit is numbered 2 and takes P_2 again. The P_1
  // area and its connection stay, as the reads below show.
  EXPECT_EQ(Prestamo(p), "P_2");

  const auto vertedero = std::dynamic_pointer_cast<mdt::Vertedero>(p.BuscarTareaDeCodigo("V_1"));
  ASSERT_TRUE(vertedero);
  // A spoil tip's 500 is kept as -500, both in the task's initial and current quantity and in its
  // location.
  EXPECT_EQ(vertedero->GetCantidadInicial(), -500);
  EXPECT_EQ(vertedero->GetCantidadActual(), -500);
  EXPECT_EQ(vertedero->PunteroUbicacion()->GetCantidadActual(), -500);
  const auto area = p.BuscarArea("V_1");
  EXPECT_TRUE(area->EsVertedero());
  EXPECT_FALSE(area->EsPrestamo() || area->EsAcopio() || area->EsTroncal());
  // The {7, 8} passed above becomes the area's position.
  EXPECT_EQ(area->GetPosicion().x, 7);
  // From the other area to the site, at the site's middle station.
  const auto c = PrimeraConexion(p, "V_1");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetAreaOrigen().lock(), p.BuscarArea("Troncal"));
  // 30 is the station passed for the trunk. The code and text are not among the arguments passed
  // above.
  EXPECT_EQ(c->GetPrimeraEstacion(), 30);
  EXPECT_EQ(c->GetSegundaEstacion(), 50);
  EXPECT_EQ(c->GetCodigo(), "conex01");
  EXPECT_EQ(c->GetTexto(), "pruebas");
  EXPECT_TRUE(c->GetIndicador());
  const auto pozo = PrimeraConexion(p, "P_1");
  // For a pit the direction is reversed: the pit is the origin, so its middle station 50 comes
  // first and the trunk's 20 second.
  EXPECT_EQ(pozo->GetAreaDestino().lock(), p.BuscarArea("Troncal"));
  EXPECT_EQ(pozo->GetPrimeraEstacion(), 50);
  EXPECT_EQ(pozo->GetSegundaEstacion(), 20);
}

TEST(ProyectoSitios, MaterialPorDefectoYEstacionesTruncadas) {
  mdt::Proyecto p;
  p.AgregarElemento(mdt::Elemento("Roca", &p, false));
  // Arena is not an element of the project, so the pit falls back to a Tierra material, and that
  // material is not added to the project's elements.
  Prestamo(p, "Troncal", 1.0, 10.0, "Arena");
  EXPECT_EQ(p.GetElementos().size(), 1U);
  const auto pozo = std::dynamic_pointer_cast<mdt::Prestamo>(p.BuscarTareaDeCodigo("P_1"));
  ASSERT_TRUE(pozo && pozo->GetMaterial());
  EXPECT_EQ(pozo->GetMaterial()->GetCodigo(), "Tierra");
  EXPECT_EQ(pozo->GetMaterial()->GetTercerTexto(), "Tierra adecuada");
  EXPECT_EQ(pozo->GetMaterial()->GetNumero(), 43008U);
  // A material the project holds is used as given.
  Prestamo(p, "Troncal", 1.0, 10.0, "Roca");
  const auto segundo = std::dynamic_pointer_cast<mdt::Prestamo>(p.BuscarTareaDeCodigo("P_2"));
  EXPECT_EQ(segundo->GetMaterial()->GetCodigo(), "Roca");

  // The location spans the site area's stations.
  const Ubicacion* u = pozo->PunteroUbicacion();
  EXPECT_EQ(u->GetEstacionInicial(), 0);
  EXPECT_EQ(u->GetEstacionFinal(), 100);
  EXPECT_EQ(u->GetArea().lock(), p.BuscarArea("P_1"));
}

TEST(ProyectoSitios, ElCodigoProyecto) {
  {
    mdt::Proyecto p;
    p.AgregarArea(std::make_shared<mdt::Area>("Proyecto", "A", false, false, false, false));
    Prestamo(p, "Proyecto");
    // An area coded Proyecto is connected like any other area.
    EXPECT_EQ(PrimeraConexion(p, "P_1")->GetAreaDestino().lock()->GetCodigo(), "Proyecto");
  }
  {
    mdt::Proyecto p;
    Prestamo(p, "Proyecto");
    // Without such an area, the code Proyecto stands for the trunk.
    EXPECT_EQ(PrimeraConexion(p, "P_1")->GetAreaDestino().lock()->GetCodigo(), "Troncal");
  }
  for (const char* codigo : {"Proyecto", "Otro"}) {
    mdt::Proyecto p("P", "");  // no trunk axis
    Prestamo(p, codigo);
    ASSERT_TRUE(p.BuscarArea("P_1"));
    // With no trunk, neither code finds an area, yet the site area is still added, without a
    // connection.
    EXPECT_FALSE(PrimeraConexion(p, "P_1")) << codigo;
  }
}

TEST(ProyectoSitios, UnCanonOUnaDistanciaNegativosNoDejanNada) {
  for (const bool canon : {true, false}) {
    mdt::Proyecto p;
    // When canon is true the call sends a canon of -1 with distance 10; when false it sends canon
    // 1 with distance -1.
    EXPECT_THROW(Prestamo(p, "Troncal", canon ? -1.0 : 1.0, canon ? 10.0 : -1.0), std::domain_error);
    EXPECT_THROW(
        p.AgregarVertedero("Troncal", 5, "", canon ? -1.0 : 1.0, 0, 0, canon ? 1.0 : -1.0, false, {}),
        std::domain_error);
    // A refused site leaves nothing behind: only the default trunk area, no task and no connection
    // on the trunk.
    EXPECT_EQ(p.GetAreas().size(), 1U);
    EXPECT_TRUE(p.GetTareas().empty());
    EXPECT_TRUE(p.GetAreas().front()->GetConexiones().empty());
  }
  // A negative distance without another area builds no connection, so it is not refused.
  mdt::Proyecto p;
  EXPECT_EQ(Prestamo(p, "Otro", 1.0, -1.0), "P_1");
}

TEST(ProyectoSitios, AgregarConexionEnElEjeTroncal) {
  mdt::Proyecto p;
  auto eje = std::make_shared<mdt::Eje>("E1", "E1", 200, 800, false);
  p.AgregarArea(eje);
  const auto troncal = p.BuscarEjeTroncal();
  // Stations at E1's ends 200 and 800 and at the trunk's 0 and 100 are accepted; a refused
  // connection returns an empty code.
  EXPECT_EQ(p.AgregarConexion("E1", "Troncal", "c1", "t", 800, 0, 5, true), "c1");
  EXPECT_EQ(p.AgregarConexion("E1", "Troncal", "c2", "t", 200, 100, 5, true), "c2");
  // 199.9 lies before E1's start and 100.5 beyond the trunk's accepted 100, so both are refused,
  // as is the unknown area X.
  EXPECT_EQ(p.AgregarConexion("E1", "Troncal", "c3", "t", 199.9, 0, 5, true), "");
  EXPECT_EQ(p.AgregarConexion("E1", "Troncal", "c4", "t", 300, 100.5, 5, true), "");
  EXPECT_EQ(p.AgregarConexion("E1", "X", "c5", "t", 300, 0, 5, true), "");
  // Each accepted connection is stored on the trunk, the second area named, not on E1.
  EXPECT_EQ(troncal->GetConexiones().size(), 2U);
  EXPECT_TRUE(eje->GetConexiones().empty());
  mdt::Proyecto sinTroncal("P", "");
  sinTroncal.AgregarArea(std::make_shared<mdt::Eje>("E1", "E1", 0, 100, false));
  // Without a trunk the connection is refused, even within E1's stations.
  EXPECT_EQ(sinTroncal.AgregarConexion("E1", "E1", "c", "t", 0, 100, 5, true), "");
}

}  // namespace
