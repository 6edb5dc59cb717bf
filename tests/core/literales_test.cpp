#include "core/literales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> avisos;
void Recoger(const std::string& mensaje) { avisos.push_back(mensaje); }

class LiteralesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    avisos.clear();
    anterior_ = PonerNotificadorLiterales(Recoger);
  }
  void TearDown() override {
    PonerNotificadorLiterales(anterior_);
    VaciarLiterales();
    CargarLiterales("es", "ES");
  }
  NotificadorLiterales anterior_ = nullptr;
};

TEST_F(LiteralesTest, RunningLanguageAndExplicitCodes) {
  struct Caso { const char* idioma; const char* pais; const char* codigo; const char* esperado; };
  const Caso casos[] = {
      {"en", "GB", "", "Warning"},
      {"en", "GB", "es", "Aviso"},
      {"es", "ES", "", "Aviso"},
      {"es", "ES", "en", "Warning"},
      {"pt", "BR", "", "Aviso"},
      {"pt", "BR", "en", "Warning"},
      {"fr", "ES", "", "Aviso"},
  };
  for (const auto& c : casos) {
    CargarLiterales(c.idioma, c.pais);
    EXPECT_EQ(BuscarLiteral("L_GENERAL_1", c.codigo), c.esperado) << c.idioma << " " << c.codigo;
  }
  CargarLiterales("en", "GB");
  EXPECT_EQ(BuscarLiteralAncho("L_DIAESTIN_1", "es"), L"Interrupci\u00F3n del proceso.");
  EXPECT_TRUE(avisos.empty());
}

TEST_F(LiteralesTest, MexicanTableForMexicoUnlessEnglishOrPortuguese) {
  CargarLiterales("fr", "MX");
  EXPECT_EQ(BuscarLiteral("L_GESTERRO_4"), "Error Irrecuperable");
  EXPECT_EQ(TraducirNombreCompuesto("CODIGO_DESCRIPCION 2"), "CODIGO_DESCRIPCION 2");
  EXPECT_TRUE(avisos.empty());
}

TEST_F(LiteralesTest, MissingKeysYieldEmptyTextAndOneNotice) {
  CargarLiterales("en", "GB");
  EXPECT_EQ(BuscarLiteral(""), "");
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(BuscarLiteral("INICIO_LECTORES"), "");
  EXPECT_EQ(BuscarLiteral("L_NOEXISTE_1"), "");
  ASSERT_EQ(avisos.size(), 2u);
  EXPECT_EQ(avisos[0], "Error buscando literal INICIO_LECTORES");
  EXPECT_EQ(avisos[1], "Error buscando literal L_NOEXISTE_1");
}

TEST_F(LiteralesTest, ListingNamesTranslateBothWays) {
  CargarLiterales("en", "GB");
  EXPECT_EQ(BuscarClaveLector("CODE"), "CODIGO");
  EXPECT_EQ(BuscarClaveLector("UNKNOWN NAME"), "UNKNOWN NAME");
  EXPECT_EQ(BuscarClaveLector(""), "");
  EXPECT_EQ(BuscarLiteral("CODIGO"), "CODE");
  EXPECT_EQ(TraducirNombreCompuesto("CODIGO_DESCRIPCION 2"), "CODE_DESCRIPTION 2");
  EXPECT_EQ(TraducirNombreCompuesto("TITULO_ 12"), "TITLE_ 12");
  CargarLiterales("es", "ES");
  EXPECT_EQ(TraducirNombreCompuesto("CODIGO_DESCRIPCION 2"), "CODIGO_DESCRIPCION 2");
  EXPECT_EQ(BuscarClaveLector("CODIGO"), "CODIGO");
}

TEST_F(LiteralesTest, WholeNamesAreLookedUpWithoutCuttingTheirDigits) {
  CargarLiterales("en", "GB");
  TraducirNombreCompuesto("EXPLANADA1");
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0], "Error buscando literal EXPLANADA1");
}

}  // namespace
