// Project files: round trips in both kinds, the stored byte layout (golden files and a comparison
// with Boost's stock binary archive), text line ends and locales, and bad files that change nothing.
#include "mdt/archivo_proyecto.h"

#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_oarchive_impl.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_oarchive.ipp>
#include <boost/archive/impl/basic_binary_oprimitive.ipp>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mdt/archivo_binario.h"
#include "mdt/archivo_serializacion.h"
#include "mdt/portapapeles.h"
#include "tests/mdt/proyecto_ejecutado.h"
#include "tests/mdt/proyecto_ejemplo.h"
#include "tests/support/directorio_temporal.h"

// Boost's stock binary encoding (8-byte lengths and counts on this build), noting the offset of
// every length and count it writes.
class ArchivoRegistro
    : public boost::archive::binary_oarchive_impl<ArchivoRegistro, char, std::char_traits<char>> {
  using Base = boost::archive::binary_oarchive_impl<ArchivoRegistro, char, std::char_traits<char>>;
  using Primitivo = boost::archive::basic_binary_oprimitive<ArchivoRegistro, char, std::char_traits<char>>;

 public:
  ArchivoRegistro(std::stringbuf& salida, unsigned int flags) : Base(salida, flags), salida_(salida) {
    init(flags);
  }
  std::vector<std::size_t> tamanos;

 private:
  friend class boost::archive::detail::interface_oarchive<ArchivoRegistro>;
  friend class boost::archive::basic_binary_oarchive<ArchivoRegistro>;
  friend class boost::archive::basic_binary_oprimitive<ArchivoRegistro, char, std::char_traits<char>>;
  friend class boost::archive::save_access;

  using Primitivo::save;
  void save(const std::string& texto) {
    Anotar();
    Primitivo::save(texto);
  }
  void save(const boost::serialization::collection_size_type& cuenta) {
    Anotar();
    Primitivo::save(cuenta);
  }
  void Anotar() {
    tamanos.push_back(static_cast<std::size_t>(salida_.pubseekoff(0, std::ios::cur, std::ios::out)));
  }

  std::stringbuf& salida_;
};

namespace boost::archive {
template class detail::archive_serializer_map<ArchivoRegistro>;
template class basic_binary_oprimitive<ArchivoRegistro, char, std::char_traits<char>>;
template class basic_binary_oarchive<ArchivoRegistro>;
template class binary_oarchive_impl<ArchivoRegistro, char, std::char_traits<char>>;
}  // namespace boost::archive

namespace {

namespace fs = std::filesystem;
using boost::archive::archive_exception;

const fs::path kGolden = KALVIO_SOURCE_DIR "/tests/mdt/golden";

std::string Leer(const fs::path& ruta) {
  const auto bytes = LeerFichero(ruta);
  return {bytes.begin(), bytes.end()};
}

void Escribir(const fs::path& ruta, const std::string& bytes) {
  EscribirFichero(ruta, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// The bytes of the project saved in the binary kind (compares projects in every stored member).
std::string Bytes(const mdt::Proyecto& proyecto) { return GuardarProyectoEnBytes(proyecto, true); }

std::uint32_t U32(const std::string& b, std::size_t i) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + i, 4);
  return v;
}

double F64(const std::string& b, std::size_t i) {
  double v = 0;
  std::memcpy(&v, b.data() + i, 8);
  return v;
}

// The offset just after the string `texto` stored with its 32-bit length.
std::size_t TrasTexto(const std::string& b, const std::string& texto) {
  std::string clave(4, '\0');
  const auto n = static_cast<std::uint32_t>(texto.size());
  std::memcpy(clave.data(), &n, 4);
  clave += texto;
  const std::size_t i = b.find(clave);
  EXPECT_NE(i, std::string::npos) << texto;
  return i == std::string::npos ? 0 : i + clave.size();
}

class ArchivoProyectoTest : public ::testing::TestWithParam<bool> {
 protected:
  DirectorioTemporal dir_;
};

TEST_P(ArchivoProyectoTest, RoundTripGivesTheSameProjectWithObjectsSharedAndDefaultsRestored) {
  const bool binario = GetParam();
  mdt::Proyecto fuente;
  LlenarProyectoEjemplo(fuente);
  GuardarProyecto(fuente, "p", binario);

  mdt::Proyecto p;
  p.SetFecha1(ZafDateData(2020, 1, 2));
  CargarProyecto(p, "p", binario);
  EXPECT_TRUE(Bytes(p) == Bytes(fuente));
  EXPECT_EQ(p.GetModo(), 4);  // not stored: the caller's value
  EXPECT_EQ(p.GetFecha1(), ZafDateData(2020, 1, 2));

  auto troncal = std::dynamic_pointer_cast<mdt::Eje>(p.GetAreas().at(0));
  ASSERT_TRUE(troncal);
  EXPECT_TRUE(std::dynamic_pointer_cast<mdt::Tunel>(p.GetAreas().at(1)));
  EXPECT_FALSE(std::dynamic_pointer_cast<mdt::Tunel>(p.GetAreas().at(2)));
  EXPECT_TRUE(std::dynamic_pointer_cast<mdt::Prestamo>(p.GetTareas().at(0)));
  auto vertedero = std::dynamic_pointer_cast<mdt::Vertedero>(p.GetTareas().at(1));
  ASSERT_TRUE(vertedero);
  EXPECT_TRUE(vertedero->EsVertedero());
  EXPECT_TRUE(std::dynamic_pointer_cast<mdt::Vertedero>(p.GetTareas().at(2))->EsAcopio());
  auto corte1 = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(p.GetTareas().at(3));
  auto corte2 = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(p.GetTareas().at(4));
  ASSERT_TRUE(corte1 && corte2);
  EXPECT_EQ(corte1->GetMaterial(), corte2->GetMaterial());
  EXPECT_EQ(corte1->GetMaterial(), p.GetElementos().at(0));
  EXPECT_EQ(p.GetElementos().at(0)->GetProyecto(), &p);
  const auto& movimiento = *corte1->GetMovimientos().front();
  EXPECT_EQ(movimiento.GetProyecto(), &p);
  EXPECT_EQ(movimiento.GetPeriodo(), -1);
  EXPECT_EQ(movimiento.GetCamino().size(), 2U);
  EXPECT_EQ(p.GetTareas().at(5)->GetFactor(), 0.8F);

  // The locations' tasks and areas are the loaded objects.
  EXPECT_EQ(corte1->GetUbicacion()->GetTarea().lock(), corte1);
  EXPECT_EQ(p.GetTareas().at(0)->AreaDeUbicacion(), p.GetAreas().at(3).get());
  EXPECT_EQ(troncal->GetDesmontes().at(0)->GetEje(), troncal.get());
  EXPECT_EQ(troncal->GetDesmontes().at(0)->GetVolumen(), 1.0);
  EXPECT_EQ(troncal->GetDesmontes().at(0)->GetEstacionInicial(), 4.0);
  EXPECT_EQ(troncal->GetExplanadas3().at(0)->GetEje(), troncal.get());
  for (const auto& conjunto : troncal->GetPerfilesSaneo()) {
    EXPECT_EQ(conjunto.GetPerfilesOrigen(), &troncal->GetPerfiles());
  }
  EXPECT_EQ(troncal->GetPerfilesDesmonte().at(0).GetPerfiles().at(1), troncal->GetPerfiles().at(1));
  EXPECT_EQ(troncal->GetPerfiles().at(0)->GetCantidadNombrada("aportaciones"),
            Perfil().GetCantidadNombrada("aportaciones"));

  // The connection to the area that was gone loads expired; processed flags come back clear.
  const auto& secundario = *p.GetAreas().at(2);
  EXPECT_TRUE(secundario.GetConexiones().front()->GetAreaDestino().expired());
  EXPECT_FALSE(secundario.GetConexiones().front()->EstaProcesada());
  EXPECT_EQ(troncal->GetConexiones().front()->GetAreaDestino().lock(), p.GetAreas().at(2));
}

INSTANTIATE_TEST_SUITE_P(BinarioYTexto, ArchivoProyectoTest, ::testing::Values(true, false));

// The file equals Boost's stock binary archive with every length and count cut to its low four
// bytes, which is what Boost writes where the size type has 32 bits.
TEST(ArchivoProyectoBytesTest, BinaryFileIsTheStockEncodingWithThirtyTwoBitSizes) {
  mdt::Proyecto p;
  LlenarProyectoEjemplo(p);
  std::stringbuf propio;
  {
    mdt::ArchivoBinarioSalida archivo(propio, kFlagsArchivoMDT);
    mdt::RegistrarClasesProyecto(archivo);
    archivo << static_cast<const mdt::Proyecto&>(p);
  }
  std::stringbuf stock;
  std::vector<std::size_t> tamanos;
  {
    ArchivoRegistro archivo(stock, kFlagsArchivoMDT);
    mdt::RegistrarClasesProyecto(archivo);
    archivo << static_cast<const mdt::Proyecto&>(p);
    tamanos = archivo.tamanos;
  }
  ASSERT_GT(tamanos.size(), 50U);
  const std::string s = stock.str();
  std::string esperado;
  std::size_t desde = 0;
  for (const std::size_t i : tamanos) {
    ASSERT_EQ(s.substr(i + 4, 4), std::string(4, '\0'));
    esperado += s.substr(desde, i + 4 - desde);
    desde = i + 8;
  }
  esperado += s.substr(desde);
  EXPECT_TRUE(propio.str() == esperado);
}

TEST(ArchivoProyectoBytesTest, GoldenFilesHoldTheLayoutAndLoadAndSaveBackByteForByte) {
  DirectorioTemporal dir;
  const std::string vacio = Leer(kGolden / "proyecto_vacio.bin");
  const std::string ejemplo = Leer(kGolden / "proyecto_ejemplo.bin");
  {
    mdt::Proyecto p;
    GuardarProyecto(p, "vacio.bin", true);
    EXPECT_EQ(Leer("vacio.bin"), vacio);
    LlenarProyectoEjemplo(p);
    GuardarProyecto(p, "ejemplo.bin", true);
    EXPECT_EQ(Leer("ejemplo.bin"), ejemplo);
  }
  for (const auto& [nombre, bytes] :
       {std::pair{"proyecto_vacio.bin", vacio}, std::pair{"proyecto_ejemplo.bin", ejemplo}}) {
    mdt::Proyecto p;
    CargarProyecto(p, (kGolden / nombre).string(), true);
    EXPECT_TRUE(Bytes(p) == bytes) << nombre;
  }
  // The example as the former layout stored it (class version 0 of the movements, without what
  // they applied) loads as the same project, and is saved in the current layout.
  for (const auto& [nombre, binario] :
       {std::pair{"proyecto_ejemplo_v0.bin", true}, std::pair{"proyecto_ejemplo_v0.txt", false}}) {
    mdt::Proyecto p;
    CargarProyecto(p, (kGolden / nombre).string(), binario);
    EXPECT_TRUE(Bytes(p) == ejemplo) << nombre;
  }
  // The movements' preambles: version 1 now, 0 in the former file; each movement then ends with
  // the flag of what it applied (clear: none is carried out).
  const std::string anterior = Leer(kGolden / "proyecto_ejemplo_v0.bin");
  EXPECT_EQ(ejemplo.size(), anterior.size() + 2);
  // The root's preamble (tracking flag 1, class version 0, object identifier 0), then the name.
  EXPECT_EQ(vacio.substr(0, 9), std::string("\x01\0\0\0\0\0\0\0\0", 9));
  EXPECT_EQ(vacio.substr(9, 12), std::string("\x08\0\0\0Proyecto", 12));
  // The second text (empty), then the areas: the vector's preamble (tracking 0, version 0), count 1
  // and item version 1 of shared pointers.
  EXPECT_EQ(U32(vacio, 21), 0U);
  EXPECT_EQ(vacio[25], '\0');
  EXPECT_EQ(U32(vacio, 26), 0U);
  EXPECT_EQ(U32(vacio, 30), 1U);
  EXPECT_EQ(U32(vacio, 34), 1U);
  EXPECT_EQ(vacio.find("mdt"), std::string::npos);
  EXPECT_EQ(ejemplo.find("mdt"), std::string::npos);
  EXPECT_EQ(ejemplo.find("Perfil"), std::string::npos);
  // A cut record's doubles 1, 2, 3, 4 are stored 4, 3, 2, 1.
  const std::size_t d = TrasTexto(ejemplo, "D1");
  EXPECT_EQ(F64(ejemplo, d), 4.0);
  EXPECT_EQ(F64(ejemplo, d + 8), 3.0);
  EXPECT_EQ(F64(ejemplo, d + 16), 2.0);
  EXPECT_EQ(F64(ejemplo, d + 24), 1.0);
  // The task's factor takes four bytes before the two quantities.
  const std::string unidad("\x09\0\0\0Terraplen\x02\0\0\0m3", 19);
  ASSERT_NE(ejemplo.find(unidad), std::string::npos);
  const std::size_t t = ejemplo.find(unidad) + unidad.size();
  float factor = 0;
  std::memcpy(&factor, ejemplo.data() + t, 4);
  EXPECT_EQ(factor, 0.8F);
  EXPECT_EQ(F64(ejemplo, t + 4), 60.0);
}

TEST(ArchivoProyectoTextoTest, TextFilesReadWithEitherLineEndAndAreWrittenInAnyLocale) {
  DirectorioTemporal dir;
  const std::string texto = Leer(kGolden / "proyecto_ejemplo.txt");
  EXPECT_EQ(texto.find('\r'), std::string::npos);
  mdt::Proyecto esperado;
  LlenarProyectoEjemplo(esperado);
  for (const char* nombre : {"proyecto_ejemplo.txt", "proyecto_ejemplo_crlf.txt"}) {
    mdt::Proyecto p;
    CargarProyecto(p, (kGolden / nombre).string(), false);
    EXPECT_TRUE(Bytes(p) == Bytes(esperado)) << nombre;
  }
  const std::locale anterior = std::locale::global(std::locale::classic());
  try {
    std::locale::global(std::locale("es_ES.UTF-8"));
  } catch (const std::runtime_error&) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");
  }
  GuardarProyecto(esperado, "p.txt", false);
  std::locale::global(anterior);
  EXPECT_EQ(Leer("p.txt"), texto);
}

TEST(ArchivoProyectoErroresTest, FileOfTheOtherKindMissingFileAndUnwritablePathRaise) {
  DirectorioTemporal dir;
  const auto codigo = [](const std::function<void()>& accion) {
    try {
      accion();
    } catch (const archive_exception& e) {
      return static_cast<int>(e.code);
    }
    return -1;
  };
  mdt::Proyecto p;
  const std::string antes = Bytes(p);
  EXPECT_NE(codigo([&] { CargarProyecto(p, (kGolden / "proyecto_ejemplo.bin").string(), false); }), -1);
  EXPECT_NE(codigo([&] { CargarProyecto(p, (kGolden / "proyecto_ejemplo.txt").string(), true); }), -1);
  EXPECT_EQ(codigo([&] { CargarProyecto(p, "no_existe.bin", true); }), archive_exception::input_stream_error);
  EXPECT_EQ(codigo([&] { GuardarProyecto(p, "no/existe/p.bin", true); }),
            archive_exception::output_stream_error);
  EXPECT_FALSE(fs::exists("no"));
  EXPECT_EQ(Bytes(p), antes);
  EXPECT_EQ(archive_exception::unregistered_cast, 10);
}

// Loads the bytes as CargarProyecto loads a binary file, without the file.
void CargarBytes(mdt::Proyecto& proyecto, const std::string& bytes) {
  CargarProyectoDeBytes(proyecto, bytes, true);
}

// Loads that fail leave the target as it was: the same objects, the same stored members.
void EsperarFalloSinCambios(const std::string& bytes, const std::string& caso) {
  mdt::Proyecto p;
  LlenarProyectoEjemplo(p);
  const std::string antes = Bytes(p);
  const auto troncal = p.GetAreas().at(0);
  bool fallo = false;
  try {
    CargarBytes(p, bytes);
  } catch (const archive_exception&) {
    fallo = true;
  } catch (const std::domain_error&) {
    fallo = true;
  }
  if (fallo) {
    EXPECT_TRUE(Bytes(p) == antes) << caso;
    EXPECT_EQ(p.GetAreas().at(0), troncal) << caso;
  }
}

TEST(ArchivoProyectoErroresTest, TruncatedAndFlippedFilesRaiseAndChangeNothing) {
  DirectorioTemporal dir;
  const std::string vacio = Leer(kGolden / "proyecto_vacio.bin");
  const std::string ejemplo = Leer(kGolden / "proyecto_ejemplo.bin");
  for (std::size_t n = 0; n < vacio.size(); ++n) {
    mdt::Proyecto p;
    EXPECT_THROW(CargarBytes(p, vacio.substr(0, n)), archive_exception) << n;
  }
  for (std::size_t n = 0; n < ejemplo.size(); n += 5) {
    mdt::Proyecto p;
    EXPECT_THROW(CargarBytes(p, ejemplo.substr(0, n)), archive_exception) << n;
  }
  Escribir("corto.bin", ejemplo.substr(0, ejemplo.size() / 2));
  mdt::Proyecto p;
  EXPECT_THROW(CargarProyecto(p, "corto.bin", true), archive_exception);
  for (std::size_t n = 0; n < ejemplo.size(); n += 23)
    EsperarFalloSinCambios(ejemplo.substr(0, n), std::to_string(n));
  std::mt19937 azar(71);
  for (int i = 0; i < 200; ++i) {
    std::string b = ejemplo;
    b[azar() % b.size()] ^= static_cast<char>(1U << (azar() % 8));
    EsperarFalloSinCambios(b, "flip " + std::to_string(i));
  }
}

TEST(ArchivoProyectoErroresTest, HugeCountFailsAtOnce) {
  DirectorioTemporal dir;
  std::string b = Leer(kGolden / "proyecto_vacio.bin");
  b.replace(30, 4, "\xFF\xFF\xFF\xFF");
  Escribir("grande.bin", b);
  mdt::Proyecto p;
  EXPECT_THROW(CargarProyecto(p, "grande.bin", true), archive_exception);
  b = Leer(kGolden / "proyecto_vacio.bin");
  b.replace(9, 4, "\xF0\xFF\xFF\xFF");
  Escribir("grande.bin", b);
  EXPECT_THROW(CargarProyecto(p, "grande.bin", true), archive_exception);
  // The text reader checks against the characters left.
  const std::string texto = Leer(kGolden / "proyecto_ejemplo.txt");
  const std::string areas = std::string("\x80 0 0 6 1 ");
  ASSERT_NE(texto.find(areas), std::string::npos);
  for (const auto& [de, a] : {std::pair{areas, std::string("\x80 0 0 4294967295 1 ")},
                              std::pair{std::string("8 Proyecto"), std::string("4294967295 Proyecto")}}) {
    std::string t = texto;
    t.replace(t.find(de), de.size(), a);
    EXPECT_THROW(CargarProyectoDeBytes(p, t, false), archive_exception) << a;
  }
  EXPECT_EQ(p.GetNombre(), "Proyecto");
}

std::string U32Bytes(std::uint32_t v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}

// A chain of areas, each holding one connection whose destination is a new area: every level
// nests two object loads inside the previous level's.
TEST(ArchivoProyectoErroresTest, DeeplyNestedAreasFailWithTheNestingError) {
  mdt::Proyecto p("P", "");
  auto a0 = std::make_shared<mdt::Area>("A0", "n", false, false, false, false);
  auto a1 = std::make_shared<mdt::Area>("A1", "n", false, false, false, false);
  a0->AgregarConexion(std::make_shared<mdt::Conexion>(a0, a1, "K", "t", 0.0, 0.0, 0.0, false));
  p.AgregarArea(a0);
  std::string bytes = Bytes(p);
  // Cut where the new area A1 begins; its class identifier is the one of the pointer before.
  const std::size_t inicio = bytes.find(std::string("\x02\0\0\0A1", 6));
  ASSERT_NE(inicio, std::string::npos);
  const std::string area = bytes.substr(inicio - 6, 2);
  bytes.resize(inicio);
  for (std::uint32_t nivel = 1; nivel <= 100000; ++nivel) {
    bytes += std::string("\x02\0\0\0A1\x01\0\0\0n\0\0\0\0\0\x01\0\x01\0\0\0\x01\0\0\0\x02\0", 28);
    bytes += U32Bytes(2 + 2 * nivel);
    bytes += std::string("\x01\0\0\0K\x01\0\0\0t", 10);
    bytes += area + U32Bytes(1 + 2 * nivel) + area + U32Bytes(3 + 2 * nivel);
  }
  mdt::Proyecto destino;
  try {
    CargarBytes(destino, bytes);
    ADD_FAILURE() << "loaded";
  } catch (const mdt::ErrorAnidamiento& e) {
    EXPECT_EQ(e.code, archive_exception::other_exception);
  }
  EXPECT_EQ(destino.GetAreas().size(), 1U);
  // A chain of 100 levels, far more than any project holds, still loads.
  mdt::Proyecto cadena("P", "");
  auto anterior = std::make_shared<mdt::Area>("A0", "n", false, false, false, false);
  cadena.AgregarArea(anterior);
  for (int i = 1; i <= 100; ++i) {
    auto siguiente = std::make_shared<mdt::Area>("A" + std::to_string(i), "n", false, false, false, false);
    anterior->AgregarConexion(
        std::make_shared<mdt::Conexion>(anterior, siguiente, "K", "t", 0.0, 0.0, 0.0, false));
    cadena.AgregarArea(siguiente);
    anterior = siguiente;
  }
  mdt::Proyecto copia("Q", "");
  CargarBytes(copia, Bytes(cadena));
  EXPECT_TRUE(Bytes(copia) == Bytes(cadena));
}

TEST(ArchivoProyectoErroresTest, FailedSaveLeavesThePreviousFile) {
  DirectorioTemporal dir;
  mdt::Proyecto p;
  GuardarProyecto(p, "p.bin", true);
  const std::string antes = Leer("p.bin");
  // A profile set taking its profiles from an axis stored after it: Boost refuses the object
  // stored by value after it was stored through a pointer.
  auto primero = std::make_shared<mdt::Eje>("E1", "Uno", 0.0, 10.0, false);
  auto segundo = std::make_shared<mdt::Eje>("E2", "Dos", 0.0, 10.0, false);
  primero->GetPerfilesDesmonte().emplace_back(0.0, 10.0, &segundo->GetPerfiles(), 1);
  p.AgregarArea(primero);
  p.AgregarArea(segundo);
  EXPECT_THROW(GuardarProyecto(p, "p.bin", true), archive_exception);
  EXPECT_EQ(Leer("p.bin"), antes);
  EXPECT_EQ(FicherosQueEmpiezan("p.bin").size(), 1U);
}

TEST(ArchivoProyectoTest, CargarLoadsTheBinaryKind) {
  DirectorioTemporal dir;
  mdt::Proyecto fuente;
  LlenarProyectoEjemplo(fuente);
  GuardarProyecto(fuente, "p.bin", true);
  mdt::Proyecto p;
  p.Cargar("p.bin");
  EXPECT_TRUE(Bytes(p) == Bytes(fuente));
}

// Writes the golden files (run by hand with --gtest_also_run_disabled_tests after a deliberate
// change of the layout).
TEST(ArchivoProyectoBytesTest, DISABLED_EscribirGolden) {
  mdt::Proyecto vacio;
  GuardarProyecto(vacio, (kGolden / "proyecto_vacio.bin").string(), true);
  mdt::Proyecto p;
  LlenarProyectoEjemplo(p);
  GuardarProyecto(p, (kGolden / "proyecto_ejemplo.bin").string(), true);
  GuardarProyecto(p, (kGolden / "proyecto_ejemplo.txt").string(), false);
  std::string crlf;
  for (const char c : Leer(kGolden / "proyecto_ejemplo.txt"))
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Escribir(kGolden / "proyecto_ejemplo_crlf.txt", crlf);
  CopiarAlPortapapeles(p, KALVIO_SOURCE_DIR "/tests/fuzz/fuzz_portapapeles/portapapeles_ejemplo.bin");
  // Fuzz seeds with movements carried out (what they applied stored).
  ObraEjecutada o(1.6);
  for (const auto& m : MovimientosDe(o.proyecto)) m->Ejecutar();
  GuardarProyecto(o.proyecto, KALVIO_SOURCE_DIR "/tests/fuzz/fuzz_proyecto_binario/proyecto_ejecutado.bin",
                  true);
  GuardarProyecto(o.proyecto, KALVIO_SOURCE_DIR "/tests/fuzz/fuzz_proyecto_texto/proyecto_ejecutado.txt",
                  false);
}

}  // namespace
