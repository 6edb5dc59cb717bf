// The program's controls on the Qt display: the message box with own buttons and the option
// drawn into PNG files of the test's temporary directory (KALVIO_PNG_DIR, when set, keeps a copy),
// text fields in the table colours of the palette hook, the concept tree and the table's picture
// buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/literales.h"
#include "platform/toolkit/draw.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window_manager.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/dibujo_png.h"
#include "tests/support/directorio_temporal.h"
#include "tests/validator/controls/imagenes_prueba.h"
#include "validator/controls/boton_derivado.h"
#include "validator/controls/cache_imagenes.h"
#include "validator/controls/combo_color.h"
#include "validator/controls/filtrar_paleta.h"
#include "validator/controls/imagen_efectos.h"
#include "validator/controls/item_fieb.h"
#include "validator/controls/mensaje_derivado.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

std::function<void(MensajeDerivado&)> alEmpezar;
void Gancho(ZafDialogWindow& dialogo) {
  if (alEmpezar) alEmpezar(static_cast<MensajeDerivado&>(dialogo));
}

class ControlesPngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZafQtStart(0, nullptr);
    zafEventManager->Clear();
    ZafI18nSet("es", "ES");
    CargarLiterales("es", "ES");
  }
  void TearDown() override {
    zafModalHook = nullptr;
    zafPaletteHook = nullptr;
    zafComboTextHook = nullptr;
    zafEventManager->Clear();
    ZafQtStop();
  }

  QImage Dibujar(ZafWindow& ventana, const std::string& nombre) {
    return DibujarPng(ventana, directorio_.Ruta(), nombre);
  }

  DirectorioTemporal directorio_;
  RecursosDelPrograma recursos_;
};

TEST_F(ControlesPngTest, MessageBoxWithOwnButtonsAndTheOptionIsDrawn) {
  MensajeDerivado caja(L"Error", ZafIconKind::Error, ZAF_MSG_OK, ZAF_MSG_OK, 0x300, L"%ls",
                       L"Error sintactico: faltan par\u00E9ntesis\r\n(10%+2\r\n5");
  caja.PonerOpcion(true);
  zafModalHook = &Gancho;
  QImage sinMarcar, marcada;
  // The pictures are taken while the box is shown, before and after ticking the option.
  alEmpezar = [&](MensajeDerivado& m) {
    sinMarcar = Dibujar(m, "mensaje_opcion");
    m.Opcion()->Press();
    marcada = Dibujar(m, "mensaje_opcion_marcada");
    m.FirstButton()->Press();
  };
  EXPECT_EQ(caja.Control(), ZAF_DIALOG_OK);
  alEmpezar = nullptr;
  ASSERT_FALSE(sinMarcar.isNull());
  ASSERT_EQ(sinMarcar.size(), marcada.size());
  EXPECT_NE(sinMarcar, marcada);
  EXPECT_EQ(caja.RowButtonCount(), 3);
  EXPECT_TRUE(caja.OpcionMarcada());
}

TEST_F(ControlesPngTest, TextFieldsTakeTheTableColours) {
  InstalarFiltroPaleta();
  ZafWindow ventana(0, 0, 30, 4);
  auto* editable = new ZafString(1, 1, 20, L"editable");
  auto* lectura = new ZafString(1, 2, 20, L"solo lectura");
  lectura->SetViewOnly(true);
  ventana.Add(editable);
  ventana.Add(lectura);
  zafWindowManager->Add(&ventana);
  QWidget* campo = zafqt::Current()->WidgetOf(editable);
  QWidget* etiqueta = zafqt::Current()->WidgetOf(lectura);
  ASSERT_NE(campo, nullptr);
  ASSERT_NE(etiqueta, nullptr);
  EXPECT_EQ(campo->palette().color(QPalette::Text).rgb() & 0xFFFFFF, ZafColorRGB(2));
  EXPECT_EQ(etiqueta->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, ZafColorRGB(4));
  // 253: the platform's own background.
  EXPECT_EQ(campo->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
  Dibujar(ventana, "campos_colores");
  zafWindowManager->Subtract(&ventana);
}

// Every picture of the program, one row per picture and its mask, in the states a menu item draws
// it: plain (raised), selected and greyed.
class HojaImagenes : public ZafWindowObject {
 public:
  static constexpr int kCelda = 36;
  static constexpr int kLado = 32;
  struct Par {
    long imagen, mascara;
  };
  static std::vector<Par> Pares() {
    std::vector<Par> pares;
    for (long id = 1001; id <= 1015; id += 2) pares.push_back({id, id + 1});
    for (long id = 1017; id <= 1021; ++id) pares.push_back({id, id + 500});
    pares.push_back({1001, 1501});
    return pares;
  }
  HojaImagenes() : ZafWindowObject(0, 0, 0, 0) {
    SetRegion({0, 0, 3 * kCelda - 1, static_cast<int>(Pares().size()) * kCelda - 1, ZafCoordinate::Pixel});
  }
  bool OwnerDrawn() const override { return true; }
  void Draw(ZafDrawContext& contexto) override {
    const ZafColorRef menu = contexto.SystemColor(ZafSystemColor::Menu);
    contexto.FillRectangleRGB(0, 0, contexto.Width() - 1, contexto.Height() - 1, menu);
    const std::vector<Par> pares = Pares();
    for (std::size_t fila = 0; fila < pares.size(); ++fila)
      for (int estado = 0; estado < 3; ++estado) {
        ImagenEfectos imagen;
        imagen.PonerImagen(pares[fila].imagen, pares[fila].mascara, menu, kLado, kLado);
        if (estado == 0)
          imagen.PonerParametros(ImagenEfectos::Transparente | ImagenEfectos::Relieve, menu, 0, 0, -50);
        else if (estado == 1)
          imagen.PonerParametros(ImagenEfectos::Transparente, menu, 0, 0, 0);
        else
          imagen.PonerParametros(ImagenEfectos::Transparente | ImagenEfectos::Gris | ImagenEfectos::Mezcla,
                                 menu, 50, 50, 0);
        imagen.Dibujar(contexto, estado * kCelda + 2, static_cast<int>(fila) * kCelda + 2, kLado, kLado);
      }
  }
};

// KALVIO_PNG_DIR keeps hoja_imagenes.png for a person to look at.
TEST_F(ControlesPngTest, ASheetOfEveryPictureInItsThreeStatesIsDrawn) {
  ZafWindow ventana(0, 0, 3 * HojaImagenes::kCelda, 15 * HojaImagenes::kCelda);
  ventana.SetRegion(
      {0, 0, 3 * HojaImagenes::kCelda - 1, 15 * HojaImagenes::kCelda - 1, ZafCoordinate::Pixel});
  ventana.Add(new HojaImagenes);
  const QImage hoja = Dibujar(ventana, "hoja_imagenes");
  ASSERT_FALSE(hoja.isNull());
  // Below the title strip, each row's pictures differ from the background and from each other.
  const int arriba = hoja.height() - 15 * HojaImagenes::kCelda;
  const QRgb fondo = hoja.pixel(1, arriba + 1);
  for (int fila = 0; fila < 14; ++fila) {
    std::vector<QImage> celdas;
    for (int estado = 0; estado < 3; ++estado)
      celdas.push_back(hoja.copy(estado * HojaImagenes::kCelda + 2, arriba + fila * HojaImagenes::kCelda + 2,
                                 HojaImagenes::kLado, HojaImagenes::kLado));
    EXPECT_NE(celdas[0], celdas[2]) << fila;
    int distintos = 0;
    for (int y = 0; y < HojaImagenes::kLado; ++y)
      for (int x = 0; x < HojaImagenes::kLado; ++x) distintos += celdas[1].pixel(x, y) != fondo;
    EXPECT_GT(distintos, 20) << fila;
  }
  LiberarCacheImagenes();
}

// The colour swatches: "COLOR" writes its text in its colour, "COLOR_FONDO" fills it with the
// colour of its current item.
TEST_F(ControlesPngTest, ColourCombosShowTheirSwatch) {
  InstalarMuestrasColor();
  ZafWindow ventana(0, 0, 30, 4);
  auto* color = new ComboColor(1, 1, 20, 1);
  color->SetStringID(L"COLOR");
  color->SetNumberID(ZAF_CLR_LIGHTRED);
  auto* fondo = new ComboColor(1, 2, 20, 1);
  fondo->SetStringID(L"COLOR_FONDO");
  for (ComboColor* combo : {color, fondo}) {
    for (auto [texto, numero] : {std::pair{L"Negro", 1}, std::pair{L"Azul claro", 10}}) {
      auto* elemento = new ZafButton(0, 0, 18, 1, texto);
      elemento->SetNumberID(static_cast<ZafNumberID>(numero));
      combo->Add(elemento);
    }
    combo->SetCurrent(combo->Item(1));
    ventana.Add(combo);
  }
  zafWindowManager->Add(&ventana);
  auto* texto = qobject_cast<QComboBox*>(zafqt::Current()->WidgetOf(color));
  auto* relleno = qobject_cast<QComboBox*>(zafqt::Current()->WidgetOf(fondo));
  ASSERT_NE(texto, nullptr);
  ASSERT_NE(relleno, nullptr);
  EXPECT_EQ(texto->currentText(), QString("Azul claro"));
  EXPECT_EQ(texto->palette().color(QPalette::ButtonText).rgb() & 0xFFFFFF, ZafColorRGB(ZAF_CLR_LIGHTRED));
  EXPECT_EQ(relleno->palette().color(QPalette::Button).rgb() & 0xFFFFFF, ZafColorRGB(9));
  const QImage imagen = Dibujar(ventana, "combos_color");
  ASSERT_FALSE(imagen.isNull());
  // The light blue fill shows in the picture.
  bool azul = false;
  for (int y = 0; y < imagen.height() && !azul; ++y)
    for (int x = 0; x < imagen.width() && !azul; ++x)
      azul = (imagen.pixel(x, y) & 0xFFFFFF) == ZafColorRGB(9);
  EXPECT_TRUE(azul);
  zafWindowManager->Subtract(&ventana);
}

// The concept tree on the Qt display: the nodes draw themselves, and a click on a node's picture
// makes it current before the window hears 11000.
TEST_F(ControlesPngTest, TreeNodesDrawThemselvesAndAClickOnThePictureReachesTheWindow) {
  ZafWindow ventana(0, 0, 50, 8);
  ventana.SetDestroyable(false);
  auto* arbol = new ZafTreeList(0, 0, 48, 7);
  ventana.Add(arbol);
  auto* raiz = new ItemFieb("R_A_I_Z", "Obra", 1234.5, nullptr, ItemFieb::kSinNumero);
  arbol->Add(raiz);
  auto* capitulo = new ItemFieb("01", "Movimiento de tierras", 10.0, nullptr, ItemFieb::kSinNumero);
  capitulo->SetTextColor(ZAF_CLR_LIGHTRED);
  raiz->Add(capitulo);
  raiz->Add(new ItemFieb("02", "Cimentaciones", 20.0, nullptr, ItemFieb::kSinNumero));
  for (ItemFieb* nodo : {raiz, capitulo}) nodo->PonerExpandible(true);
  raiz->SetExpanded(true);
  zafWindowManager->Add(&ventana);
  Dibujar(ventana, "arbol");

  auto* vista = qobject_cast<QTreeWidget*>(zafqt::Current()->WidgetOf(arbol));
  ASSERT_NE(vista, nullptr);
  QTreeWidgetItem* fila = vista->topLevelItem(0)->child(0);
  ASSERT_NE(fila, nullptr);
  const QRect rect = vista->visualItemRect(fila);
  capitulo->Event(ZafEventStruct(S_COMPUTE_SIZE, capitulo));
  const ZafRegionStruct imagen = capitulo->ZonaImagen();
  zafEventManager->Clear();
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                    rect.topLeft() + QPoint(imagen.left + 4, imagen.top + 4));
  EXPECT_EQ(arbol->CurrentItem(), capitulo);
  std::vector<ZafEventType> tipos;
  ZafEventStruct e;
  while (zafEventManager->Get(e, Q_NO_BLOCK) == 0) tipos.push_back(e.type);
  EXPECT_NE(std::find(tipos.begin(), tipos.end(), ItemFieb::kEventoImagen), tipos.end());
}

// A window that keeps the events it hears.
class VentanaOyente : public ZafWindow {
 public:
  using ZafWindow::ZafWindow;
  ZafEventType Event(const ZafEventStruct& event) override {
    oidos.push_back(event.type);
    return ZafWindow::Event(event);
  }
  std::vector<ZafEventType> oidos;
};

constexpr ZafEventType kValorTipo = 10001;

// The rows of the picture table: row 0 a red picture, rows 1 and 3 a blue one, row 2 no picture and
// its button disabled.
ZafEventType LlenarFilaImagenes(ZafWindowObject* registro, ZafEventStruct& evento, ZafEventType codigo) {
  if (codigo != S_ROW_FILL) return 0;
  auto* campos = static_cast<ZafWindow*>(registro);
  auto* tipo = static_cast<BotonDerivado*>(campos->GetObject(L"TIPO"));
  const int fila = evento.value;
  if (fila == 2)
    tipo->PonerMapaBits(nullptr);
  else
    tipo->PonerImagen(16, 16, fila == 0 ? 1005 : 1007, fila == 0 ? 1006 : 1008, 0xFFFF);
  tipo->SetDisabled(fila == 2);
  campos->GetObject(L"CODIGO")->SetText((L"U" + std::to_wstring(fila)).c_str());
  return 0;
}

// The table's picture buttons on the Qt display: each row's "TIPO" cell shows the picture that row
// gave the button (none where it gave none), and a click on the cell makes its row current and
// presses the button as that row left it, so the window hears the button's value only from a row
// where the button is enabled. KALVIO_PNG_DIR keeps tabla_botones.png.
TEST_F(ControlesPngTest, TableButtonCellsDrawTheirRowsPictureAndAClickPressesThem) {
  ImagenesPrueba imagenes;
  imagenes.Poner(1005, Liso(16, 16, 220, 0, 0));
  imagenes.Poner(1007, Liso(16, 16, 0, 0, 220));
  for (long mascara : {1006L, 1008L}) imagenes.Poner(mascara, Liso(16, 16, 0, 0, 0));
  VentanaOyente ventana(0, 0, 30, 8);
  ventana.SetDestroyable(false);
  auto* tabla = new TablaFiebdc(0, 0, 28, 7);
  auto* tipo = new BotonDerivado(0, 0, 3, 1, L"");
  tipo->SetStringID(L"TIPO");
  tipo->SetBordered(false);
  tipo->SetButtonKind(ZAF_FLAT_BUTTON);
  tipo->SetValue(kValorTipo);
  tabla->AddColumn(tipo);
  auto* codigo = new ZafString(3, 0, 12, L"");
  codigo->SetStringID(L"CODIGO");
  tabla->AddColumn(codigo);
  tabla->Record()->SetUserFunction(&LlenarFilaImagenes);
  tabla->SetLastRecord(3);
  ventana.Add(tabla);
  zafWindowManager->Add(&ventana);
  Dibujar(ventana, "tabla_botones");

  auto* vista = qobject_cast<QTableView*>(zafqt::Current()->WidgetOf(tabla));
  ASSERT_NE(vista, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(&ventana)));
  const QImage imagen = vista->viewport()->grab().toImage();
  auto celda = [vista](int fila) { return vista->visualRect(vista->model()->index(fila, 0)); };
  auto pixeles = [&imagen](const QRect& r, bool rojo) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = imagen.pixelColor(x, y);
        const int propio = rojo ? c.red() : c.blue(), otro = rojo ? c.blue() : c.red();
        n += propio > 180 && otro < 60 && c.green() < 60 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GT(pixeles(celda(0), true), 100);
  EXPECT_EQ(pixeles(celda(0), false), 0);
  EXPECT_GT(pixeles(celda(1), false), 100);
  EXPECT_EQ(pixeles(celda(1), true), 0);
  EXPECT_EQ(pixeles(celda(2), true) + pixeles(celda(2), false), 0);
  EXPECT_EQ(imagen.copy(celda(1)), imagen.copy(celda(3)));

  auto pulsaciones = [tipo] {
    int n = 0;
    ZafEventStruct e;
    while (zafEventManager->Get(e, Q_NO_BLOCK) == 0)
      if (e.type == kValorTipo && e.windowObject == tipo) {
        ++n;
        zafWindowManager->Event(e);
      }
    return n;
  };
  zafEventManager->Clear();
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda(1).center());
  EXPECT_EQ(tabla->CurrentRecord(), 1);
  EXPECT_EQ(pulsaciones(), 1);
  EXPECT_NE(std::find(ventana.oidos.begin(), ventana.oidos.end(), kValorTipo), ventana.oidos.end());
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda(2).center());
  EXPECT_EQ(tabla->CurrentRecord(), 2);
  EXPECT_EQ(pulsaciones(), 0);
  // A click on a text cell presses nothing.
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                    vista->visualRect(vista->model()->index(0, 1)).center());
  EXPECT_EQ(tabla->CurrentRecord(), 0);
  EXPECT_EQ(pulsaciones(), 0);
}

}  // namespace
