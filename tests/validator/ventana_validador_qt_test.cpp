// The validator window on the Qt display (offscreen): the menu driven with QTest, and the window
// after a validated file drawn to a PNG.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSet>
#include <QStatusBar>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/decimales_fiebdc.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/tree_item.h"
#include "tests/support/dibujo_png.h"
#include "tests/support/tinta_celdas.h"
#include "tests/validator/pantalla_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/popup_item.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/dialogs/dialogo_opciones.h"

namespace {

class VentanaValidadorQtTest : public VentanaPruebaQt {};

TEST_F(VentanaValidadorQtTest, ClickingArchivoAndSeleccionarSendsTheSelectionEvent) {
  ValidarFiebdc* ventana = Abrir();
  zafEventManager->Clear();  // the selection queued at start
  auto* barra =
      qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(ventana->SupportGet(ventana->SupportCount() - 1)));
  ASSERT_NE(barra, nullptr);
  ASSERT_EQ(barra->actions().size(), 1);
  QAction* archivo = barra->actions()[0];
  EXPECT_EQ(archivo->text(), "&Archivo");
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(archivo).center());
  QMenu* menu = archivo->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  ASSERT_EQ(menu->actions().size(), 4);
  const QStringList textos = {"Seleccionar", "Información BC3...", "Acerca de...", "Salir"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->actions()[i]->text(), textos[i]);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
  // Mouse events of the clicks come too; the item's own event is the one the window handles.
  int selecciones = 0;
  ZafEventStruct evento;
  while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0)
    if (evento.type == 10000 && evento.windowObject == ventana) ++selecciones;
  EXPECT_EQ(selecciones, 1);
}

// KALVIO_PNG_DIR keeps the picture (validador.png) for a person to look at.
TEST_F(VentanaValidadorQtTest, TheWindowAfterAValidatedFileRendersToPng) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", std::string(kCabecera) + kRegistroK +
                                  "~C|R##||Obra de prueba|10|010116|0|\r\n"
                                  "~C|C1#||Capitulo uno|10|010116|0|\r\n"
                                  "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
                                  "~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                                  "~D|R##|C1#\\1\\1\\|\r\n"
                                  "~D|C1#|U1\\1\\2\\U2\\1\\2\\|\r\n"
                                  "~M|C1#\\U2|1\\2|3||\r\n~Z|nada|\r\n");
  ValidarFiebdc* ventana = Abrir();
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  // With a display the program's loop would wait for input: the queued events are handed out here.
  ZafEventStruct evento;
  while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) zafWindowManager->Event(evento);
  ASSERT_TRUE(VisorFalso::EsperarFin());
  ASSERT_EQ(VisorFalso::Lanzamientos(), "xdg-open\nfiebdc.err\n");
  // The tree of the file, with its chapter picked: the item table and the amounts beside it.
  ZafTreeList* arbol = ventana->Arbol();
  ASSERT_EQ(arbol->Count(), 1);
  auto* capitulo = dynamic_cast<ZafTreeItem*>(dynamic_cast<ZafWindow*>(arbol->Get(0))->Get(0));
  ASSERT_NE(capitulo, nullptr);
  capitulo->SetSelected(true);
  ventana->MostrarImportes();
  EXPECT_EQ(ventana->DisposicionTabla(), 10003);
  const char* guardar = std::getenv("KALVIO_PNG_DIR");
  const std::string ruta =
      guardar ? (std::filesystem::path(guardar) / "validador.png").string() : std::string("validador.png");
  ASSERT_TRUE(ZafRenderWindowToPng(*ventana, ruta.c_str()));
  QImage imagen(QString::fromStdString(ruta));
  ASSERT_FALSE(imagen.isNull());
  EXPECT_GE(imagen.width(), 100);
  EXPECT_GE(imagen.height(), 100);
}

// The window with the real file validated, maximised on screens of 1280 x 800 and 1920 x 1080 and
// resized to 720 pixels: every text column is as wide as its title (on at most two lines) and as
// its widest value, the summary takes what the others leave, every label of the window shows its
// text whole, and the tree's rows hold code and title whole. The pictures stay in the build tree
// (validador_1280.png, validador_1920.png, validador_720.png) for a person to look at.
TEST_F(VentanaValidadorQtTest, ColumnsFitTheirTitlesAndValuesAndTheSummaryTakesTheRest) {
  struct Caso {
    int pantalla;
    int alto;
    int ventana;  // 0: maximised
  };
  for (const Caso caso : {Caso{1280, 800, 0}, Caso{1920, 1080, 0}, Caso{1280, 800, 720}}) {
    const int pixeles = caso.ventana ? caso.ventana : caso.pantalla;
    SCOPED_TRACE(pixeles);
    const PantallaPrueba pantalla(caso.pantalla, caso.alto);
    VisorFalso visor;
    ValidarFiebdc* ventana = Abrir();
    G().elegir = [](const ZafFileRequest&) {
      return Eleccion(L"" KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
    };
    ZafEventStruct evento;
    while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) zafWindowManager->Event(evento);
    QWidget* ventanaQt = zafqt::Current()->WidgetOf(ventana);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventanaQt));
    if (caso.ventana) {
      ventanaQt->showNormal();
      ventanaQt->resize(caso.ventana, caso.alto - 100);
    }
    QApplication::processEvents();
    while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) zafWindowManager->Event(evento);
    const int celdas = ventana->Region().Width();
    EXPECT_NEAR(celdas * ZafCellWidth(), pixeles, 2 * ZafCellWidth());
    // The first chapter picked: the table of its children.
    auto* capitulo = dynamic_cast<ZafTreeItem*>(dynamic_cast<ZafWindow*>(ventana->Arbol()->Get(0))->Get(0));
    ASSERT_NE(capitulo, nullptr);
    capitulo->SetSelected(true);
    ventana->MostrarImportes();
    QApplication::processEvents();
    TablaFiebdc* tabla = ventana->Tabla();
    ZafTableRecord* registro = tabla->Record();
    ZafTableHeader* encabezado = tabla->Encabezado();
    ASSERT_EQ(encabezado->Count(), registro->Count());
    // The widest value of each column over every row.
    std::vector<int> valores(static_cast<std::size_t>(registro->Count()), 0);
    for (int fila = 0; fila <= tabla->LastRecord(); ++fila) {
      tabla->LlenarRegistro(fila);
      for (int c = 0; c < registro->Count(); ++c)
        valores[static_cast<std::size_t>(c)] =
            std::max(valores[static_cast<std::size_t>(c)], AnchoTextoTabla(registro->Get(c)->Text()));
    }
    int ocupado = 0;
    int resumen = 0;
    int indiceResumen = -1;
    for (int c = 0; c < registro->Count(); ++c) {
      ZafWindowObject* campo = registro->Get(c);
      const int ancho = ZafPixelRegion(campo->Region()).Width();
      const std::wstring nombre = campo->StringID();
      ocupado += ancho + 1;
      if (!dynamic_cast<ZafString*>(campo)) continue;
      EXPECT_GE(ancho, AnchoTitulo(encabezado->Get(c)->Text()) + TablaFiebdc::kMargenCelda)
          << std::string(nombre.begin(), nombre.end());
      if (nombre == L"RESUMEN") {
        resumen = ancho;
        indiceResumen = c;
      } else {
        EXPECT_GE(ancho, valores[static_cast<std::size_t>(c)] + TablaFiebdc::kMargenCelda)
            << std::string(nombre.begin(), nombre.end());
      }
    }
    // Wide enough, the summary fills the table up to a scroll bar's room, wider than its title;
    // narrow, the others keep their widths and the table scrolls.
    const int tablaPixeles = ZafPixelRegion(tabla->Region()).Width();
    if (!caso.ventana) {
      ASSERT_GE(indiceResumen, 0);
      EXPECT_GT(resumen, AnchoTitulo(encabezado->Get(indiceResumen)->Text()) + TablaFiebdc::kMargenCelda);
      EXPECT_LE(ocupado, tablaPixeles);
      EXPECT_GE(ocupado, tablaPixeles - 2 * ZafCellWidth() - 8);
    }
    // The titles of the view as they are drawn: every one fits its column on at most two lines.
    auto* vista = qobject_cast<QTableView*>(zafqt::Current()->WidgetOf(tabla));
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->width(), tablaPixeles);
    const QFontMetrics medidas(vista->horizontalHeader()->font());
    for (int c = 0; c < registro->Count(); ++c) {
      const QStringList lineas = vista->model()->headerData(c, Qt::Horizontal).toString().split('\n');
      EXPECT_LE(lineas.size(), 2) << c;
      for (const QString& linea : lineas)
        EXPECT_LE(medidas.horizontalAdvance(linea), vista->columnWidth(c)) << c;
    }
    // Every label of the maximised window fits its text (a path longer than its pane, as where
    // the project is cloned deep, shows its two ends around an ellipsis).
    for (QLabel* etiqueta : ventanaQt->findChildren<QLabel*>()) {
      if (caso.ventana || !etiqueta->isVisible() || etiqueta->text().isEmpty()) continue;
      EXPECT_LE(QFontMetrics(etiqueta->font()).horizontalAdvance(etiqueta->text()),
                etiqueta->contentsRect().width())
          << etiqueta->text().toStdString();
    }
    // The tree's column is as wide as its widest row, code and title whole: a narrow pane scrolls.
    auto* vistaArbol = qobject_cast<QTreeWidget*>(zafqt::Current()->WidgetOf(ventana->Arbol()));
    ASSERT_NE(vistaArbol, nullptr);
    EXPECT_GE(capitulo->RowWidth(), AnchoTextoTabla(capitulo->Text()) + 60);
    EXPECT_GE(vistaArbol->columnWidth(0), capitulo->RowWidth());
    const std::string ruta =
        std::string(KALVIO_BINARY_DIR) + "/validador_" + std::to_string(pixeles) + ".png";
    ASSERT_TRUE(ZafRenderWindowToPng(*ventana, ruta.c_str()));
    const QImage imagen(QString::fromStdString(ruta));
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.width(), ventanaQt->width());
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
}

// KALVIO_PNG_DIR keeps menu_archivo.png for a person to look at.
TEST_F(VentanaValidadorQtTest, TheArchivoMenuShowsItsPicturesAndGreysInformacionWithoutADatabase) {
  ValidarFiebdc* ventana = Abrir();
  // The selection queued at start is cancelled: no working database.
  ZafEventStruct evento;
  while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) zafWindowManager->Event(evento);
  ASSERT_EQ(ventana->BaseLocal(), nullptr);
  auto* barra =
      qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(ventana->SupportGet(ventana->SupportCount() - 1)));
  ASSERT_NE(barra, nullptr);
  QAction* archivo = barra->actions()[0];
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(archivo).center());
  QMenu* menu = archivo->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  ASSERT_EQ(menu->actions().size(), 4);
  EXPECT_TRUE(menu->actions()[0]->isEnabled());
  EXPECT_FALSE(menu->actions()[1]->isEnabled());
  const QImage imagen = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const char* guardar = std::getenv("KALVIO_PNG_DIR");
  if (guardar)
    imagen.save(QString::fromStdString((std::filesystem::path(guardar) / "menu_archivo.png").string()));
  ZafPopUpMenu* opciones = dynamic_cast<ZafPullDownItem*>(ventana->GetObject(L"ARCHIVO"))->Menu();
  const long esperadas[] = {1017, 0, 1018, 1019};
  for (int i = 0; i < 4; ++i) {
    auto* item = dynamic_cast<PopUpItem*>(opciones->Get(i));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Imagen(), esperadas[i]);
    // The image column: a picture leaves many colours there, an item without one none.
    const QRect linea = menu->actionGeometry(menu->actions()[i]);
    QSet<QRgb> colores;
    for (int y = linea.top() + 2; y < linea.bottom() - 1; ++y)
      for (int x = linea.left() + 2; x < linea.left() + linea.height() - 2; ++x)
        colores.insert(imagen.pixel(x, y));
    if (esperadas[i])
      EXPECT_GT(colores.size(), 4) << i;
    else
      EXPECT_LE(colores.size(), 1) << i;
    if (esperadas[i]) {
      ASSERT_NE(item->ImagenItem()->Bitmap(), nullptr);
      EXPECT_EQ(item->ImagenItem()->Bitmap()->width, linea.height() - 2);
      EXPECT_EQ(item->ImagenItem()->Parametros().efectos,
                ImagenEfectos::Transparente | ImagenEfectos::Relieve);
    }
  }
  menu->close();
}

// The options dialog shows its lists as combo boxes; a version chosen through Qt reaches the
// dialog, which lets the character set be chosen for 1995 only. KALVIO_PNG_DIR keeps
// opciones.png.
TEST_F(VentanaValidadorQtTest, TheOptionsDialogsListsAreCombosChosenThroughQt) {
  DecimalesFiebdc decimales(true);
  DialogoOpciones d(0, PtString("EMPRESA"), PtString("PROGRAMA 1.0"), 0, PtString("ANSI"), &decimales, true);
  bool juegoAbierto = false;
  QImage imagen;
  G().dialogo = [&](ZafDialogWindow&) {
    auto* version = qobject_cast<QComboBox*>(zafqt::Current()->WidgetOf(d.GetObject(L"VERSION")));
    auto* juego = qobject_cast<QComboBox*>(zafqt::Current()->WidgetOf(d.GetObject(L"JUEGO")));
    ASSERT_NE(version, nullptr);
    ASSERT_NE(juego, nullptr);
    EXPECT_EQ(version->currentIndex(), -1);
    EXPECT_EQ(version->itemText(0), QString("FIEBDC-3/95"));
    EXPECT_EQ(juego->currentText(), QString("WINDOWS"));
    EXPECT_FALSE(juego->isEnabled());
    version->setFocus();
    QTest::keyClick(version, Qt::Key_Down);  // the first item: 1995
    ZafEventStruct evento;
    while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) d.Event(evento);
    juegoAbierto = juego->isEnabled();
    imagen = DibujarPng(d, directorio_.Ruta(), "opciones");
    zafEventManager->Put(ZafEventStruct(10001, &d));
  };
  EXPECT_EQ(d.Control(), ZAF_DIALOG_CANCEL);
  EXPECT_TRUE(juegoAbierto);
  EXPECT_EQ(d.Version(), 1995);
  EXPECT_FALSE(imagen.isNull());
}

// The table with a red row, its pop-up menu open where the window manager was told, and the unit
// viewer, each drawn to a PNG (KALVIO_PNG_DIR keeps tabla_roja.png, menu_tabla.png and
// editor_unidad.png).
TEST_F(VentanaValidadorQtTest, TheTableItsMenuAndTheUnitViewerRenderToPng) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", std::string(kCabecera) + kRegistroK +
                                  "~C|R##||Obra de prueba|10|010116|0|\r\n"
                                  "~C|C1#||Capitulo uno|10|010116|0|\r\n"
                                  "~C|U1|m2|Unidad uno|2|010116|0|\r\n~C|E1|h|Peon|1|010116|1|\r\n"
                                  "~D|R##|C1#\\1\\1\\|\r\n~D|C1#|U1\\1\\2\\|\r\n"
                                  "~D|U1|E1\\1\\2\\|\r\n~M|C1#\\U1|1\\1|2||\r\n");
  ValidarFiebdc* ventana = Abrir();
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  ZafEventStruct evento;
  while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) zafWindowManager->Event(evento);
  ventana->Conceptos()[ventana->IndiceConcepto("U1")].PonerPrecioCalculado(5.0);
  auto* capitulo = dynamic_cast<ZafTreeItem*>(dynamic_cast<ZafWindow*>(ventana->Arbol()->Get(0))->Get(0));
  ASSERT_NE(capitulo, nullptr);
  capitulo->SetSelected(true);
  ventana->MostrarImportes();
  ventana->MostrarFila(ventana->Tabla()->Record(), 0);
  EXPECT_EQ(ventana->Tabla()->Record()->GetObject(L"CODIGO")->TextColor(), ZAF_CLR_LIGHTRED);
  EXPECT_FALSE(DibujarPng(*ventana, directorio_.Ruta(), "tabla_roja").isNull());

  // On screen the numbers stand at the right of their cells and the texts at the left, no cell is
  // framed, and the pointer over the measurement button's cell puts its help in the status line.
  auto* vista = qobject_cast<QTableView*>(zafqt::Current()->WidgetOf(ventana->Tabla()));
  auto* estado = qobject_cast<QStatusBar*>(zafqt::Current()->WidgetOf(ZafStatusBarOf(*ventana)));
  ASSERT_NE(vista, nullptr);
  ASSERT_NE(estado, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));
  ZafTableRecord* registro = ventana->Tabla()->Record();
  auto celda = [&](const wchar_t* nombre) {
    for (int c = 0; c < registro->Count(); ++c)
      if (std::wstring(registro->Get(c)->StringID()) == nombre)
        return vista->visualRect(vista->model()->index(0, c));
    return QRect();
  };
  const QImage tabla = vista->viewport()->grab().toImage();
  const QRect precio = celda(L"PRECIO"), codigo = celda(L"CODIGO");
  const auto [precioPrimera, precioUltima] = TintaHorizontal(tabla, precio);
  const auto [codigoPrimera, codigoUltima] = TintaHorizontal(tabla, codigo);
  ASSERT_GE(precioPrimera, 0);
  ASSERT_GE(codigoPrimera, 0);
  EXPECT_LE(precio.right() - precioUltima, 8);
  EXPECT_LE(codigoPrimera - codigo.left(), 8);
  EXPECT_GT(codigo.right() - codigoUltima, 8);
  for (const QRect& r : {precio, codigo, celda(L"RESUMEN"), celda(L"PARCIAL")})
    EXPECT_EQ(PixelesBorde(tabla, r), 0);
  // The pointer moved over the viewport itself (the maximised window may stand off the screen).
  auto mover = [vista](const QPoint& en) {
    QMouseEvent movimiento(QEvent::MouseMove, en, vista->viewport()->mapToGlobal(en), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vista->viewport(), &movimiento);
  };
  mover(celda(L"TIPO_MEDICION").center());
  EXPECT_EQ(estado->currentMessage(), "Ver mediciones");
  mover(codigo.center());
  EXPECT_TRUE(estado->currentMessage().isEmpty());

  ventana->Tabla()->SetCurrentRecord(0);
  ventana->MenuContextual({40, 70});
  auto* menu = dynamic_cast<ZafPopUpMenu*>(zafWindowManager->First());
  ASSERT_NE(menu, nullptr);
  auto* qmenu = qobject_cast<QMenu*>(zafqt::Current()->WidgetOf(menu));
  ASSERT_NE(qmenu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(qmenu));
  EXPECT_EQ(qmenu->pos(), QPoint(40, 70));
  ASSERT_EQ(qmenu->actions().size(), 2);
  const QImage imagenMenu = qmenu->grab().toImage();
  EXPECT_FALSE(imagenMenu.isNull());
  if (const char* guardar = std::getenv("KALVIO_PNG_DIR"))
    imagenMenu.save(QString::fromStdString((std::filesystem::path(guardar) / "menu_tabla.png").string()));
  zafWindowManager->Subtract(menu);
  delete menu;

  QImage editor;
  G().dialogo = [&](ZafDialogWindow& dialogo) {
    editor = DibujarPng(dialogo, directorio_.Ruta(), "editor_unidad");
    zafEventManager->Put(ZafEventStruct(L_CANCEL, &dialogo));
  };
  ventana->VerDescompuesto();
  EXPECT_FALSE(editor.isNull());
}

}  // namespace
