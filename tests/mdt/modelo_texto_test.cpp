// The plain-record text model: writing to the golden bytes and reading them back, line ends, files
// read twice, the current catalogue, and bad or truncated input.
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/directorio_temporal.h"

namespace {

// KALVIO_SOURCE_DIR must expand to a string literal, because it is joined to the path by literal
// concatenation.
const std::string kGolden = KALVIO_SOURCE_DIR "/tests/mdt/golden/modelo_registros.txt";

// Reads a model through LeerModeloMT from text held in memory, with no file on disk.
void Leer(const std::string& texto, ModeloTextoMT& modelo) {
  std::istringstream entrada(texto);
  LeerModeloMT(entrada, modelo);
}

// The model the golden file holds: every record kind, a connection with an empty first code.
void LlenarModelo(ModeloTextoMT& modelo) {
  MaterialMT tierra;
  tierra.SetCodigo("T1");
  tierra.SetTipo(1);
  tierra.SetClase(1);
  for (const auto& [i, v] : {std::pair{1, 0.1}, {2, 0.2}, {3, 0.3}, {4, 1.25}, {5, 0.0}, {6, 0.0}}) {
    tierra.SetCoeficiente(i, v);
  }
  tierra.SetNumero(1);
  MaterialMT roca;
  // Codes and names hold bytes beyond ASCII. The golden comparison and the round trip need them
  // written and read back unchanged.
  roca.SetCodigo("R\xE1");
  roca.SetTipo(18);
  roca.SetClase(3);
  for (const auto& [i, v] : {std::pair{1, -1.0}, {2, 0.5}, {3, 0.0}, {4, 1.0}, {5, 0.0}, {6, 0.0}}) {
    roca.SetCoeficiente(i, v);
  }
  roca.SetNumero(2);
  modelo.AnadirMaterial(roca);
  modelo.InsertarMaterial(tierra);
  DatosGeneralesMT datos;
  datos.SetNombre("Obra \x80");
  for (int i = 1; i <= 7; ++i) {
    datos.SetValor(i, 0.0);
  }
  datos.SetValor(5, 1500.5);
  datos.SetValor(6, 2.0);
  datos.SetValor(7, -3.25);
  datos.SetIndicador1(1.0);
  modelo.SetDatosGenerales(datos);
  ConexionMT conexion;
  conexion.SetCodigo1("TR");
  conexion.SetEstacion1(0.0);
  conexion.SetCodigo2("P_1");
  conexion.SetEstacion2(0.0);
  conexion.SetDistancia(350.0);
  modelo.AnadirConexion(conexion);
  // The same connection is changed and added again, so the second one keeps the second station 0.
  conexion.SetIndicador(true);
  conexion.SetCodigo1("");
  conexion.SetEstacion1(1200.0);
  conexion.SetCodigo2("EJE1");
  conexion.SetDistancia(75.5);
  modelo.AnadirConexion(conexion);
  CorteMT corte;
  corte.SetCodigo("TR");
  corte.SetEstacion(1200.0);
  modelo.AnadirCorte(corte);
  AcarreoDistanciaMT fila;
  fila.SetValor1(100.0);
  fila.SetValor2(2.5);
  modelo.AnadirAcarreoDistancia(fila);
}

// Compares the version, materials, general data, connections, cuts and haul-distance rows; axes
// are not compared.
void EsperarIguales(const ModeloTextoMT& a, const ModeloTextoMT& b) {
  EXPECT_EQ(a.GetVersion(), b.GetVersion());
  EXPECT_EQ(a.GetMateriales(), b.GetMateriales());
  EXPECT_EQ(a.GetDatosGenerales(), b.GetDatosGenerales());
  EXPECT_EQ(a.GetConexiones(), b.GetConexiones());
  EXPECT_EQ(a.GetCortes(), b.GetCortes());
  EXPECT_EQ(a.GetAcarreosDistancia(), b.GetAcarreosDistancia());
}

TEST(MdtModeloTexto, WritesTheGoldenBytesAndReadsThemBack) {
  ModeloTextoMT modelo;
  LlenarModelo(modelo);
  std::ostringstream salida;
  EscribirModeloMT(salida, modelo);
  EXPECT_EQ(salida.str(), LeerTextoFichero(kGolden));
  {
    // Numbers are written and read the same under a locale with a decimal comma.
    std::locale anterior;
    // std::locale throws std::runtime_error when the named locale is missing. The global locale
    // then stays as it was, and the test is skipped, including the read-back checks below.
    try {
      anterior = std::locale::global(std::locale("es_ES.UTF-8"));
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "no es_ES.UTF-8 locale";
    }
    std::ostringstream conComa;
    // The stream takes the new global locale, so both the stream and the global locale use a
    // decimal comma while writing.
    conComa.imbue(std::locale());
    EscribirModeloMT(conComa, modelo);
    // The old global locale is restored before comparing, so a failure leaves no comma locale
    // behind for later tests.
    std::locale::global(anterior);
    EXPECT_EQ(conComa.str(), LeerTextoFichero(kGolden));
  }
  ModeloTextoMT leido;
  leido.LeerFichero(kGolden);
  EsperarIguales(leido, modelo);
  EXPECT_TRUE(leido.GetConexiones().at(1).GetIndicador());
  EXPECT_FALSE(leido.GetConexiones().at(0).GetIndicador());
  // Reading a file makes the read model's own material list the current static catalogue.
  EXPECT_EQ(ModeloTextoMT::CatalogoActual(), &leido.GetMateriales());
}

TEST(MdtModeloTexto, CarriageReturnLineEndsReadAsTheirLineFeedTwin) {
  std::string crlf;
  // A carriage return is put before every line feed, giving the golden file with CRLF line ends.
  for (const char c : LeerTextoFichero(kGolden)) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  const DirectorioTemporal carpeta;
  EscribirTextoFichero("crlf.txt", crlf);
  ModeloTextoMT lf;
  lf.LeerFichero(kGolden);
  ModeloTextoMT conRetorno;
  conRetorno.LeerFichero("crlf.txt");
  EsperarIguales(conRetorno, lf);
}

TEST(MdtModeloTexto, VersionAloneAndOtherFieldsSkipped) {
  ModeloTextoMT modelo;
  // Fields are split on '|'. A field before the first record marker is skipped, and *FIN ends the
  // input.
  Leer("basura|*Version|2|3|4|*FIN|", modelo);
  EXPECT_EQ(modelo.GetVersion(), (std::array<std::int32_t, 3>{2, 3, 4}));
  EXPECT_EQ(modelo.NumeroMateriales(), 0U);
  EXPECT_EQ(modelo.GetDatosGenerales(), DatosGeneralesMT{});
  EXPECT_EQ(modelo.GetFactor(9), 1.0);
  ModeloTextoMT vacio;
  // No separator is needed after *FIN.
  Leer("*Version|1|1|0|*FIN", vacio);
  EXPECT_EQ(vacio.GetVersion(), (std::array<std::int32_t, 3>{1, 1, 0}));
  // A catalogue that announces three materials but has neither rows nor *FIN is refused, and the
  // refused read adds no material.
  EXPECT_THROW(Leer("*CatalogoMateriales|3", vacio), mdt::ErrorModeloIncompletoMT);
  EXPECT_EQ(vacio.NumeroMateriales(), 0U);
}

TEST(MdtModeloTexto, ReadingTwiceAppendsAndKeepsTheSecondGeneralData) {
  ModeloTextoMT modelo;
  modelo.LeerFichero(kGolden);
  std::string otro = LeerTextoFichero(kGolden);
  otro.replace(otro.find("Obra"), 4, "Otra");
  const DirectorioTemporal carpeta;
  EscribirTextoFichero("otro.txt", otro);
  modelo.LeerFichero("otro.txt");
  // Lists are appended, so each golden count doubles, while the general data are replaced by the
  // second file's.
  EXPECT_EQ(modelo.NumeroMateriales(), 4U);
  EXPECT_EQ(modelo.NumeroConexiones(), 4U);
  EXPECT_EQ(modelo.NumeroCortes(), 2U);
  EXPECT_EQ(modelo.NumeroAcarreosDistancia(), 2U);
  EXPECT_EQ(modelo.GetDatosGenerales().GetNombre(), "Otra \x80");
  // The catalogue is the model's own list, so it counts the appended materials as well.
  EXPECT_EQ(ModeloTextoMT::NumeroMaterialesCatalogo(), 4U);
}

TEST(MdtModeloTexto, MissingFileNamesItAndKeepsTheModel) {
  ModeloTextoMT modelo;
  modelo.LeerFichero(kGolden);
  const DirectorioTemporal carpeta;
  try {
    modelo.LeerFichero("no-esta.txt");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    // The fixed text and the file name are joined with no space after the full stop.
    EXPECT_STREQ(e.what(), "No se puede abrir el fichero.no-esta.txt");
  }
  // The failed open leaves what the golden file gave unchanged.
  ModeloTextoMT esperado;
  LlenarModelo(esperado);
  EsperarIguales(modelo, esperado);
}

// A count beyond the rows that follow is refused, after no more records than the input holds.
TEST(MdtModeloTexto, CountsBeyondTheInputAreRefused) {
  ModeloTextoMT modelo;
  EXPECT_THROW(Leer("*CatalogoMateriales|2000000000|", modelo), mdt::ErrorModeloIncompletoMT);
  EXPECT_EQ(modelo.NumeroMateriales(), 0U);
  // The model is reused here. A haul-distance row takes two values, so 1 and 2 make one whole row,
  // which is kept, and 3 starts a second row that never ends.
  EXPECT_THROW(Leer("*AcarreoDistancias|2000000000|1|2|3|", modelo), mdt::ErrorModeloIncompletoMT);
  EXPECT_EQ(modelo.NumeroAcarreosDistancia(), 1U);
  // A negative connection count is refused before any connection or cut is read.
  EXPECT_THROW(Leer("*ConexionesCortes|**CONEXIONES|-5|**CORTES|1|C|", modelo), mdt::ErrorModeloIncompletoMT);
  EXPECT_EQ(modelo.NumeroConexiones(), 0U);
  EXPECT_EQ(modelo.NumeroCortes(), 0U);
}

// Every cut of the golden file before its end field is refused as incomplete, and none holds more
// records than the file; from the end field on, the file reads whole.
TEST(MdtModeloTexto, EveryTruncationOfTheGoldenFileIsRefused) {
  const std::string bytes = LeerTextoFichero(kGolden);
  // fin is the index just past the last *FIN, so every shorter prefix lacks the end marker.
  const std::size_t fin = bytes.rfind("*FIN") + 4;
  // n runs to the full size, so both the empty prefix and the whole file are tried.
  for (std::size_t n = 0; n <= bytes.size(); ++n) {
    ModeloTextoMT modelo;
    if (n < fin) {
      EXPECT_THROW(Leer(bytes.substr(0, n), modelo), mdt::ErrorModeloIncompletoMT) << n;
    } else {
      EXPECT_NO_THROW(Leer(bytes.substr(0, n), modelo)) << n;
      EXPECT_EQ(modelo.NumeroMateriales(), 2U);
    }
    // Even a refused read holds no more materials than the golden file's two.
    EXPECT_LE(modelo.NumeroMateriales(), 2U);
  }
}

TEST(MdtModeloTexto, TheCurrentCatalogueDiesWithItsModel) {
  {
    ModeloTextoMT primero;
    Leer("*CatalogoMateriales|1|T1|1|1|0|0|0|0|0|0|1|*FIN|", primero);
    EXPECT_EQ(ModeloTextoMT::BuscarMaterialCatalogo("T1").GetNumero(), 1);
  }
  // Destroying the model that owned the catalogue resets the static pointer to null.
  EXPECT_EQ(ModeloTextoMT::CatalogoActual(), nullptr);
  ModeloTextoMT segundo;
  Leer("*Version|1|1|0|*FIN|", segundo);
  EXPECT_EQ(ModeloTextoMT::NumeroMaterialesCatalogo(), 0U);
  // A code that the catalogue lacks gives a default-constructed material.
  EXPECT_EQ(ModeloTextoMT::BuscarMaterialCatalogo("T1"), MaterialMT{});
  ModeloTextoMT::AnadirMaterialCatalogo(MaterialMT{});
  ModeloTextoMT::QuitarUltimoMaterialCatalogo();
  EXPECT_EQ(ModeloTextoMT::NumeroMaterialesCatalogo(), 0U);
}

TEST(MdtModeloTexto, CatalogueLookups) {
  ModeloTextoMT modelo;
  // Each record holds a code, two small numbers, six coefficients and a number. The third field,
  // the class, is 3 for A and C and 1 for B.
  Leer("*CatalogoMateriales|3|A|1|3|0|0|0|0|0|0|1|B|1|1|0|0|0|0|0|0|2|C|1|3|0|0|0|0|0|0|3|*FIN|", modelo);
  EXPECT_EQ(ModeloTextoMT::BuscarMaterialCatalogo("B").GetNumero(), 2);
  EXPECT_EQ(ModeloTextoMT::BuscarMaterialCatalogo("B ").GetCodigo(), "???");
  // By class 3, the catalogue lookup gives C (number 3) while IndiceMaterialClase gives index 0
  // (A), so the two take different matches here. A missing class gives the default material,
  // numbered -1.
  EXPECT_EQ(ModeloTextoMT::BuscarMaterialClaseCatalogo(3).GetNumero(), 3);
  EXPECT_EQ(ModeloTextoMT::BuscarMaterialClaseCatalogo(7).GetNumero(), -1);
  EXPECT_EQ(ModeloTextoMT::IndiceMaterial(modelo.GetMateriales(), "C"), 2);
  EXPECT_EQ(ModeloTextoMT::IndiceMaterial(modelo.GetMateriales(), "D"), -1);
  EXPECT_EQ(ModeloTextoMT::IndiceMaterialClase(modelo.GetMateriales(), 3), 0);
  EXPECT_EQ(ModeloTextoMT::IndiceMaterialClase(modelo.GetMateriales(), 0), -1);
  // The catalogue is modelo's own list, so the default material goes to the front of it. Index 1
  // then holds A, which is of class 3.
  ModeloTextoMT::InsertarMaterialCatalogo(MaterialMT{});
  EXPECT_EQ(modelo.GetMateriales().front().GetCodigo(), "???");
  const MaterialMT material;
  EXPECT_EQ(material.GetDensidad(), 1.6);
  EXPECT_TRUE(modelo.GetMateriales().at(1).EsRoca());
  EXPECT_EQ(MaterialMT::NombreClase(3), "roca blanda con precorte");
  // A class with no name gives an empty string.
  EXPECT_EQ(MaterialMT::NombreClase(9), "");
}

}  // namespace
