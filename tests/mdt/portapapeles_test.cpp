// The clipboard: the records the copy makes of pits, spoil tips, stockpiles, connections and
// unmarked axes, their trip through a real file, and the paste, undone whole when it fails.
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

// Reads the file's bytes into a string, so the checks below can take byte ranges with substr, read
// fields at fixed offsets and search for text with find.
std::string Leer(const std::string& ruta) {
  const auto bytes = LeerFichero(ruta);
  return {bytes.begin(), bytes.end()};
}

// Checks every field of one area record against the expected values. The four indicators are
// compared as a single vector, so a mismatch reports all four at once.
void EsperarArea(const PortapapelesArea& a, const std::string& codigo, const std::string& nombre, double v1,
                 double v2, const std::string& t4, double v3, double v4, std::vector<bool> indicadores,
                 Point posicion) {
  // Failures are tagged with the record's code and name, which tells apart the several records
  // that share the code Troncal.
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

// The project is written to a real file and read back, so every check on the records covers both
// the copy and the trip through the archive.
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
  // The location ties the loose pit to area PR2, which has no connection. Its record should
  // therefore carry no trunk-axis code and no stations.
  sinConexion->SetUbicacion(std::make_shared<Ubicacion>(sinConexion, suelto, 0, 10, 10.0));

  // The copy and the read use the same file name inside the temporary directory, which the
  // directory object removes when the test ends.
  CopiarAlPortapapeles(p, "portapapeles.bin");
  const PortapapelesProyecto leido = LeerPortapapeles("portapapeles.bin");
  const auto& areas = leido.GetAreas();
  ASSERT_EQ(areas.size(), 6U);  // pit, tip, stockpile, loose pit, tunnel, secondary axis
  // Each site record sets exactly one of the first three indicators: pit, tip and stockpile in
  // turn. The fourth indicator is set on the three sites and on the secondary axis.
  EsperarArea(areas[0], "Troncal", "Prestamo", 500.0, 1.25, "M1", 130.0, 220.0, {true, false, false, true},
              Point{100.0, 1.0});
  EXPECT_EQ(areas[0].GetTexto3(), "Prestamo 1");
  EsperarArea(areas[1], "Troncal", "Vertedero", 300.0, 0.5, "", 205.0, 320.0, {false, true, false, true},
              Point{200.0, 1.0});
  EsperarArea(areas[2], "Troncal", "Acopio", 50.0, 0.0, "", 305.0, 420.0, {false, false, true, true},
              Point{300.0, 1.0});
  // The loose pit's record keeps only its name, its quantity of 10 and its pit indicator. The
  // code, stations and position stay empty or zero.
  EsperarArea(areas[3], "", "Prestamo", 10.0, 0.0, "", 0.0, 0.0, {true, false, false, false}, Point{});
  // The tunnel record carries only its code. The secondary axis record also carries its fourth
  // indicator and its position (3, 4).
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
  // The trunk axis is the marked origin, so its end carries no moved flag and a default position.
  // The unmarked E2 end carries both its flag and its position.
  EXPECT_FALSE(conexiones[0].GetOrigenModificada());
  EXPECT_EQ(conexiones[0].GetPosicionOrigen(), Point{});
  EXPECT_TRUE(conexiones[0].GetDestinoModificada());
  EXPECT_EQ(conexiones[0].GetPosicionDestino(), (Point{3.0, 4.0}));
  EXPECT_EQ(conexiones[1].GetCodigo(), "KPR1");
  EXPECT_EQ(conexiones[1].GetTexto3(), "PR1");
  EXPECT_FALSE(conexiones[1].GetOrigenModificada());
  EXPECT_EQ(conexiones[1].GetPosicionOrigen(), Point{});
  // The first indicator is false on every record read back, not only on the two connections
  // checked in detail.
  for (const auto& c : conexiones) EXPECT_FALSE(c.GetIndicador1());

  // The file: the root's preamble, then the area records' vector (preamble, count 6, item version
  // 0 of records held by value); no class name.
  const std::string bytes = Leer("portapapeles.bin");
  EXPECT_EQ(bytes.substr(0, 9), std::string("\x01\0\0\0\0\0\0\0\0", 9));
  std::uint32_t cuenta = 0;
  // The version starts at 1, so a read that failed to overwrite it could not pass the check for 0.
  std::uint32_t version = 1;
  // The copies go through memcpy into fixed-width integers, which avoids unaligned reads. The
  // values are read in the host's byte order.
  std::memcpy(&cuenta, bytes.data() + 14, 4);
  std::memcpy(&version, bytes.data() + 18, 4);
  EXPECT_EQ(cuenta, 6U);
  EXPECT_EQ(version, 0U);
  EXPECT_EQ(bytes.find("Portapapeles"), std::string::npos);
}

TEST(PortapapelesTest, PasteMovesUnmarkedAxesAndLeavesTheProjectAsItWasOnBadFiles) {
  DirectorioTemporal dir;
  mdt::Proyecto fuente("Fuente", "");
  auto eje = std::make_shared<mdt::Eje>("E2", "Ramal", 0.0, 80.0, false);
  eje->SetPosicion(3.0, 4.0);
  fuente.AgregarArea(eje);
  CopiarAlPortapapeles(fuente, "ejes.bin");
  // An empty project gives a file whose paste must leave the target byte for byte as it was.
  CopiarAlPortapapeles(mdt::Proyecto("Vacio", ""), "vacio.bin");
  mdt::Proyecto sitios;
  LlenarProyectoEjemplo(sitios);
  CopiarAlPortapapeles(sitios, "sitios.bin");

  mdt::Proyecto destino;
  destino.AgregarArea(std::make_shared<mdt::Eje>("E2", "Otro", 0.0, 10.0, false));
  // The project is saved to bytes before any paste, as a snapshot to compare with after each paste
  // that must change nothing.
  const std::string antes = GuardarProyectoEnBytes(destino, true);
  PegarDelPortapapeles(destino, "vacio.bin");
  EXPECT_TRUE(GuardarProyectoEnBytes(destino, true) == antes);
  const std::string sitiosBytes = Leer("sitios.bin");
  // Only the first 40 bytes of a valid file are kept. This gives a truncated archive whose read
  // throws the archive's own exception type.
  EscribirFichero("corto.bin", std::vector<unsigned char>(sitiosBytes.begin(), sitiosBytes.begin() + 40));
  EXPECT_THROW(PegarDelPortapapeles(destino, "corto.bin"), boost::archive::archive_exception);
  // A missing file throws the same exception type as a truncated one. The project is compared
  // right after to show that neither failure changed it.
  EXPECT_THROW(PegarDelPortapapeles(destino, "no_existe.bin"), boost::archive::archive_exception);
  EXPECT_TRUE(GuardarProyectoEnBytes(destino, true) == antes);

  // The target already has an E2. The pasted record moves that area to the copied position and
  // marks it modified, rather than adding a second E2.
  PegarDelPortapapeles(destino, "ejes.bin");
  EXPECT_EQ(destino.BuscarArea("E2")->GetPosicion(), (Point{3.0, 4.0}));
  EXPECT_TRUE(destino.BuscarArea("E2")->EstaModificada());
  // The trunk axis keeps its default position; only the unmarked axis is moved.
  EXPECT_EQ(destino.BuscarArea("Troncal")->GetPosicion(), Point{});
}

// Returns the first connection of the area with this code. It returns null when the area is
// missing or has no connections, so tests can ASSERT on it instead of dereferencing blindly.
std::shared_ptr<mdt::Conexion> ConexionPegada(const mdt::Proyecto& p, const std::string& codigo) {
  const auto area = p.BuscarArea(codigo);
  return area && !area->GetConexiones().empty() ? area->GetConexiones().front() : nullptr;
}

// A pit of canon 7 on a material of the source, a tip and a stockpile, all tied to the trunk axis,
// and a connection of the trunk axis to an unmarked axis; a cut task, which is not copied.
void LlenarFuente(mdt::Proyecto& p) {
  p.GetElementos().push_back(std::make_shared<mdt::Elemento>("AR", "Arcilla", "m3", 1, 7, &p));
  // The pasted pit later looks for a material with this name in the target project.
  p.GetElementos().back()->SetNombre("Arcilla");
  EXPECT_EQ(p.AgregarPrestamo("Troncal", 500.0, "Pozo", 7.0, 1.25, "Arcilla", 30.0, 120.0, true, {5.0, 6.0}),
            "P_1");
  // The tip is added with 300; its task stores the quantity negated, as the check after the copy
  // shows.
  EXPECT_EQ(p.AgregarVertedero("Troncal", 300.0, "Escombrera", 2.0, 0.5, 60.0, 220.0, false, {}), "V_1");
  EXPECT_EQ(p.AgregarAcopio("Troncal", 40.0, "Acopio", 0.0, 0.0, 70.0, 320.0, false, {}), "A_1");
  auto ramal = std::make_shared<mdt::Eje>("E2", "Ramal", 0.0, 80.0, false);
  ramal->SetPosicion(3.0, 4.0);
  p.AgregarArea(ramal);
  EXPECT_EQ(p.AgregarConexion("Troncal", "E2", "KT", "ramal", 40.0, 10.0, 15.0, false), "KT");
  // The cut task is not a site, so the copy leaves it out. The target in the paste test ends with
  // only the three site tasks.
  p.AgregarTarea(std::make_shared<mdt::Tarea>("D1", "Desmonte", "m3", 80.0, 80.0));
}

TEST(PortapapelesTest, PasteRebuildsSitesAndConnectionsThroughTheAdders) {
  DirectorioTemporal dir;
  mdt::Proyecto fuente;
  LlenarFuente(fuente);
  const auto vertederoFuente = std::dynamic_pointer_cast<mdt::Vertedero>(fuente.BuscarTareaDeCodigo("V_1"));
  ASSERT_TRUE(vertederoFuente);
  // The task holds -300 while its clipboard record carries 300, so the copy turns the sign around
  // and the paste turns it back.
  EXPECT_EQ(vertederoFuente->GetCantidadInicial(), -300.0);
  CopiarAlPortapapeles(fuente, "sitios.bin");
  const PortapapelesProyecto leido = LeerPortapapeles("sitios.bin");
  // Three sites and the unmarked axis (not the trunk axis, not the cut task); the tip carries q.
  ASSERT_EQ(leido.GetAreas().size(), 4U);
  EXPECT_EQ(leido.GetAreas()[1].GetValor1(), 300.0);
  EXPECT_EQ(leido.GetAreas()[3].GetCodigo(), "E2");
  ASSERT_EQ(leido.GetConexiones().size(), 4U);  // the three sites' and the trunk axis's

  struct Caso {
    const char* nombre;
    bool conMaterial;  // the target holds a material named as the source pit's
    bool conRamal;     // the target holds an area E2 for the trunk axis's connection
    const char* codigoMaterial;
  };
  for (const Caso& caso : {Caso{"material of the target", true, true, "X9"},
                           Caso{"default material, no branch", false, false, "Tierra"}}) {
    SCOPED_TRACE(caso.nombre);
    mdt::Proyecto destino;
    if (caso.conMaterial) {
      // The target's material has a different code, X9, but the name Arcilla, so the pasted pit
      // binds to it by name. Without it, the pit falls back to the material with code Tierra.
      destino.GetElementos().push_back(std::make_shared<mdt::Elemento>("X9", "", "m3", 1, 7, &destino));
      destino.GetElementos().back()->SetNombre("Arcilla");
    }
    if (caso.conRamal) destino.AgregarArea(std::make_shared<mdt::Eje>("E2", "Otro", 0.0, 50.0, false));
    PegarDelPortapapeles(destino, "sitios.bin");

    const auto pozo = std::dynamic_pointer_cast<mdt::Prestamo>(destino.BuscarTareaDeCodigo("P_1"));
    ASSERT_TRUE(pozo);
    EXPECT_EQ(pozo->GetCantidadInicial(), 500.0);
    EXPECT_EQ(pozo->GetDescripcion(), "Pozo");
    EXPECT_EQ(pozo->GetCanon(), 1.0);
    EXPECT_EQ(pozo->GetValorAdicional(), 1.25);
    ASSERT_TRUE(pozo->GetMaterial());
    EXPECT_EQ(pozo->GetMaterial()->GetCodigo(), caso.codigoMaterial);
    const auto conexion = ConexionPegada(destino, "P_1");
    ASSERT_TRUE(conexion);
    // The pasted pit's connection goes to the target's trunk axis, with the second station 30 and
    // the distance 120 that the source adder was given.
    EXPECT_EQ(conexion->GetAreaDestino().lock(), destino.BuscarArea("Troncal"));
    EXPECT_EQ(conexion->GetSegundaEstacion(), 30.0);
    EXPECT_EQ(conexion->GetDistancia(), 120.0);
    EXPECT_EQ(destino.BuscarArea("P_1")->GetPosicion(), (Point{5.0, 6.0}));

    const auto vertedero = std::dynamic_pointer_cast<mdt::Vertedero>(destino.BuscarTareaDeCodigo("V_1"));
    ASSERT_TRUE(vertedero);
    EXPECT_EQ(vertedero->GetCantidadInicial(), -300.0);
    EXPECT_EQ(vertedero->GetCanon(), 1.0);
    EXPECT_EQ(ConexionPegada(destino, "V_1")->GetPrimeraEstacion(), 60.0);
    const auto acopio = std::dynamic_pointer_cast<mdt::Vertedero>(destino.BuscarTareaDeCodigo("A_1"));
    ASSERT_TRUE(acopio);
    EXPECT_TRUE(acopio->EsAcopio());
    // The stockpile is pasted as a tip task marked as a stockpile, with its quantity of 40 stored
    // negated.
    EXPECT_EQ(acopio->GetCantidadInicial(), -40.0);
    // Only the three sites become tasks; the cut task was never in the clipboard.
    EXPECT_EQ(destino.GetTareas().size(), 3U);

    // Every copied connection goes to the trunk axis where both its ends exist by code: the sites'
    // own connections (their codes are the pasted sites' again) and the trunk axis's to E2.
    const auto& troncal = destino.BuscarArea("Troncal")->GetConexiones();
    // The KT connection needs an area E2 in the target. Without one it is dropped and the trunk
    // axis keeps only the three site connections.
    ASSERT_EQ(troncal.size(), caso.conRamal ? 4U : 3U);
    // In the source's order: the trunk axis's own first, then the pit's, the tip's, the stockpile's.
    EXPECT_EQ(troncal.back()->GetAreaDestino().lock(), destino.BuscarArea("A_1"));
    EXPECT_EQ(troncal.back()->GetCodigo(), "conex01");
    EXPECT_EQ(troncal.back()->GetDistancia(), 320.0);
    if (caso.conRamal) {
      EXPECT_EQ(troncal.front()->GetCodigo(), "KT");
      EXPECT_EQ(troncal.front()->GetTexto(), "ramal");
      EXPECT_EQ(troncal.front()->GetAreaDestino().lock(), destino.BuscarArea("E2"));
      EXPECT_EQ(troncal.front()->GetDistancia(), 15.0);
      EXPECT_FALSE(troncal.front()->GetIndicador());
      EXPECT_EQ(destino.BuscarArea("E2")->GetPosicion(), (Point{3.0, 4.0}));
    }
  }
}

// Every connection of the project, area by area: "holder: origin>destination distance".
std::vector<std::string> Conexiones(const mdt::Proyecto& p) {
  // Lists each connection under its holder, in area order and then connection order. An end whose
  // area is gone shows as "-", and the distance is cut to a whole number by int.
  std::vector<std::string> lista;
  for (const auto& area : p.GetAreas()) {
    for (const auto& c : area->GetConexiones()) {
      const auto origen = c->GetAreaOrigen().lock();
      const auto destino = c->GetAreaDestino().lock();
      lista.push_back(area->GetCodigo() + ": " + (origen ? origen->GetCodigo() : "-") + ">" +
                      (destino ? destino->GetCodigo() : "-") + " " + std::to_string(int(c->GetDistancia())));
    }
  }
  return lista;
}

// The target has a pit P_1 and a spoil tip V_1 of its own, tied to its trunk axis at 500 and 600,
// and two unmarked axes. The copied sites become P_2, V_2 and A_1, and their copied connections go
// with them: the target's own sites keep their one connection and nothing else names them.
TEST(PortapapelesTest, PasteIntoATargetWithSitesTiesTheCopiedConnectionsToThePastedSites) {
  DirectorioTemporal dir;
  mdt::Proyecto fuente;
  LlenarFuente(fuente);
  CopiarAlPortapapeles(fuente, "sitios.bin");

  mdt::Proyecto destino;
  // This is the target's own pit at distance 500. Because it takes P_1, the pasted pit has to
  // become P_2.
  ASSERT_EQ(destino.AgregarPrestamo("Troncal", 900.0, "Propio", 3.0, 0.0, "", 10.0, 500.0, false, {}), "P_1");
  ASSERT_EQ(destino.AgregarVertedero("Troncal", 50.0, "Propia", 2.0, 0.0, 15.0, 600.0, false, {}), "V_1");
  destino.AgregarArea(std::make_shared<mdt::Eje>("E2", "Otro", 0.0, 50.0, false));
  destino.AgregarArea(std::make_shared<mdt::Eje>("E3", "Extra", 0.0, 40.0, false));
  PegarDelPortapapeles(destino, "sitios.bin");

  // Each pasted connection appears twice, once under the trunk axis and once under its site. P_1
  // and V_1 keep only their own connection, A_1 keeps its code because the target had no
  // stockpile, and E3 gets nothing.
  EXPECT_EQ(Conexiones(destino), (std::vector<std::string>{
                                     "Troncal: Troncal>E2 15",
                                     "Troncal: P_2>Troncal 120",
                                     "Troncal: Troncal>V_2 220",
                                     "Troncal: Troncal>A_1 320",
                                     "P_1: P_1>Troncal 500",
                                     "V_1: Troncal>V_1 600",
                                     "P_2: P_2>Troncal 120",
                                     "V_2: Troncal>V_2 220",
                                     "A_1: Troncal>A_1 320",
                                 }));
  // The target's own pit keeps its 900. The renamed pasted pit carries the copied 500.
  EXPECT_EQ(
      std::dynamic_pointer_cast<mdt::Prestamo>(destino.BuscarTareaDeCodigo("P_1"))->GetCantidadInicial(),
      900.0);
  EXPECT_EQ(
      std::dynamic_pointer_cast<mdt::Prestamo>(destino.BuscarTareaDeCodigo("P_2"))->GetCantidadInicial(),
      500.0);
  EXPECT_EQ(destino.BuscarArea("E3")->GetConexiones().size(), 0U);
}

TEST(PortapapelesTest, PasteOfTheExampleAddsTheLoosePitWithoutConnection) {
  DirectorioTemporal dir;
  mdt::Proyecto fuente;
  LlenarProyectoEjemplo(fuente);
  auto suelto = std::make_shared<mdt::Area>("PR2", "PR2", false, true, false, false);
  fuente.AgregarArea(suelto);
  auto sinConexion =
      std::make_shared<mdt::Prestamo>("P_2", "Suelto", "m3", 10.0, 10.0, mdt::Elemento(), 3.0, 0.0);
  fuente.AgregarTarea(sinConexion);
  sinConexion->SetUbicacion(std::make_shared<Ubicacion>(sinConexion, suelto, 0, 10, 10.0));
  CopiarAlPortapapeles(fuente, "ejemplo.bin");

  mdt::Proyecto destino;
  PegarDelPortapapeles(destino, "ejemplo.bin");
  // There are two pits: the example's own and the loose one, which is pasted even though it has no
  // connection.
  EXPECT_EQ(destino.ContarPrestamos(), 2);
  EXPECT_EQ(destino.ContarVertederos(), 1);
  EXPECT_EQ(destino.ContarAcopios(), 1);
  EXPECT_TRUE(ConexionPegada(destino, "P_1"));
  ASSERT_TRUE(destino.BuscarArea("P_2"));
  EXPECT_TRUE(destino.BuscarArea("P_2")->GetConexiones().empty());
  EXPECT_EQ(destino.BuscarTareaDeCodigo("P_2")->GetCantidadInicial(), 10.0);
}

TEST(PortapapelesTest, AFailingPasteLeavesTheProjectAsItWas) {
  DirectorioTemporal dir;
  const PortapapelesArea pozo("Troncal", "Prestamo", 100.0, "Pozo", 0.0, 0.0, "", 20.0, 30.0, true, false,
                              false, false, Point{});
  // Builds a site record tied to the trunk axis, with the chosen kind indicators, the given
  // distance, the fourth indicator set and position (7, 8).
  const auto sitio = [](bool prestamo, bool vertedero, bool acopio, double distancia) {
    return PortapapelesArea("Troncal", "", 100.0, "Sitio", 0.0, 0.0, "", 20.0, distancia, prestamo, vertedero,
                            acopio, true, Point{7.0, 8.0});
  };
  const PortapapelesArea mueveE2("E2", true, Point{9.0, 9.0});
  const PortapapelesConexion buena("K1", "", "Troncal", "E2", 10.0, 5.0, 4.0, false, Point{}, false, Point{});
  // This connection differs from the good one only by the negative value, which makes the paste
  // throw domain_error after the good connection has been handled.
  const PortapapelesConexion mala("K2", "", "Troncal", "E2", 10.0, 5.0, -4.0, false, Point{}, false, Point{});

  struct Caso {
    const char* nombre;
    std::vector<PortapapelesArea> areas;
    std::vector<PortapapelesConexion> conexiones;
  };
  // The previous file holds only the pit, so each target starts with one site before the failing
  // paste.
  PortapapelesProyecto previo;
  previo.AgregarArea(pozo);
  EscribirPortapapeles(previo, "previo.bin");
  // Each case puts valid entries ahead of the bad one, so the failure comes after some work is
  // done. That work must be undone whole.
  const std::vector<Caso> casos = {
      {"second entry a pit with a negative distance", {pozo, sitio(true, false, false, -1.0)}, {}},
      {"second entry a spoil tip with a negative distance", {pozo, sitio(false, true, false, -1.0)}, {}},
      {"second entry a stockpile with a negative distance", {pozo, sitio(false, false, true, -1.0)}, {}},
      {"an axis moved, sites, then a bad connection",
       {mueveE2, pozo, sitio(false, true, false, 5.0)},
       {buena, mala}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PortapapelesProyecto portapapeles;
    for (const auto& a : caso.areas) portapapeles.AgregarArea(a);
    for (const auto& c : caso.conexiones) portapapeles.AgregarConexion(c);
    EscribirPortapapeles(portapapeles, "malo.bin");

    mdt::Proyecto destino;
    // The target needs an E2 so that both connections find their ends, and so that the moved-axis
    // record has an area to move.
    destino.AgregarArea(std::make_shared<mdt::Eje>("E2", "Otro", 0.0, 10.0, false));
    PegarDelPortapapeles(destino, "previo.bin");  // a site that is already there stays
    // The area list and the trunk axis's connections are copied here, so the later comparisons
    // check that the same shared pointers remain, not just equal contents.
    const auto areas = destino.GetAreas();
    const auto conexionesTroncal = destino.BuscarArea("Troncal")->GetConexiones();
    const std::string antes = GuardarProyectoEnBytes(destino, true);
    EXPECT_THROW(PegarDelPortapapeles(destino, "malo.bin"), std::domain_error);
    EXPECT_TRUE(GuardarProyectoEnBytes(destino, true) == antes);
    EXPECT_EQ(destino.GetAreas(), areas);
    EXPECT_EQ(destino.BuscarArea("Troncal")->GetConexiones(), conexionesTroncal);
    // In the last case the axis move comes before the bad connection, yet E2 is back at its
    // default position.
    EXPECT_EQ(destino.BuscarArea("E2")->GetPosicion(), Point{});
    // Exactly one site remains: the pit pasted from the previous file. No site from the failed
    // paste survives.
    EXPECT_EQ(destino.ContarPrestamos() + destino.ContarVertederos() + destino.ContarAcopios(), 1);
  }
}

}  // namespace
