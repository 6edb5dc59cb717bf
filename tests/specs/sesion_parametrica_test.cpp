// Opening concepts of a parametric library, choosing options, counting combinations and the
// global choices kept in the configuration.
#include "specs/sesion_parametrica.h"

#include <climits>
#include <sstream>

#include "bank/banco.h"
#include "core/fichero_configuracion.h"
#include "specs/interfaz_dll_parametrica.h"
#include "tests/specs/dll_prueba.h"

namespace {

// The codes BdcLee was asked for, in order.
std::vector<std::string> Lecturas(const std::string& registro) {
  std::vector<std::string> codigos;
  std::istringstream lineas(registro);
  for (std::string linea; std::getline(lineas, linea);) {
    if (linea.rfind("BdcLee(\"", 0) == 0) codigos.push_back(linea.substr(8, linea.size() - 10));
  }
  return codigos;
}

}  // namespace

class SesionTest : public DllPruebaTest {
 protected:
  // A session on a bank naming the test library `fichero`, installed in the folder.
  std::unique_ptr<SesionParametrica> Sesion(const std::string& fichero) {
    Instalar(fichero);
    bancos_.push_back(BancoConDll("banco" + std::to_string(bancos_.size()), "C:\\DLL\\" + fichero, fichero));
    auto sesion = std::make_unique<SesionParametrica>(bancos_.back());
    EXPECT_TRUE(sesion->Interfaz() && sesion->Interfaz()->Cargada());
    return sesion;
  }
  void TearDown() override {
    for (Banco* banco : bancos_) banco->Forget();
    DllPruebaTest::TearDown();
  }
  std::vector<Banco*> bancos_;
};

TEST_F(SesionTest, ADerivedCodeOpensItsFamilyWithTheOptionsOfItsLetters) {
  auto sesion = Sesion("completa.dll");
  InterfazDllParametrica& dll = *sesion->Interfaz();
  EXPECT_TRUE(sesion->AbrirConcepto("ABCDEFab"));
  EXPECT_EQ(sesion->Codigo().Narrow(), "ABCDEF$");
  EXPECT_EQ(sesion->OpcionElegida(0), 0);
  EXPECT_EQ(sesion->OpcionElegida(1), 1);
  EXPECT_NE(Registro(dll).find("BdcCalcula(" + std::to_string(sesion->Handle()) + ",[0,1])"),
            std::string::npos);
  // A letter past the options, an invalid combination, a short code.
  EXPECT_FALSE(sesion->AbrirConcepto("ABCDEFaz"));
  EXPECT_FALSE(sesion->AbrirConcepto("ABCDEFcc"));
  VaciarRegistro(dll);
  EXPECT_FALSE(sesion->AbrirConcepto("ABCDE"));
  EXPECT_EQ(Registro(dll), "");
  // Opening again closes the previous handle: one stays open, and none after the session.
  EXPECT_TRUE(sesion->AbrirConcepto("ABCDEFba"));
  EXPECT_EQ(Abiertos(dll), 1);
  sesion.reset();
  EXPECT_EQ(Abiertos(dll), 0);
}

TEST_F(SesionTest, ShorterFamiliesAreTriedLongestFirst) {
  auto sesion = Sesion("solo_abcd.dll");
  EXPECT_FALSE(sesion->AbrirConcepto("ABCDEFab"));
  EXPECT_EQ(Lecturas(Registro(*sesion->Interfaz())),
            (std::vector<std::string>{"ABCDEF$", "ABCDEFa$", "ABCDEF$", "ABCDE$", "ABCD$"}));
  EXPECT_TRUE(sesion->AbrirConcepto("ABCDba"));
  EXPECT_EQ(sesion->OpcionElegida(0), 1);
}

TEST_F(SesionTest, ALibraryThatDecodesItsCodesNamesTheFamily) {
  auto sesion = Sesion("codificacion.dll");
  EXPECT_TRUE(sesion->AbrirConcepto("ABCDEFba"));
  EXPECT_EQ(sesion->Codigo().Narrow(), "ABCDEF$");
  EXPECT_EQ(sesion->OpcionElegida(0), 1);
  EXPECT_EQ(sesion->OpcionElegida(1), 0);
  const std::string registro = Registro(*sesion->Interfaz());
  EXPECT_NE(registro.find("BdcFamilia(\"ABCDEFba\")"), std::string::npos);
  EXPECT_NE(registro.find("BdcDecodifica(\"ABCDEFba\")"), std::string::npos);
  EXPECT_EQ(Lecturas(registro).size(), 0U);
}

TEST_F(SesionTest, ValidCombinationsAreCountedByTheLibraryEnumeratedOrSampled) {
  auto sesion = Sesion("completa.dll");
  InterfazDllParametrica& dll = *sesion->Interfaz();
  struct Caso {
    const char* familia;
    int total;
    int validas;
    int llamadasValida;  // -1: not checked
  };
  const Caso casos[] = {
      {"CIEN$", 100, 75, 0},         // the library's own count of invalid ones
      {"NUEVE$", 9999, 8888, 9999},  // enumerated
      {"SINPAR$", 1, 0, 0},          // no parameters
      {"NEGAT$", 0, 0, 0},           // a negative option count counts as 0
      {"GRANDE$", 300, 1, 300},      // options past 255 are kept whole
  };
  for (const Caso& caso : casos) {
    ASSERT_TRUE(sesion->Abrir(caso.familia)) << caso.familia;
    VaciarRegistro(dll);
    EXPECT_EQ(sesion->TotalCombinaciones(), caso.total) << caso.familia;
    EXPECT_EQ(sesion->CombinacionesValidas(false), caso.validas) << caso.familia;
    EXPECT_EQ(Llamadas(dll, "BdcValida"), caso.llamadasValida) << caso.familia;
  }
  ASSERT_TRUE(sesion->Abrir("GRANDE$"));
  EXPECT_TRUE(sesion->OpcionPosible(0, 299));
  EXPECT_FALSE(sesion->OpcionPosible(0, 299 - 256));

  // 10 000 combinations are sampled, at most 60 000 calls, the same estimate every time.
  int estimaciones[2] = {};
  for (int& estimacion : estimaciones) {
    ASSERT_TRUE(sesion->Abrir("DIEZM$"));
    VaciarRegistro(dll);
    estimacion = sesion->CombinacionesValidas(false);
    EXPECT_LE(Llamadas(dll, "BdcValida"), 60000);
    EXPECT_GE(Llamadas(dll, "BdcValida"), 10000);
  }
  EXPECT_EQ(estimaciones[0], estimaciones[1]);
  EXPECT_NEAR(estimaciones[0], 9000, 150);

  // Past 32 bits: the largest total, sampled.
  ASSERT_TRUE(sesion->Abrir("ENORME$"));
  VaciarRegistro(dll);
  EXPECT_EQ(sesion->TotalCombinaciones(), INT_MAX);
  EXPECT_EQ(sesion->CombinacionesValidas(false), INT_MAX);
  EXPECT_LE(Llamadas(dll, "BdcValida"), 60000);
}

TEST_F(SesionTest, CountsStayUntilTheNextOpening) {
  auto sesion = Sesion("completa.dll");
  ASSERT_TRUE(sesion->Abrir("ABCDEF$"));
  EXPECT_EQ(sesion->CombinacionesValidas(true), 0);  // only the library's count: none given
  EXPECT_EQ(sesion->CombinacionesValidas(false), 0);
  ASSERT_TRUE(sesion->Abrir("ABCDEF$"));
  EXPECT_EQ(sesion->CombinacionesValidas(false), 8);
  // A possibility query on a large concept does not count: the later count is real.
  ASSERT_TRUE(sesion->Abrir("DIEZM$"));
  EXPECT_TRUE(sesion->OpcionPosible(0, 1));
  EXPECT_FALSE(sesion->OpcionPosible(0, 0));
  EXPECT_NEAR(sesion->CombinacionesValidas(false), 9000, 150);
  // On a small one the enumerated list answers (enumerating leaves every option at 0).
  ASSERT_TRUE(sesion->Abrir("ABCDEF$"));
  EXPECT_EQ(sesion->CombinacionesValidas(false), 8);
  ASSERT_TRUE(sesion->ElegirOpcion(0, 2));
  VaciarRegistro(*sesion->Interfaz());
  EXPECT_TRUE(sesion->OpcionPosible(1, 1));
  EXPECT_FALSE(sesion->OpcionPosible(1, 2));
  EXPECT_EQ(Llamadas(*sesion->Interfaz(), "BdcValida"), 0);
}

TEST_F(SesionTest, GlobalChoicesAreReadAndWrittenUnderOneLiteralKey) {
  Instalar("completa.dll");
  const std::string ruta = Carpeta() + "/completa.dll";
  FicheroConfiguracion* configuracion = ObtenerConfiguracion();
  configuracion->PonerParametricoGlobal(SesionParametrica::ClaveGlobal(ruta, "Zona clim\xE1tica"), 2);
  configuracion->PonerParametricoGlobal(SesionParametrica::ClaveGlobal(ruta, "Exposici\xF3n"), 3);  // = count
  auto sesion = Sesion("completa.dll");
  ASSERT_TRUE(sesion->AbrirConcepto("ABCDEFab"));
  EXPECT_EQ(sesion->OpcionGlobalElegida(0), 2);
  EXPECT_EQ(sesion->OpcionGlobalElegida(1), 0);
  EXPECT_NE(Registro(*sesion->Interfaz()).find("BdcGloCalcula([2,0])"), std::string::npos);
  ASSERT_TRUE(sesion->ElegirOpcionGlobal(1, 1));
  sesion->GuardarGlobales();
  EXPECT_EQ(configuracion->ParametricoGlobal(SesionParametrica::ClaveGlobal(ruta, "Exposici\xF3n")), 1);

  // Libraries with one and three global parameters keep their own choices.
  auto uno = Sesion("globales1.dll");
  auto tres = Sesion("globales3.dll");
  ASSERT_TRUE(uno->Abrir("ABCDEF$"));
  ASSERT_TRUE(tres->Abrir("ABCDEF$"));
  EXPECT_EQ(uno->NumeroParametrosGlobales(), 1);
  EXPECT_TRUE(tres->ElegirOpcionGlobal(2, 4));
  EXPECT_FALSE(uno->ElegirOpcionGlobal(2, 1));
  EXPECT_EQ(tres->OpcionGlobalElegida(2), 4);
  EXPECT_EQ(sesion->OpcionGlobalElegida(1), 1);
  // A label shaped as a path of the storage stays one key of its section.
  ASSERT_TRUE(uno->ElegirOpcionGlobal(0, 3));
  uno->GuardarGlobales();
  EXPECT_EQ(configuracion->LeerEntero(L"OPCIONES", L"DECIMALES", -1), -1);
  EXPECT_EQ(configuracion->ParametricoGlobal(
                SesionParametrica::ClaveGlobal(Carpeta() + "/globales1.dll", "~..~OPCIONES~DECIMALES")),
            3);
}

TEST(ClaveGlobalTest, TheKeyIsOneLiteralNameOrNoneWhenTooLong) {
  EXPECT_EQ(SesionParametrica::ClaveGlobal("/p/a.dll", "~..~X*?%"), L"/p/a.dll>%7E..%7EX%2A%3F%25");
  EXPECT_EQ(SesionParametrica::ClaveGlobal("/p", std::string(252, 'x')).size(), 255U);
  EXPECT_EQ(SesionParametrica::ClaveGlobal("/p", std::string(253, 'x')), L"");
}
