// The palette hook: read-only, disabled and non-current fields in one pair of colours, editable
// ones in the other; kinds other than text and background pass unchanged.
#include "validator/controls/filtrar_paleta.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/date_field.h"
#include "platform/toolkit/table.h"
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

// Every kind of field the hook sees, in every state, with and without colours of its own: a colour
// set on the field (its text colour, its background) is the one it paints with; the table colours
// only fill the colours it leaves unset, by whether it can be edited.
TEST_F(FiltrarPaletaTest, AFieldsOwnColoursPrevailAndTheTableColoursFillTheRest) {
  struct Estado {
    const char* que;
    bool soloLectura, grupoInhabilitado, noActual, padreNoActual;
    ZafLogicalColor tabla;  // the table's text colour for the state
  } estados[] = {
      {"editable", false, false, false, false, 2},
      {"read-only", true, false, false, false, 4},
      {"inside a disabled group", false, true, false, false, 4},
      {"cannot become current", false, false, true, false, 4},
      {"its group cannot become current", false, false, false, true, 4},
  };
  enum Clase { kTexto, kArea, kCombo };
  for (const Clase clase : {kTexto, kArea, kCombo})
    for (const Estado& e : estados)
      for (const ZafLogicalColor propioTexto : {ZAF_CLR_DEFAULT, ZafLogicalColor{12}, ZafLogicalColor{0}})
        for (const ZafLogicalColor propioFondo : {ZAF_CLR_DEFAULT, ZafLogicalColor{9}}) {
          // A text area has no read-only mark of its own; a view-only combo can still be chosen
          // from: editable.
          if (clase != kTexto && e.soloLectura) continue;
          const std::string que = std::string(clase == kTexto  ? "text field "
                                              : clase == kArea ? "text area "
                                                               : "combo ") +
                                  e.que + ", own colours " + std::to_string(propioTexto) + "/" +
                                  std::to_string(propioFondo);
          ZafWindow ventana(0, 0, 20, 5);
          auto* grupo = new ZafGroup(0, 0, 20, 4);
          ventana.Add(grupo);
          ZafWindowObject* campo = nullptr;
          if (clase == kTexto) {
            auto* texto = new ZafString(1, 1, 10, L"x");
            texto->SetViewOnly(e.soloLectura);
            campo = texto;
          } else if (clase == kArea) {
            campo = new ZafText(1, 1, 10, 2, L"x");
          } else {
            campo = new ZafComboBox(1, 1, 10, 1);
          }
          grupo->Add(campo);
          campo->SetTextColor(propioTexto, ZAF_CLR_DEFAULT);
          campo->SetBackgroundColor(propioFondo, ZAF_CLR_DEFAULT);
          grupo->SetDisabled(e.grupoInhabilitado);
          campo->SetNoncurrent(e.noActual);
          grupo->SetNoncurrent(e.padreNoActual);
          const ZafLogicalColor texto = propioTexto != ZAF_CLR_DEFAULT ? propioTexto : e.tabla;
          const ZafLogicalColor fondo = propioFondo != ZAF_CLR_DEFAULT ? propioFondo : ZAF_CLR_PLATFORM;
          for (int tipo : {ZAF_PM_TEXT, ZAF_PM_BACKGROUND}) {
            const ZafPaletteStruct p = ZafObjectPalette(*campo, tipo, ZafPaletteState(*campo));
            EXPECT_EQ(p.colorForeground, texto) << que;
            EXPECT_EQ(p.colorBackground, fondo) << que;
          }
          // Other kinds pass unchanged.
          EXPECT_EQ(ZafObjectPalette(*campo, 5, 0).colorForeground, propioTexto) << que;
        }
  // An object that is no text field keeps its own colours, set or not.
  ZafPrompt rotulo(0, 0, 5, L"p");
  EXPECT_EQ(ZafObjectPalette(rotulo, ZAF_PM_TEXT, 0).colorForeground, ZAF_CLR_DEFAULT);
  rotulo.SetTextColor(9);
  EXPECT_EQ(ZafObjectPalette(rotulo, ZAF_PM_TEXT, 0).colorForeground, 9);
}

// A palette of the field's own format data is its own too: its colours prevail, and a format that
// gives only a font leaves the colours to the table.
TEST_F(FiltrarPaletaTest, AFormatsOwnColoursPrevailToo) {
  ZafString campo(1, 1, 10, L"x");
  campo.SetViewOnly(true);
  ZafPaletteStruct formato;
  formato.font = 3;
  campo.MakeFormatData().SetPalette(ZAF_PM_TEXT, ZAF_PM_READ_ONLY, formato);
  EXPECT_EQ(ZafObjectPalette(campo, ZAF_PM_TEXT, ZAF_PM_READ_ONLY).colorForeground, 4);
  formato.colorForeground = 5;
  formato.colorBackground = 14;
  campo.MakeFormatData().SetPalette(ZAF_PM_TEXT, ZAF_PM_READ_ONLY, formato);
  const ZafPaletteStruct p = ZafObjectPalette(campo, ZAF_PM_TEXT, ZAF_PM_READ_ONLY);
  EXPECT_EQ(p.colorForeground, 5);
  EXPECT_EQ(p.colorBackground, 14);
  EXPECT_EQ(p.font, 3);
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

// A table cell writes in its own font, or in its record's when its format gives none; a field
// outside a record keeps the font found.
TEST_F(FiltrarPaletaTest, TableCellsWithoutAFontOfTheirOwnTakeTheirRecordsFont) {
  struct Caso {
    const char* que;
    int fuenteCelda;     // -1: the cell has no format data
    int fuenteRegistro;  // -1: the record has no format data
    std::uint8_t esperada;
  } casos[] = {
      {"own font", 2, 5, 2},
      {"no font of its own", ZAF_FNT_NONE, 5, 5},
      {"no format data", -1, 5, 5},
      {"neither has one", -1, -1, ZAF_FNT_NONE},
  };
  for (const Caso& c : casos) {
    ZafTable tabla(0, 0, 30, 5);
    auto* celda = new ZafString(0, 0, 10, L"x");
    tabla.AddColumn(celda);
    ZafPaletteStruct formato;
    if (c.fuenteCelda >= 0) {
      formato.font = static_cast<std::uint8_t>(c.fuenteCelda);
      celda->MakeFormatData().SetPalette(ZAF_PM_TEXT, 0, formato);
    }
    if (c.fuenteRegistro >= 0) {
      formato.font = static_cast<std::uint8_t>(c.fuenteRegistro);
      tabla.Record()->MakeFormatData().SetPalette(ZAF_PM_TEXT, 0x61, formato);
    }
    EXPECT_EQ(ZafObjectPalette(*celda, ZAF_PM_TEXT, ZAF_PM_ENABLED).font, c.esperada) << c.que;
    // The background kind leaves the font alone.
    EXPECT_EQ(ZafObjectPalette(*celda, ZAF_PM_BACKGROUND, ZAF_PM_ENABLED).font, ZAF_FNT_NONE) << c.que;
  }
  ZafString suelto(0, 0, 10, L"x");
  ZafPaletteStruct formato;
  formato.font = 7;
  suelto.MakeFormatData().SetPalette(ZAF_PM_TEXT, ZAF_PM_ENABLED, formato);
  EXPECT_EQ(ZafObjectPalette(suelto, ZAF_PM_TEXT, ZAF_PM_ENABLED).font, 7);
}

// A selected date inside a combo box writes in the platform's colour; unselected, or outside a
// combo box, in the table colours.
TEST_F(FiltrarPaletaTest, ASelectedDateInAComboBoxTakesThePlatformsTextColour) {
  ZafComboBox combo(0, 0, 20, 1);
  auto* fecha = new ZafDate(0, 0, 10, L"01/02/2026");
  combo.Add(fecha);
  ZafGroup grupo(0, 0, 20, 1);
  auto* suelta = new ZafDate(0, 0, 10, L"01/02/2026");
  grupo.Add(suelta);
  suelta->SetSelected(true);
  EXPECT_EQ(ZafObjectPalette(*fecha, ZAF_PM_TEXT, ZAF_PM_ENABLED).colorForeground, 2);
  fecha->SetSelected(true);
  EXPECT_EQ(ZafObjectPalette(*fecha, ZAF_PM_TEXT, ZAF_PM_ENABLED).colorForeground, ZAF_CLR_PLATFORM);
  EXPECT_EQ(ZafObjectPalette(*fecha, ZAF_PM_BACKGROUND, ZAF_PM_ENABLED).colorBackground, 253);
  EXPECT_EQ(ZafObjectPalette(*suelta, ZAF_PM_TEXT, ZAF_PM_ENABLED).colorForeground, 2);
  // Drawn on the selection, the platform's colour goes before a colour of the date's own; outside a
  // combo box the date's own colour prevails.
  fecha->SetTextColor(12);
  suelta->SetTextColor(12);
  EXPECT_EQ(ZafObjectPalette(*fecha, ZAF_PM_TEXT, ZAF_PM_ENABLED).colorForeground, ZAF_CLR_PLATFORM);
  EXPECT_EQ(ZafObjectPalette(*suelta, ZAF_PM_TEXT, ZAF_PM_ENABLED).colorForeground, 12);
  // The combo box itself passes through the hook too.
  combo.SetViewOnly(true);
  EXPECT_EQ(ZafObjectPalette(combo, ZAF_PM_TEXT, ZAF_PM_ENABLED).colorForeground, 2);
  combo.SetDisabled(true);
  EXPECT_EQ(ZafObjectPalette(combo, ZAF_PM_TEXT, ZAF_PM_READ_ONLY).colorForeground, 4);
}

}  // namespace
