// The palette hook: read-only, disabled and non-current fields in one pair of colours, editable
// ones in the other; kinds other than text and background pass unchanged.
#include "validator/controls/filtrar_paleta.h"

#include <gtest/gtest.h>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/window.h"
#include "validator/controls/colores_tablas.h"

namespace {

class FiltrarPaletaTest : public ::testing::Test {
 protected:
  void SetUp() override { InstalarFiltroPaleta(); }
  void TearDown() override {
    zafPaletteHook = nullptr;
    PonerColorTextoNormal(2);
    PonerColorTextoLectura(4);
  }
};

TEST_F(FiltrarPaletaTest, FieldsAreColouredByWhetherTheyCanBeEdited) {
  struct Caso {
    const char* que;
    bool soloLectura, grupoInhabilitado, noActual, padreNoActual;
    ZafLogicalColor texto;
  } casos[] = {
      {"editable", false, false, false, false, 2},
      {"read-only", true, false, false, false, 4},
      {"inside a disabled group", false, true, false, false, 4},
      {"cannot become current", false, false, true, false, 4},
      {"its group cannot become current", false, false, false, true, 4},
  };
  for (const Caso& c : casos) {
    ZafWindow ventana(0, 0, 20, 5);
    auto* grupo = new ZafGroup(0, 0, 20, 4);
    ventana.Add(grupo);
    auto* campo = new ZafString(1, 1, 10, L"x");
    grupo->Add(campo);
    campo->SetTextColor(9);
    campo->SetViewOnly(c.soloLectura);
    grupo->SetDisabled(c.grupoInhabilitado);
    campo->SetNoncurrent(c.noActual);
    grupo->SetNoncurrent(c.padreNoActual);
    for (int tipo : {ZAF_PM_TEXT, ZAF_PM_BACKGROUND}) {
      const ZafPaletteStruct p = ZafObjectPalette(*campo, tipo, ZafPaletteState(*campo));
      EXPECT_EQ(p.colorForeground, c.texto) << c.que;
      EXPECT_EQ(p.colorBackground, 253) << c.que;
    }
    // Other kinds, and objects that are no text field, keep their own colours.
    EXPECT_EQ(ZafObjectPalette(*campo, 5, 0).colorForeground, 9) << c.que;
    ZafPrompt rotulo(0, 0, 5, L"p");
    rotulo.SetTextColor(9);
    EXPECT_EQ(ZafObjectPalette(rotulo, ZAF_PM_TEXT, 0).colorForeground, 9);
  }
}

TEST_F(FiltrarPaletaTest, FollowsTheTableColoursAndKeepsTheFont) {
  PonerColorTextoNormal(12);
  ZafString campo(1, 1, 10, L"x");
  ZafPaletteStruct encontrada;
  encontrada.font = 3;
  const ZafPaletteStruct& p = FiltrarPaleta(encontrada, ZAF_PM_TEXT, campo);
  EXPECT_EQ(&p, &PaletaFiltrada);
  EXPECT_EQ(p.colorForeground, 12);
  EXPECT_EQ(p.font, 3);
}

}  // namespace
