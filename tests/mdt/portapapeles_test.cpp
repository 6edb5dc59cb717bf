// The clipboard: the records the copy makes of pits, spoil tips, stockpiles, connections and
// unmarked axes, their trip through a real file, and the paste of what needs no site adders.
#include "mdt/portapapeles.h"

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "mdt/archivo_proyecto.h"
#include "tests/mdt/proyecto_ejemplo.h"
#include "tests/support/directorio_temporal.h"

namespace {

std::string Leer(const std::string& ruta) {
  const auto bytes = LeerFichero(ruta);
  return {bytes.begin(), bytes.end()};
}

void EsperarArea(const PortapapelesArea& a, const std::string& codigo, const std::string& nombre, double v1,
                 double v2, const std::string& t4, double v3, double v4, std::vector<bool> indicadores,
                 Point posicion) {
  SCOPED_TRACE(codigo + " " + nombre);
  EXPECT_EQ(a.GetCodigo(), codigo);
  EXPECT_EQ(a.GetNombre(), nombre);
  EXPECT_EQ(a.GetValor1(), v1);
  EXPECT_EQ(a.GetValor2(), v2);
  EXPECT_EQ(a.GetTexto4(), t4);
  EXPECT_EQ(a.GetValor3(), v3);
  EXPECT_EQ(a.GetValor4(), v4);
  EXPECT_EQ((std::vector<bool>{a.GetIndicador1(), a.GetIndicador2(), a.GetIndicador3(), a.GetIndicador4()}),
            indicadores);
  EXPECT_EQ(a.GetPosicion(), posicion);
}

TEST(PortapapelesTest, CopyRecordsSitesConnectionsAndUnmarkedAxesThroughAFile) {
  DirectorioTemporal dir;
  mdt::Proyecto p;
  LlenarProyectoEjemplo(p);
  // A pit whose area has no connection is copied without the other end.
  auto suelto = std::make_shared<mdt::Area>("PR2", "PR2", false, true, false, false);
  p.AgregarArea(suelto);
  auto sinConexion =
      std::make_shared<mdt::Prestamo>("P_2", "Suelto", "m3", 10.0, 10.0, mdt::Elemento(), 3.0, 0.0);
  p.AgregarTarea(sinConexion);
  sinConexion->SetUbicacion(std::make_shared<Ubicacion>(sinConexion, suelto, 0, 10, 10.0));

  CopiarAlPortapapeles(p, "portapapeles.bin");
  const PortapapelesProyecto leido = LeerPortapapeles("portapapeles.bin");
  const auto& areas = leido.GetAreas();
  ASSERT_EQ(areas.size(), 6U);  // pit, tip, stockpile, loose pit, tunnel, secondary axis
  EsperarArea(areas[0], "Troncal", "Prestamo", 500.0, 1.25, "M1", 130.0, 220.0, {true, false, false, true},
              Point{100.0, 1.0});
  EXPECT_EQ(areas[0].GetTexto3(), "Prestamo 1");
  EsperarArea(areas[1], "Troncal", "Vertedero", 300.0, 0.5, "", 205.0, 320.0, {false, true, false, true},
              Point{200.0, 1.0});
  EsperarArea(areas[2], "Troncal", "Acopio", 50.0, 0.0, "", 305.0, 420.0, {false, false, true, true},
              Point{300.0, 1.0});
  EsperarArea(areas[3], "", "Prestamo", 10.0, 0.0, "", 0.0, 0.0, {true, false, false, false}, Point{});
  EsperarArea(areas[4], "TU1", "", 0.0, 0.0, "", 0.0, 0.0, {false, false, false, false}, Point{});
  EsperarArea(areas[5], "E2", "", 0.0, 0.0, "", 0.0, 0.0, {false, false, false, true}, Point{3.0, 4.0});

  // Connections area by area; the one to the area that is gone is left out; only unmarked ends
  // carry their moved flag and position.
  const auto& conexiones = leido.GetConexiones();
  ASSERT_EQ(conexiones.size(), 4U);
  EXPECT_EQ(conexiones[0].GetCodigo(), "KT");
  EXPECT_EQ(conexiones[0].GetTexto2(), "ramal");
  EXPECT_EQ(conexiones[0].GetTexto3(), "Troncal");
  EXPECT_EQ(conexiones[0].GetTexto4(), "E2");
  EXPECT_EQ(conexiones[0].GetValor1(), 40.0);
  EXPECT_EQ(conexiones[0].GetValor3(), 10.0);
  EXPECT_FALSE(conexiones[0].GetOrigenModificada());
  EXPECT_EQ(conexiones[0].GetPosicionOrigen(), Point{});
  EXPECT_TRUE(conexiones[0].GetDestinoModificada());
  EXPECT_EQ(conexiones[0].GetPosicionDestino(), (Point{3.0, 4.0}));
  EXPECT_EQ(conexiones[1].GetCodigo(), "KPR1");
  EXPECT_EQ(conexiones[1].GetTexto3(), "PR1");
  EXPECT_FALSE(conexiones[1].GetOrigenModificada());
  EXPECT_EQ(conexiones[1].GetPosicionOrigen(), Point{});
  for (const auto& c : conexiones) EXPECT_FALSE(c.GetIndicador1());

  // The file: the root's preamble, then the area records' vector (preamble, count 6, item version
  // 0 of records held by value); no class name.
  const std::string bytes = Leer("portapapeles.bin");
  EXPECT_EQ(bytes.substr(0, 9), std::string("\x01\0\0\0\0\0\0\0\0", 9));
  std::uint32_t cuenta = 0;
  std::uint32_t version = 1;
  std::memcpy(&cuenta, bytes.data() + 14, 4);
  std::memcpy(&version, bytes.data() + 18, 4);
  EXPECT_EQ(cuenta, 6U);
  EXPECT_EQ(version, 0U);
  EXPECT_EQ(bytes.find("Portapapeles"), std::string::npos);
}

TEST(PortapapelesTest, PasteMovesUnmarkedAxesAndRefusesWhatNeedsTheSiteAdders) {
  DirectorioTemporal dir;
  mdt::Proyecto fuente("Fuente", "");
  auto eje = std::make_shared<mdt::Eje>("E2", "Ramal", 0.0, 80.0, false);
  eje->SetPosicion(3.0, 4.0);
  fuente.AgregarArea(eje);
  CopiarAlPortapapeles(fuente, "ejes.bin");
  CopiarAlPortapapeles(mdt::Proyecto("Vacio", ""), "vacio.bin");
  mdt::Proyecto sitios;
  LlenarProyectoEjemplo(sitios);
  CopiarAlPortapapeles(sitios, "sitios.bin");

  mdt::Proyecto destino;
  destino.AgregarArea(std::make_shared<mdt::Eje>("E2", "Otro", 0.0, 10.0, false));
  const std::string antes = GuardarProyectoEnBytes(destino, true);
  PegarDelPortapapeles(destino, "vacio.bin");
  EXPECT_TRUE(GuardarProyectoEnBytes(destino, true) == antes);
  EXPECT_THROW(PegarDelPortapapeles(destino, "sitios.bin"), std::logic_error);
  EXPECT_TRUE(GuardarProyectoEnBytes(destino, true) == antes);
  const std::string sitiosBytes = Leer("sitios.bin");
  EscribirFichero("corto.bin", std::vector<unsigned char>(sitiosBytes.begin(), sitiosBytes.begin() + 40));
  EXPECT_THROW(PegarDelPortapapeles(destino, "corto.bin"), boost::archive::archive_exception);
  EXPECT_THROW(PegarDelPortapapeles(destino, "no_existe.bin"), boost::archive::archive_exception);
  EXPECT_TRUE(GuardarProyectoEnBytes(destino, true) == antes);

  PegarDelPortapapeles(destino, "ejes.bin");
  EXPECT_EQ(destino.BuscarArea("E2")->GetPosicion(), (Point{3.0, 4.0}));
  EXPECT_TRUE(destino.BuscarArea("E2")->EstaModificada());
  EXPECT_EQ(destino.BuscarArea("Troncal")->GetPosicion(), Point{});
}

}  // namespace
