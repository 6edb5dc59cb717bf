// Values a project or clipboard file may hold that the model refuses: conversion factors that are
// not above 0 or not finite, stations an axis cannot hold, and bytes after the end of the archive.
// Each is refused when the file is read, naming the file and the field, and the project keeps what
// it held.
#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mdt/archivo_proyecto.h"
#include "mdt/portapapeles.h"
#include "tests/mdt/proyecto_ejemplo.h"
#include "tests/support/directorio_temporal.h"

namespace {

using boost::archive::archive_exception;

const double kInfinito = std::numeric_limits<double>::infinity();
const double kNoNumero = std::numeric_limits<double>::quiet_NaN();
const std::string kFactor = "Factor de conversi\xF3n no v\xE1lido.";
const std::string kEstacion = "Estaci\xF3n fuera del intervalo que admite un eje.";

// A project whose every stored station and conversion factor has a value of its own, so that each
// can be found in the file and replaced there.
void LlenarProyectoValores(mdt::Proyecto& p) {
  auto eje = std::make_shared<mdt::Eje>("E1", "Eje", 12.375, 912.625, true);
  p.AgregarArea(eje);
  for (const double e : {112.375, 512.625}) {
    Perfil perfil;
    perfil.SetEstacion(e);
    eje->AgregarPerfil(perfil);
  }
  eje->GetPerfilesDesmonte().emplace_back(200.125, 700.875, &eje->GetPerfiles(), 1);
  eje->GetDesmontes().push_back(std::make_shared<mdt::Desmonte>(std::vector<std::shared_ptr<mdt::Capa>>{},
                                                                31.5, 301.125, 302.125, 303.125, "D1",
                                                                eje.get(), std::vector<std::string>{}));
  eje->GetTerraplenes().push_back(
      std::make_shared<mdt::Terraplen>(41.5, 401.125, 402.125, 403.125, "T1", eje.get()));
  eje->GetExplanadas2().push_back(
      std::make_shared<mdt::Explanada>(51.5, 501.125, 502.125, 503.125, "E1", eje.get()));
  auto ramal = std::make_shared<mdt::Eje>("E2", "Ramal", 0.0, 50.0, false);
  p.AgregarArea(ramal);
  eje->AgregarConexion(
      std::make_shared<mdt::Conexion>(eje, ramal, "K", "via", 601.125, 602.125, 10.0, false));
  eje->AgregarCorte(
      std::make_shared<mdt::Corte>("C1", "corte", eje, 765432198, ZafDateData(), ZafDateData()));
  auto material = std::make_shared<mdt::Elemento>("M1", "Tierra", "m3", 1, 7, &p);
  auto tarea = std::make_shared<mdt::TareaConAcarreos>("D1", "", "m3", 10.0, 10.0, material);
  p.AgregarTarea(tarea);
  tarea->SetUbicacion(std::make_shared<Ubicacion>(tarea, eje, 123456789, 876543219, 10.0));
  mdt::Movimiento movimiento("D1", "E2", &p);
  movimiento.AgregarNodo(mdt::Nodo("E1", 654321987));
  tarea->AgregarMovimiento(movimiento);
  material->SetFactor1(1.0625);
  material->SetFactor2(1.125);
  material->SetFactor3(1.1875);
  material->SetFactor4(1.25);
  material->SetFactor5(1.3125);
  material->SetFactor6(1.375);
  p.GetElementos().push_back(material);
}

// The value as the binary file holds it (eight bytes) or as the text file writes it.
std::string Codificado(double valor, bool binario) {
  if (binario) {
    std::string b(8, '\0');
    std::memcpy(b.data(), &valor, 8);
    return b;
  }
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << std::scientific << std::setprecision(std::numeric_limits<double>::max_digits10) << valor;
  return " " + s.str() + " ";
}

// The int as the binary file holds it (four bytes) or as the text file writes it.
std::string CodificadoEntero(int valor, bool binario) {
  if (binario) {
    std::string b(4, '\0');
    std::memcpy(b.data(), &valor, 4);
    return b;
  }
  return " " + std::to_string(valor) + " ";
}

// The file with its only `de` made `a`.
std::string Reemplazado(std::string bytes, double de, const std::string& a, bool binario) {
  const std::string buscado = Codificado(de, binario);
  const std::size_t i = bytes.find(buscado);
  EXPECT_NE(i, std::string::npos) << de;
  EXPECT_EQ(bytes.find(buscado, i + 1), std::string::npos) << de;
  if (i != std::string::npos) bytes.replace(i, buscado.size(), binario ? a : " " + a + " ");
  return bytes;
}

// The file written by the archive of its kind, loaded into a project that already holds the example
// project: the text of the model error raised (empty when it loads); a refused file leaves the
// project unchanged.
std::string ErrorAlCargar(const std::string& bytes, bool binario) {
  DirectorioTemporal dir;
  const char* nombre = binario ? "obra_mala.bin" : "obra_mala.txt";
  EscribirFichero(nombre, std::vector<unsigned char>(bytes.begin(), bytes.end()));
  mdt::Proyecto p;
  LlenarProyectoEjemplo(p);
  const std::string antes = GuardarProyectoEnBytes(p, true);
  std::string texto;
  try {
    CargarProyecto(p, nombre, binario);
  } catch (const std::domain_error& e) {
    texto = e.what();
  }
  if (!texto.empty()) {
    EXPECT_TRUE(GuardarProyectoEnBytes(p, true) == antes);
  }
  return texto;
}

class ArchivoValoresTest : public ::testing::TestWithParam<bool> {};

// Every factor, 0 or negative or not finite, in either kind of file (a text file cannot hold a
// value that is not finite: its reader fails on it anyway).
TEST_P(ArchivoValoresTest, AFactorTheSettersRefuseIsRefusedOnLoadWithTheFileAndTheField) {
  const bool binario = GetParam();
  mdt::Proyecto p("P", "");
  LlenarProyectoValores(p);
  const std::string bytes = GuardarProyectoEnBytes(p, binario);
  const double valores[] = {1.0625, 1.125, 1.1875, 1.25, 1.3125, 1.375};
  for (int k = 1; k <= 6; ++k) {
    std::vector<std::pair<std::string, std::string>> malos{
        {"0", Codificado(0.0, true)}, {"-0", Codificado(-0.0, true)}, {"-1.6", Codificado(-1.6, true)}};
    if (binario) {
      malos.emplace_back("nan", Codificado(kNoNumero, true));
      malos.emplace_back("inf", Codificado(kInfinito, true));
      malos.emplace_back("-inf", Codificado(-kInfinito, true));
    }
    for (const auto& [texto, codificado] : malos) {
      SCOPED_TRACE(testing::Message() << "factor " << k << " = " << texto);
      const std::string error =
          ErrorAlCargar(Reemplazado(bytes, valores[k - 1], binario ? codificado : texto, binario), binario);
      EXPECT_EQ(error.find(kFactor), 0U) << error;
      EXPECT_NE(error.find(binario ? "obra_mala.bin" : "obra_mala.txt"), std::string::npos) << error;
      EXPECT_NE(error.find("factor" + std::to_string(k)), std::string::npos) << error;
      EXPECT_NE(error.find("M1"), std::string::npos) << error;
    }
  }
  // The least factor loads; a smaller one above 0 (which the text model could not carry back) is
  // refused as the setters refuse it.
  EXPECT_EQ(
      ErrorAlCargar(Reemplazado(bytes, 1.375, binario ? Codificado(1e-15, true) : "1e-15", binario), binario),
      "");
  EXPECT_EQ(ErrorAlCargar(Reemplazado(bytes, 1.375, binario ? Codificado(1e-300, true) : "1e-300", binario),
                          binario)
                .find(kFactor),
            0U);
}

// Stations beyond half the int range on either side (so that a length between two of them would not
// fit in an int), or not finite, in every stored place that holds a station, as a real or whole.
TEST_P(ArchivoValoresTest, AStationTheAxisCannotHoldIsRefusedOnLoad) {
  const bool binario = GetParam();
  mdt::Proyecto p("P", "");
  LlenarProyectoValores(p);
  const std::string bytes = GuardarProyectoEnBytes(p, binario);
  struct Sitio {
    double valor;
    const char* campo;
  };
  const Sitio sitios[] = {{112.375, "Perfil.estacion"},         {12.375, "Area.estacionInicial"},
                          {912.625, "Area.estacionFinal"},      {200.125, "Perfiles.estacionInicial"},
                          {700.875, "Perfiles.estacionFinal"},  {303.125, "Desmonte.estacionInicial"},
                          {402.125, "Terraplen.estacionFinal"}, {501.125, "Explanada.estacionMedia"},
                          {601.125, "Conexion.estacionOrigen"}, {602.125, "Conexion.estacionDestino"}};
  std::vector<double> malos{3e9, -3e9, 1e300, -1e300, 1073741823.5, -1073741824.0};
  if (binario) {
    malos.push_back(kInfinito);
    malos.push_back(-kInfinito);
    malos.push_back(kNoNumero);
  }
  for (const Sitio& s : sitios) {
    for (const double malo : malos) {
      SCOPED_TRACE(testing::Message() << s.campo << " = " << malo);
      std::ostringstream texto;
      texto.imbue(std::locale::classic());
      texto << std::setprecision(17) << malo;
      const std::string error = ErrorAlCargar(
          Reemplazado(bytes, s.valor, binario ? Codificado(malo, true) : texto.str(), binario), binario);
      EXPECT_EQ(error.find(kEstacion), 0U) << error;
      EXPECT_NE(error.find(binario ? "obra_mala.bin" : "obra_mala.txt"), std::string::npos) << error;
      EXPECT_NE(error.find(s.campo), std::string::npos) << error;
    }
  }
  // Whole stations: of a location, a cut and a node of a movement's path.
  const std::pair<int, const char*> enteros[] = {{123456789, "Ubicacion.estacionInicial"},
                                                 {876543219, "Ubicacion.estacionFinal"},
                                                 {765432198, "Corte.estacion"},
                                                 {654321987, "Nodo.estacion"}};
  for (const auto& [valor, campo] : enteros) {
    for (const int malo : {1073741824, -1073741824, 2147483647, -2147483647 - 1}) {
      SCOPED_TRACE(testing::Message() << campo << " = " << malo);
      std::string b = bytes;
      const std::string de = CodificadoEntero(valor, binario);
      ASSERT_NE(b.find(de), std::string::npos);
      // Every place the value is stored.
      for (std::size_t i = b.find(de); i != std::string::npos; i = b.find(de, i + 1))
        b.replace(i, de.size(), CodificadoEntero(malo, binario));
      const std::string error = ErrorAlCargar(b, binario);
      EXPECT_EQ(error.find(kEstacion), 0U) << error;
      EXPECT_NE(error.find(campo), std::string::npos) << error;
    }
  }
  // The largest and the smallest station accepted: the axis's length between them is an int.
  std::string extremos =
      Reemplazado(bytes, 112.375, binario ? Codificado(-1073741823.0, true) : "-1073741823", binario);
  extremos = Reemplazado(extremos, 512.625, binario ? Codificado(1073741823.0, true) : "1073741823", binario);
  mdt::Proyecto q("Q", "");
  CargarProyectoDeBytes(q, extremos, binario);
  const auto eje = std::dynamic_pointer_cast<mdt::Eje>(q.GetAreas().at(0));
  ASSERT_TRUE(eje);
  EXPECT_EQ(eje->GetLongitud(), 2147483646);
}

INSTANTIATE_TEST_SUITE_P(BinarioYTexto, ArchivoValoresTest, ::testing::Values(true, false));

std::string BytesDe(const std::vector<unsigned char>& v) { return {v.begin(), v.end()}; }

// The clipboard file holding `bytes` read by its name: the text of the model error (empty when none).
std::string ErrorPortapapeles(const std::string& bytes) {
  EscribirFichero("mala.bin", std::vector<unsigned char>(bytes.begin(), bytes.end()));
  try {
    LeerPortapapeles("mala.bin");
  } catch (const std::domain_error& e) {
    return e.what();
  }
  return {};
}

TEST(ArchivoValoresPortapapelesTest, AStationTheAxisCannotHoldIsRefusedOnLoad) {
  DirectorioTemporal dir;
  PortapapelesProyecto portapapeles;
  portapapeles.AgregarArea(PortapapelesArea("E2", "Prestamo", 100.0, "P", 1.0, 0.0, "Tierra", 601.125, 10.0,
                                            true, false, false, false, Point{}));
  portapapeles.AgregarConexion(
      PortapapelesConexion("K", "via", "P_1", "E2", 701.125, 702.125, 10.0, false, Point{}, false, Point{}));
  EscribirPortapapeles(portapapeles, "p.bin");
  const std::string bytes = BytesDe(LeerFichero("p.bin"));
  EXPECT_EQ(ErrorPortapapeles(bytes), "");
  for (const auto& [valor, campo] : {std::pair{601.125, "PortapapelesArea.estacion"},
                                     std::pair{701.125, "PortapapelesConexion.estacionOrigen"},
                                     std::pair{702.125, "PortapapelesConexion.estacionDestino"}}) {
    for (const double malo : {3e9, -1e300, kNoNumero}) {
      SCOPED_TRACE(testing::Message() << campo << " = " << malo);
      const std::string error = ErrorPortapapeles(Reemplazado(bytes, valor, Codificado(malo, true), true));
      EXPECT_EQ(error.find(kEstacion), 0U) << error;
      EXPECT_NE(error.find("mala.bin"), std::string::npos) << error;
      EXPECT_NE(error.find(campo), std::string::npos) << error;
    }
  }
}

// A file with bytes after the end of its archive is no project or clipboard file: refused, and the
// project keeps what it held. Blanks and line ends after a text file's last line are no data.
TEST(ArchivoValoresFinTest, BytesAfterTheEndOfTheArchiveAreRefused) {
  DirectorioTemporal dir;
  mdt::Proyecto ejemplo;
  LlenarProyectoEjemplo(ejemplo);
  for (const bool binario : {true, false}) {
    for (const std::string& bytes :
         {GuardarProyectoEnBytes(mdt::Proyecto(), binario), GuardarProyectoEnBytes(ejemplo, binario)}) {
      const std::vector<std::string> colas =
          binario ? std::vector<std::string>{std::string(1, '\0'), "x", std::string("\x01\0\0\0", 4), bytes}
                  : std::vector<std::string>{"x", "0", " 1 2", "\n7\n", bytes};
      for (const std::string& cola : colas) {
        SCOPED_TRACE(testing::Message() << (binario ? "binary" : "text") << " + " << cola.size() << " bytes");
        mdt::Proyecto p;
        LlenarProyectoEjemplo(p);
        const std::string antes = GuardarProyectoEnBytes(p, true);
        EXPECT_THROW(CargarProyectoDeBytes(p, bytes + cola, binario), archive_exception);
        EXPECT_TRUE(GuardarProyectoEnBytes(p, true) == antes);
      }
    }
  }
  for (const std::string cola : {"\n", "\r\n", "  \n\n", "\t"}) {
    mdt::Proyecto p;
    EXPECT_NO_THROW(CargarProyectoDeBytes(p, GuardarProyectoEnBytes(ejemplo, false) + cola, false));
    EXPECT_TRUE(GuardarProyectoEnBytes(p, true) == GuardarProyectoEnBytes(ejemplo, true));
  }
  CopiarAlPortapapeles(ejemplo, "p.bin");
  const std::string portapapeles = BytesDe(LeerFichero("p.bin"));
  EXPECT_NO_THROW(LeerPortapapelesDeBytes(portapapeles));
  for (const std::string& cola : {std::string(1, '\0'), std::string("x"), portapapeles}) {
    const std::string largo = portapapeles + cola;
    EXPECT_THROW(LeerPortapapelesDeBytes(largo), archive_exception) << cola.size();
    EscribirFichero("largo.bin", std::vector<unsigned char>(largo.begin(), largo.end()));
    mdt::Proyecto destino;
    const std::string antes = GuardarProyectoEnBytes(destino, true);
    EXPECT_THROW(PegarDelPortapapeles(destino, "largo.bin"), archive_exception);
    EXPECT_TRUE(GuardarProyectoEnBytes(destino, true) == antes);
  }
}

}  // namespace
