// Opening another database folder: protection, conversion by the external program, bank upgrade.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "persistence/copia_carpetas.h"
#include "tests/persistence/gestor_prueba.h"

namespace fs = std::filesystem;

namespace {

// What the bank hooks were asked (the fake bank is a test concept whose code is its version).
struct Llamadas {
  // Records the pattern and state of the last calculation-state call, the last mode set, and the
  // number of unit-list resets.
  std::string estadoCalculo;
  int modo = 0;
  int reinicios = 0;
};
Llamadas llamadas;

OperacionesBanco BancoDePrueba() {
  OperacionesBanco o;
  // The version is read from and written to the bank concept's own code.
  o.version = [](Turno& b) { return b.ObtenerCodigo(); };
  o.asignarVersion = [](Turno& b, const PtString& v) { b.AsignarCodigo(v); };
  o.asignarModo = [](Turno&, int modo) { llamadas.modo = modo; };
  o.asignarEstadoCalculoPorCodigo = [](Turno&, const PtString& patron, int estado) {
    llamadas.estadoCalculo = patron.Narrow() + " " + std::to_string(estado);
  };
  o.reiniciarListasUnidades = [](PtBase*) { ++llamadas.reinicios; };
  return o;
}

std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CarpetaTest : public GestorTest {
 protected:
  void SetUp() override {
    GestorTest::SetUp();
    llamadas = {};
    BaseGBD::PonerOperacionesBanco(BancoDePrueba());
    // Builds a manager whose bank is stored at version 5.00. Assign must succeed before Store. A
    // second manager then creates database 01.
    propio_ = std::make_unique<GestorPrueba>("LOCAL");
    propio_->Crear("", "BANCO", "LOCAL");
    banco_ = new ConceptoPrueba("5.00");
    ASSERT_EQ(banco_->Assign(propio_->ObtenerBase()), 0);
    ASSERT_EQ(banco_->Store(0), 0);
    propio_->PonerBanco(banco_);
    GestorPrueba otro("LOCAL");
    otro.CrearBase("", "01", "LOCAL");
  }
  void TearDown() override {
    // The fake bank operations are removed so that later tests do not use them.
    BaseGBD::PonerOperacionesBanco({});
    propio_.reset();  // gives the bank root and the bases up while the database runs
    GestorTest::TearDown();
  }
  // A converter that writes its arguments and its folder into the working directory.
  void Conversor() {
    fs::create_directory("Borkan6");
    const std::string aqui = fs::current_path().string();
    // The script writes its own path and each of its arguments, one per line, to "argumentos", and
    // its working directory to "carpeta".
    std::ofstream("Borkan6/mirvexa") << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do echo \"$a\"; done > " << aqui
                                     << "/argumentos\npwd > " << aqui << "/carpeta\n";
    // owner_all lets the script run.
    fs::permissions("Borkan6/mirvexa", fs::perms::owner_all);
    std::ofstream("Borkan6/parametr.bc3") << "~V|";
  }

  std::unique_ptr<GestorPrueba> propio_;
  ConceptoPrueba* banco_ = nullptr;
};

}  // namespace

TEST_F(CarpetaTest, AnOldBankRunsTheConverterAndIsUpgraded) {
  Conversor();
  const std::string aqui = fs::current_path().string();
  propio_->AbrirCarpeta("", "01", "LOCAL");
  // The converter gets the working directory, the folder code 01 and the parameter file path, and
  // it runs from inside its own folder.
  EXPECT_EQ(Leer("argumentos"),
            aqui + "/Borkan6/mirvexa\n" + aqui + "\n01\n" + aqui + "/Borkan6/parametr.bc3\n");
  EXPECT_EQ(Leer("carpeta"), aqui + "/Borkan6\n");
  EXPECT_FALSE(fs::exists("Borkan6/parametr.bc3"));
  // The old bank makes the opening set state 3 on every code, reset the unit lists once, set mode
  // 1 and raise the version to 11.0.
  EXPECT_EQ(llamadas.estadoCalculo, "* 3");  // below 6.00
  EXPECT_EQ(llamadas.reinicios, 1);
  EXPECT_EQ(llamadas.modo, 1);
  EXPECT_EQ(propio_->VersionBanco(), "11.0");
  EXPECT_FALSE(fs::exists("BANCO/mmnts/objects.dat"));  // made again by the next opening
}

TEST_F(CarpetaTest, ACurrentBankStartsNoConverter) {
  Conversor();
  // "11.0" would sort below "6.00" as text, yet it counts as current, so the version is not
  // compared as plain text.
  for (const char* version : {"7.00", "11.0", "7.5"}) {
    SCOPED_TRACE(version);
    llamadas = {};
    propio_->AsignarVersionBanco(version);
    propio_->AbrirCarpeta("", "01", "LOCAL");
    EXPECT_FALSE(fs::exists("argumentos"));
    EXPECT_TRUE(fs::exists("Borkan6/parametr.bc3"));
    EXPECT_EQ(llamadas.estadoCalculo, "");
    EXPECT_EQ(llamadas.modo, 1);
    EXPECT_EQ(propio_->VersionBanco(), "11.0");
  }
}

TEST_F(CarpetaTest, AMissingConverterFailsTheOpeningWithItsName) {
  // Without the converter the opening fails with kCannotOpen and names the missing path, and the
  // bank version stays at 5.00.
  const auto [mensaje, codigo] = ErrorPoet([&] { propio_->AbrirCarpeta("", "01", "LOCAL"); });
  EXPECT_EQ(mensaje, "No se encuentra el programa de conversi\xF3n de bases de datos antiguas: " +  // ó
                         fs::current_path().string() + "/Borkan6/mirvexa");
  EXPECT_EQ(codigo, pt::kCannotOpen);
  EXPECT_EQ(propio_->VersionBanco(), "5.00");
}

TEST_F(CarpetaTest, AProtectedOrMissingDataFileIsRefused) {
  propio_->AsignarVersionBanco("11.0");
  // A protected database is refused.
  ProtegerBaseDatos("", "01");
  EXPECT_EQ(ErrorPoet([&] { propio_->AbrirCarpeta("", "01", "LOCAL"); }).first,
            "No se puede abrir la base de datos");
  DesprotegerBaseDatos("", "01");
  ASSERT_TRUE(propio_->Abrir(2));
  // After unprotecting, database 02, which has no data file, is refused with the same text.
  EXPECT_EQ(ErrorPoet([&] { propio_->AbrirCarpeta("", "02", "LOCAL"); }).first,
            "No se puede abrir la base de datos");
  GestorPrueba otro("LOCAL");
  // A new folder gets its objects.dat file under the given path and code.
  otro.CrearCarpeta("nuevas", "03", "LOCAL");
  EXPECT_TRUE(fs::exists("nuevas/03/objects.dat"));
}
