// The program's table and header on the headless toolkit: built by the resource loader, the two
// column layouts of the comparison table, the column layout in pixels, the right press that
// becomes the window's menu event, and the drag of a title's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/decimales_fiebdc.h"
#include "core/objeto_hijo.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/boton_derivado.h"
#include "validator/dialogs/dialogo_opciones.h"
#include "validator/dialogs/editor_medicion.h"
#include "validator/dialogs/editor_unidad.h"

namespace {

struct Columna {
  std::wstring nombre;
  int izquierda;
  int ancho;
};

std::vector<Columna> Columnas(const TablaFiebdc& tabla) {
  std::vector<Columna> columnas;
  const ZafTableRecord* registro = tabla.Record();
  for (int i = 0; i < registro->Count(); ++i) {
    const ZafRegionStruct r = ZafPixelRegion(registro->Get(i)->Region());
    columnas.push_back({registro->Get(i)->StringID(), r.left, r.Width()});
  }
  return columnas;
}

bool operator==(const Columna& a, const Columna& b) {
  return a.nombre == b.nombre && a.izquierda == b.izquierda && a.ancho == b.ancho;
}

void PrintTo(const Columna& c, std::ostream* os) {
  *os << std::string(c.nombre.begin(), c.nombre.end()) << "@" << c.izquierda << "+" << c.ancho;
}

class ControlesTablaTest : public VentanaPrueba {
 protected:
  // A validator window that is not shown, its selection event dropped.
  void SetUp() override {
    VentanaPrueba::SetUp();
    ventana_ = std::make_unique<ValidarFiebdc>();
    zafEventManager->Clear();
    ASSERT_NE(ventana_->Tabla(), nullptr);
  }
  void TearDown() override {
    ventana_.reset();
    VentanaPrueba::TearDown();
  }
  TablaFiebdc& Tabla() { return *ventana_->Tabla(); }
  ZafTableHeader& Encabezado() { return *Tabla().Encabezado(); }

  std::unique_ptr<ValidarFiebdc> ventana_;
};

TEST_F(ControlesTablaTest, TheResourceLoaderBuildsTheProgramsTableAndHeader) {
  std::unique_ptr<ZafWindow> ventana(persistencia_.LoadWindow(L"VISUALIZADOR_FIEBDC"));
  ASSERT_NE(ventana, nullptr);
  EXPECT_EQ(persistencia_.Error(), ZAF_PERSIST_OK);
  auto* tabla = dynamic_cast<TablaFiebdc*>(ventana->GetObject(L"TABLA"));
  ASSERT_NE(tabla, nullptr);
  EXPECT_EQ(tabla->ClassID(), 3525);
  EXPECT_EQ(tabla->NombreClase(), "TablaFiebdc");
  EXPECT_TRUE(tabla->Grid());
  auto* encabezado = dynamic_cast<EncabezadoFiebdc*>(tabla->Encabezado());
  ASSERT_NE(encabezado, nullptr);
  EXPECT_EQ(encabezado->ClassID(), 3501);
  EXPECT_EQ(encabezado->NombreClase(), "EncabezadoFiebdc");
  EXPECT_NE(dynamic_cast<ZafTreeList*>(ventana->GetObject(L"ARBOL")), nullptr);
}

// Each column as wide as its title on two lines (7 pixels a character here) and 12 more; the summary
// takes the rest of the table's 90 cells of 8 pixels, less 20 for a scroll bar and the frame; with
// the grid the next column starts one pixel after the previous one's right edge.
TEST_F(ControlesTablaTest, TheChapterLayoutHasFourColumnsWithTwoLineCentredTitles) {
  const std::vector<Columna> esperadas = {
      {L"CODIGO", 0, 54}, {L"RESUMEN", 55, 506}, {L"PARCIAL", 562, 61}, {L"PARCIAL_CALCULADO", 624, 75}};
  EXPECT_EQ(Columnas(Tabla()), esperadas);
  const std::vector<std::wstring> titulos = {L"Código", L"Resumen", L"Importe", L"Importe Calculado"};
  ASSERT_EQ(Encabezado().Count(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* celda = dynamic_cast<ZafText*>(Encabezado().Get(i));
    ASSERT_NE(celda, nullptr);
    EXPECT_EQ(celda->Text(), titulos[static_cast<std::size_t>(i)]);
    EXPECT_EQ(celda->Justify(), ZafJustify::Center);
  }
  EXPECT_EQ(Tabla().LastRecord(), -1);
  EXPECT_EQ(Tabla().Record()->UserFunction(), &ValidarFiebdc::LlamadaRegistro);
  int barras = 0;
  for (int i = 0; i < Tabla().SupportCount(); ++i)
    barras += dynamic_cast<ZafScrollBar*>(Tabla().SupportGet(i)) ? 1 : 0;
  EXPECT_EQ(barras, 2);

  // Building again replaces the columns and titles, never doubles them.
  ventana_->CrearColumnas();
  EXPECT_EQ(Columnas(Tabla()), esperadas);
  EXPECT_EQ(Encabezado().Count(), 4);
}

TEST_F(ControlesTablaTest, TheItemLayoutHasElevenColumnsTheFirstTwoButtons) {
  ventana_->PonerDisposicionTabla(10003);
  ventana_->CrearColumnas();
  const std::vector<std::wstring> nombres = {L"TIPO",
                                             L"TIPO_MEDICION",
                                             L"CODIGO",
                                             L"RESUMEN",
                                             L"FACTOR",
                                             L"MEDICION",
                                             L"MEDICION_CALCULADA",
                                             L"PRECIO",
                                             L"PRECIO_CALCULADO",
                                             L"PARCIAL",
                                             L"PARCIAL_CALCULADO"};
  std::vector<std::wstring> leidos;
  for (const Columna& c : Columnas(Tabla())) leidos.push_back(c.nombre);
  EXPECT_EQ(leidos, nombres);
  const std::vector<std::pair<ZafEventType, std::wstring>> botones = {{10001, L"Ver descompuesto"},
                                                                      {10002, L"Ver mediciones"}};
  for (int i = 0; i < 2; ++i) {
    auto* boton = dynamic_cast<BotonDerivado*>(Tabla().Record()->Get(i));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->Value(), botones[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(boton->QuickTip(), botones[static_cast<std::size_t>(i)].second);
    EXPECT_EQ(boton->ButtonKind(), ZAF_FLAT_BUTTON);
    EXPECT_EQ(std::wstring(Encabezado().Get(i)->Text()), L"");
  }
  // The summary takes what the buttons (3 cells each) and the titles leave of the 700 pixels.
  EXPECT_EQ(Columnas(Tabla())[3].ancho, 125);
  EXPECT_EQ(Encabezado().Count(), 11);
}

// Every column of the item layout and of both viewers is a field without border, its text left
// or, for a number, right (the unit viewer's unit of measure centred); the buttons have no border
// either, and only the measurement button carries its tool tip as the help that the window's
// status line shows.
TEST_F(ControlesTablaTest, ColumnsStandByTheirKindWithoutBorder) {
  ventana_->PonerDisposicionTabla(10003);
  ventana_->CrearColumnas();
  EditorUnidad unidad(nullptr);
  EditorMedicion medicion(nullptr, {});
  ASSERT_NE(unidad.Tabla(), nullptr);
  ASSERT_NE(medicion.Tabla(), nullptr);
  const std::vector<std::wstring> textos = {L"CODIGO", L"RESUMEN", L"TIPO", L"TEXTO"};
  for (TablaFiebdc* tabla : {&Tabla(), unidad.Tabla(), medicion.Tabla()}) {
    ZafTableRecord* registro = tabla->Record();
    for (int i = 0; i < registro->Count(); ++i) {
      ZafWindowObject* campo = registro->Get(i);
      const std::wstring nombre = campo->StringID();
      EXPECT_FALSE(campo->Bordered()) << std::string(nombre.begin(), nombre.end());
      if (auto* boton = dynamic_cast<BotonDerivado*>(campo)) {
        EXPECT_EQ(boton->HzJustify(), ZAF_HZ_LEFT);
        continue;
      }
      auto* texto = dynamic_cast<ZafString*>(campo);
      ASSERT_NE(texto, nullptr);
      int esperada =
          std::find(textos.begin(), textos.end(), nombre) != textos.end() ? ZAF_HZ_LEFT : ZAF_HZ_RIGHT;
      if (tabla == unidad.Tabla() && nombre == L"UM") esperada = ZAF_HZ_CENTER;
      EXPECT_EQ(texto->HzJustify(), esperada) << std::string(nombre.begin(), nombre.end());
    }
  }
  ZafWindowObject* medir = Tabla().Record()->GetObject(L"TIPO_MEDICION");
  ASSERT_NE(medir, nullptr);
  EXPECT_EQ(std::wstring(medir->HelpObjectTip()), L"Ver mediciones");
  EXPECT_EQ(std::wstring(Tabla().Record()->GetObject(L"TIPO")->HelpObjectTip()), L"");
  ZafStatusBar* estado = ZafStatusBarOf(*ventana_);
  ASSERT_NE(estado, nullptr);
  ZafShowHelpObjectTip(*medir);
  EXPECT_EQ(std::wstring(estado->Text()), L"Ver mediciones");

  // The program's table makes a field borderless when its grid is on, as the toolkit's does.
  for (const bool rejilla : {false, true}) {
    TablaFiebdc tabla(0, 0, 40, 10);
    tabla.SetGrid(rejilla);
    auto* campo = new ZafString(0, 0, 8, L"");
    tabla.AnadirColumna(campo, L"a");
    EXPECT_EQ(campo->Bordered(), !rejilla);
  }
}

TEST_F(ControlesTablaTest, ColumnsAreLaidAtLeastTenPixelsWideWithTheGap) {
  TablaFiebdc tabla(0, 0, 40, 10);
  auto* estrecho = new ZafString(0, 0, 1, L"");
  auto* ancho = new ZafString(0, 0, 3, L"");
  tabla.AnadirColumna(estrecho, L"a");
  tabla.AnadirColumna(ancho, L"b");
  tabla.ColocarColumnas();
  EXPECT_EQ(Columnas(tabla),
            (std::vector<Columna>{{L"", 0, 10}, {L"", 9, 24}}));  // no window, no grid: gap 0
  tabla.SetGrid(true);
  tabla.ColocarColumnas();
  EXPECT_EQ(Columnas(tabla), (std::vector<Columna>{{L"", 0, 10}, {L"", 10, 24}}));
  // A field that already belongs somewhere and a table record are left alone.
  tabla.AnadirColumna(estrecho, L"c");
  auto registro = std::make_unique<ZafTableRecord>(0, 0, 1, 1);
  tabla.AnadirColumna(registro.get(), L"d");
  EXPECT_EQ(tabla.Record()->Count(), 2);
  EXPECT_EQ(registro->Parent(), nullptr);
}

TEST_F(ControlesTablaTest, ARightPressBecomesTheMenuEventAtWindowManagerCoordinates) {
  ZafEventStruct pulsacion = ZafEventStruct::Mouse(ZAF_MOUSE_RIGHT_PRESS, 5, 7, &Tabla());
  EXPECT_EQ(Tabla().Event(pulsacion), 12000);
  ZafEventStruct menu;
  ASSERT_EQ(zafEventManager->Get(menu, Q_NO_BLOCK), 0);
  EXPECT_EQ(menu.type, 12000);
  EXPECT_EQ(menu.windowObject, ventana_.get());
  // The table stands at the left of "GRUPO_DESTINO", 30 cells (240 pixels) into the window.
  EXPECT_EQ(menu.position.column, 245);
  EXPECT_EQ(menu.position.line, 7);
  EXPECT_TRUE(zafEventManager->Empty());
}

TEST_F(ControlesTablaTest, DraggingATitleEdgeLeftPastTheColumnLeavesItTenPixelsAndMovesTheRest) {
  Tabla().Event(ZafEventStruct(S_COMPUTE_SIZE, &Tabla()));
  auto& encabezado = dynamic_cast<EncabezadoFiebdc&>(Encabezado());
  encabezado.Event(ZafEventStruct::Mouse(ZAF_MOUSE_MOVE, 54, 3, &encabezado));
  ASSERT_TRUE(encabezado.Armado());
  EXPECT_EQ(encabezado.ColumnaArmada(), 0);
  EXPECT_EQ(ZafCurrentPointer(), ZAF_POINTER_HORIZONTAL);
  Tabla().SetFocus(true);
  encabezado.Event(ZafEventStruct::Mouse(ZAF_MOUSE_LEFT_PRESS, 54, 3, &encabezado));
  EXPECT_FALSE(Tabla().Focus());
  encabezado.Event(ZafEventStruct::Mouse(ZAF_MOUSE_LEFT_DRAG, 30, 3, &encabezado));
  encabezado.Event(ZafEventStruct::Mouse(ZAF_MOUSE_LEFT_RELEASE, 0, 3, &encabezado));
  EXPECT_EQ(Columnas(Tabla()), (std::vector<Columna>{{L"CODIGO", 0, 10},
                                                     {L"RESUMEN", 11, 506},
                                                     {L"PARCIAL", 518, 61},
                                                     {L"PARCIAL_CALCULADO", 580, 75}}));
  // The titles follow their columns.
  EXPECT_EQ(ZafPixelRegion(encabezado.Get(1)->Region()).left, 11);
  // A pointer move away from every edge disarms.
  encabezado.Event(ZafEventStruct::Mouse(ZAF_MOUSE_MOVE, 150, 3, &encabezado));
  EXPECT_FALSE(encabezado.Armado());
}

// The options dialog's table: its two columns with their titles and twelve rows, the decimals in
// an integer field; a row outside 0..11 leaves the record as it is (the description table has
// twelve entries). The indirect costs are a real-number field showing the percentage only when the
// file declares indirect costs.
TEST_F(ControlesTablaTest, TheDecimalsTableFillsTwelveRowsAndLeavesOthersAlone) {
  DecimalesFiebdc decimales(true);
  DialogoOpciones dialogo(10000, PtString("EMPRESA"), PtString("PROGRAMA"), 2016, PtString("ANSI"),
                          &decimales, false);
  TablaFiebdc* tabla = dialogo.Tabla();
  ASSERT_NE(tabla, nullptr);
  EXPECT_EQ(tabla->LastRecord(), 11);
  ASSERT_EQ(tabla->Encabezado()->Count(), 2);
  EXPECT_EQ(std::wstring(tabla->Encabezado()->Get(0)->Text()), L"Magnitudes");
  EXPECT_EQ(std::wstring(tabla->Encabezado()->Get(1)->Text()), L"Decimales");
  EXPECT_EQ(std::wstring(dialogo.GetObject(L"COSTES_INDIRECTOS")->Text()), L"0");
  decimales.PonerPorcentajeCI(3.5);
  for (bool declarados : {false, true}) {
    DialogoOpciones otro(10000, PtString(), PtString(), 2016, PtString("ANSI"), &decimales, declarados);
    ObjetoHijoReal costes(&otro, "COSTES_INDIRECTOS");
    ASSERT_TRUE(costes);
    EXPECT_EQ(costes->Value(), declarados ? 3.5 : 0.0);
  }
  ZafTableRecord* registro = tabla->Record();
  tabla->FillRow(11);
  ASSERT_TRUE(ObjetoHijoEntero(registro->GetObject(L"DECIMALES")));
  EXPECT_EQ(std::wstring(registro->GetObject(L"LITERAL")->Text()),
            L"DRC - Rendimiento y factor de presupuesto");
  EXPECT_EQ(std::wstring(registro->GetObject(L"DECIMALES")->Text()),
            std::to_wstring(decimales.DecimalesDRC()));
  for (int fuera : {-1, 12, 1000}) {
    tabla->FillRow(fuera);
    EXPECT_EQ(std::wstring(registro->GetObject(L"LITERAL")->Text()),
              L"DRC - Rendimiento y factor de presupuesto");
  }
}

}  // namespace
