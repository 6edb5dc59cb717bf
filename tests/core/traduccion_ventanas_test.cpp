/*
 * Tests how TraducirVentana sets the title, texts, quick tips and hot keys of a window loaded from
 * the test resources from the rows of the language loaded by CargarLiterales. It also tests the
 * lookups BuscarFilaObjeto, TeclaIdioma, TraducirTeclas and CatalogoRecurso. The fixture loads the
 * window PRUEBA_TRADUCCION afresh for each test. Teardown returns both the program's texts and the
 * toolkit's i18n to es-ES, so each test starts from that language whatever the previous one
 * loaded. AvisosPrueba gathers warnings, and several tests require none.
 */
#include "core/traduccion_ventanas.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/catalogo_recurso.h"
#include "core/literales.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/avisos_prueba.h"
#include "tests/core/recursos_prueba.h"

namespace {

class TraduccionVentanasTest : public ::testing::Test {
 protected:
  // The fixture owns the loaded window; each test asserts it is non-null before using it.
  void SetUp() override { ventana_.reset(Recursos().LoadWindow(L"PRUEBA_TRADUCCION")); }
  // The window is destroyed first, then both the program's texts and the toolkit's language go
  // back to es-ES.
  void TearDown() override {
    ventana_.reset();
    CargarLiterales("es", "ES");
    ZafI18nSet("es", "ES");
  }
  ZafWindowObject* Objeto(const wchar_t* nombre) const { return ventana_->GetObject(nombre); }
  // The menu bar is looked for among the window's support objects, by type; with none, null is
  // returned.
  ZafPullDownMenu* BarraMenu() const {
    for (int i = 0; i < ventana_->SupportCount(); ++i)
      if (auto* barra = dynamic_cast<ZafPullDownMenu*>(ventana_->SupportGet(i))) return barra;
    return nullptr;
  }
  // The file menu is the pop-up of the bar's first item; each missing step yields null, which the
  // tests assert on.
  ZafPopUpMenu* MenuFichero() const {
    ZafPullDownMenu* barra = BarraMenu();
    auto* item = barra ? dynamic_cast<ZafPullDownItem*>(barra->Get(0)) : nullptr;
    return item ? item->Menu() : nullptr;
  }
  std::unique_ptr<ZafWindow> ventana_;
  // Lives for each test; the warnings are read through the static AvisosPrueba::Lista.
  AvisosPrueba avisos_;
};

TEST_F(TraduccionVentanasTest, SetsTitleTextsTipsAndHotKeysOfTheRunningLanguage) {
  ASSERT_TRUE(ventana_);
  CargarLiterales("en", "GB");
  TraducirVentana(ventana_.get());
  EXPECT_STREQ(ventana_->Text(), L"Translation test");
  EXPECT_STREQ(Objeto(L"ETIQUETA")->Text(), L"Label");
  EXPECT_STREQ(Objeto(L"ETIQUETA")->QuickTip(), L"A label");
  EXPECT_EQ(Objeto(L"ETIQUETA")->HotKeyChar(), L'L');
  const ZafWindowObject* aceptar = Objeto(L"ACEPTAR");
  EXPECT_STREQ(aceptar->Text(), L"Accept");
  EXPECT_EQ(aceptar->HotKeyChar(), L'c');
  // Index 1 because the hot key 'c' is the second character of "Accept".
  EXPECT_EQ(aceptar->HotKeyIndex(), 1);
  EXPECT_STREQ(aceptar->QuickTip(), L"Accepts the data");
  EXPECT_STREQ(Objeto(L"SIN_FILA")->Text(), L"sin traducir");  // no row: left alone
  EXPECT_STREQ(Objeto(L"DENTRO")->Text(), L"Inside");          // inside a group
  auto* cuaderno = dynamic_cast<ZafNotebook*>(Objeto(L"CUADERNO"));
  ASSERT_NE(cuaderno, nullptr);
  EXPECT_STREQ(cuaderno->TabText(0), L"Page");
  EXPECT_EQ(cuaderno->Get(0)->HotKeyChar(), L'P');
  EXPECT_STREQ(Objeto(L"EN_PAGINA")->Text(), L"On the page");
  // Menus: the menu bar's item, its pop-up items and a sub-menu.
  ZafPullDownMenu* barra = BarraMenu();
  ASSERT_NE(barra, nullptr);
  EXPECT_STREQ(barra->Get(0)->Text(), L"File");
  ZafPopUpMenu* menu = MenuFichero();
  ASSERT_NE(menu, nullptr);
  EXPECT_STREQ(menu->Get(0)->Text(), L"Open");
  EXPECT_STREQ(menu->Get(0)->QuickTip(), L"Opens a file");
  EXPECT_EQ(menu->Get(0)->HotKeyChar(), L'O');
  auto* recientes = dynamic_cast<ZafPopUpItem*>(menu->Get(1));
  ASSERT_TRUE(recientes && recientes->Menu());
  EXPECT_STREQ(recientes->Menu()->Get(0)->Text(), L"Last");
  // Index 0: the hot key is the first character of "Last".
  EXPECT_EQ(recientes->Menu()->Get(0)->HotKeyIndex(), 0);
  EXPECT_TRUE(AvisosPrueba::Lista().empty());
}

TEST_F(TraduccionVentanasTest, SpainsSpanishOnlyWhenForcedOrShown) {
  ASSERT_TRUE(ventana_);
  CargarLiterales("es", "ES");
  TraducirVentana(ventana_.get());
  // Without forcing, es-ES keeps the window's existing title; passing true below applies the es-ES
  // row.
  EXPECT_STREQ(ventana_->Text(), L"Prueba");
  TraducirVentana(ventana_.get(), true);
  EXPECT_STREQ(ventana_->Text(), L"Prueba de traducci\u00F3n");
  EXPECT_STREQ(MenuFichero()->Get(1)->Text(), L"Recientes");

  // es-MX has rows of its own, and they apply without forcing.
  CargarLiterales("es", "MX");
  TraducirVentana(ventana_.get());
  EXPECT_STREQ(Objeto(L"ACEPTAR")->Text(), L"Aceptar");
  ZafPullDownMenu* barra = BarraMenu();
  EXPECT_STREQ(barra->Get(0)->Text(), L"Archivo");

  CargarLiterales("pt", "PT");
  TraducirVentana(ventana_.get());
  EXPECT_STREQ(ventana_->Text(), L"Teste de tradu\u00E7\u00E3o");

  // A window without rows is left as it is.
  ZafWindow otra(0, 0, 10, 5);
  otra.SetStringID(L"SIN_FILAS");
  otra.SetText(L"igual");
  TraducirVentana(&otra, true);
  EXPECT_STREQ(otra.Text(), L"igual");
  // A null window is accepted and does nothing.
  TraducirVentana(nullptr, true);
}

TEST_F(TraduccionVentanasTest, RowsByObjectName) {
  // Rows end at one with a null name; of the two rows named B, the first, index 1, is found.
  const FilaVentana filas[] = {{"A", L"a", 0, -1, nullptr},
                               {"B", L"b", 0, -1, nullptr},
                               {"B", L"c", 0, -1, nullptr},
                               {nullptr, nullptr, 0, -1, nullptr}};
  EXPECT_EQ(BuscarFilaObjeto(filas, "B"), 1);
  EXPECT_EQ(BuscarFilaObjeto(filas, "Z"), -1);
  EXPECT_EQ(BuscarFilaObjeto(nullptr, "A"), -1);
}

TEST_F(TraduccionVentanasTest, KeyBindingsFollowTheLanguage) {
  // Each key row ends with two letters; under en-GB 501 gives the third field 'S', under pt-PT 502
  // gives the second field 'A'. The row of zeros ends the table.
  const FilaTecla teclas[] = {{501, 'G', 'S'}, {502, 'A', 'O'}, {0, 0, 0}};
  RegistroEvento registros[] = {{501, 10, 0, 77}, {502, 30, 5, 0}, {503, 10, 9, 0}, {9999, 10, 1, 0}};
  CargarLiterales("en", "GB");
  EXPECT_EQ(TeclaIdioma(teclas, 501), 'S');
  EXPECT_EQ(TeclaIdioma(teclas, 600), 0);
  // Only records whose second field is 10 are keys. Their valor is set from the table, and dato is
  // kept (77). A key missing from the table gets 0 (503, from 9). The record 9999 ends the list
  // and is not changed.
  TraducirTeclas(registros, teclas);
  EXPECT_EQ(registros[0].valor, 'S');
  EXPECT_EQ(registros[0].dato, 77);
  EXPECT_EQ(registros[1].valor, 5);  // not a key
  EXPECT_EQ(registros[2].valor, 0);  // a key the table lacks
  EXPECT_EQ(registros[3].valor, 1);  // the end mark
  CargarLiterales("pt", "PT");
  EXPECT_EQ(TeclaIdioma(teclas, 502), 'A');
  // Without a table no key is known; without records nothing changes.
  EXPECT_EQ(TeclaIdioma(nullptr, 501), 0);
  TraducirTeclas(nullptr, teclas);
  TraducirTeclas(registros, nullptr);
  // With no table no key is known, so the 'S' set earlier becomes 0.
  EXPECT_EQ(registros[0].valor, 0);
}

TEST_F(TraduccionVentanasTest, CataloguesOfTheRunningLanguage) {
  // CatalogoRecurso reads through the global default persistence, which is pointed at the test
  // resources here and restored at the end.
  ZafObjectPersistence* anterior = zafDefaultPersistence;
  zafDefaultPersistence = &Recursos();
  CargarLiterales("en", "GB");
  EXPECT_EQ(CatalogoRecurso("CONCEPTOS_ASOCIADOS").ObtenerTexto("MT"), "Materials");
  CargarLiterales("pt", "PT");
  EXPECT_EQ(CatalogoRecurso("CONCEPTOS_ASOCIADOS").ObtenerTexto("MO"), "M\xE3o de obra");  // Mão
  EXPECT_EQ(CatalogoRecurso("CONCEPTOS_ASOCIADOS").ObtenerTexto("XX"), "");
  const CatalogoRecurso ninguno("NO_EXISTE");
  EXPECT_FALSE(ninguno.Existe());
  EXPECT_EQ(ninguno.ObtenerTexto("MO"), "");
  // With no persistence, every catalogue text is empty.
  zafDefaultPersistence = nullptr;
  EXPECT_EQ(CatalogoRecurso("CONCEPTOS_ASOCIADOS").ObtenerTexto("MO"), "");
  zafDefaultPersistence = anterior;
}

// The program's colour list (class "ComboColor") as the translation meets it.
class ListaColor : public ZafComboBox {
 public:
  using ZafComboBox::ZafComboBox;
  // Only the class name differs from a plain ZafComboBox, so the different handling below follows
  // from it alone.
  const char* ClassName() const override { return "ComboColor"; }
};

// Fills a list with two items whose texts are keys of the texts, shows the second, and returns the
// same list so that it can be built in one expression.
ZafComboBox* ConElementos(ZafComboBox* lista) {
  for (const wchar_t* clave : {L"L_VALIDADOR_19", L"L_VALIDADOR_20"})
    lista->Add(new ZafButton(0, 0, 10, 1, clave));
  lista->SetText(L"L_VALIDADOR_20");
  return lista;
}

// In a table that has a row, the colour lists' item texts and shown text are keys of the texts;
// other lists, and colour lists outside a table, are left as they are.
TEST_F(TraduccionVentanasTest, ColourListsOfATableTranslateTheirTextsAsKeys) {
  // The hand-built window takes the resource window's string ID so that its rows are found; DENTRO
  // is the ID of an object with a row.
  ZafWindow ventana(0, 0, 40, 10);
  ventana.SetStringID(L"PRUEBA_TRADUCCION");
  auto* tabla = new ZafTable(0, 0, 30, 5);
  tabla->SetStringID(L"DENTRO");
  ventana.Add(tabla);
  auto* color = ConElementos(new ListaColor(0, 0, 10, 1));
  auto* otra = ConElementos(new ZafComboBox(0, 1, 10, 1));
  tabla->Add(color);
  tabla->Add(otra);
  auto* fuera = ConElementos(new ListaColor(0, 6, 10, 1));
  ventana.Add(fuera);
  CargarLiterales("en", "GB");
  TraducirVentana(&ventana);
  EXPECT_STREQ(color->Item(0)->Text(), L"Quantities");
  EXPECT_STREQ(color->Item(1)->Text(), L"Decimals");
  EXPECT_STREQ(color->Text(), L"Decimals");
  // After translation the current item is still item 1, now under its translated text.
  EXPECT_EQ(color->Current(), color->Item(1));
  EXPECT_STREQ(otra->Item(0)->Text(), L"L_VALIDADOR_19");
  EXPECT_STREQ(otra->Text(), L"L_VALIDADOR_20");
  // Outside a table, a colour list is not translated.
  EXPECT_STREQ(fuera->Text(), L"L_VALIDADOR_20");
  EXPECT_TRUE(AvisosPrueba::Lista().empty());
}

}  // namespace
