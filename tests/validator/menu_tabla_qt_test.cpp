// The table's pop-up menu and its current row as a user meets them on the screen that Qt's VNC
// server composes: the menu opens with its top-left corner at the pointer, whatever stands above
// or around the table (a menu bar, a status line, groups, a splitter moved, a viewer's dialog);
// and the row drawn as current is always the one the menu and the viewers act on, also after
// clicks on the table's empty space and keys after them.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/menus.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/vnc_prueba.h"
#include "validator/controls/menu_emergente.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

// The pop-up menu that is open, null when none.
QMenu* MenuAbierto() {
  for (QWidget* ventana : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(ventana); menu && menu->isVisible()) return menu;
  return nullptr;
}

// A right click on a cell of the view, as the desktop delivers it; answers the screen point.
QPoint ClicDerecho(QTableView* vista, QPoint enVista) {
  QWidget* ventana = vista->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::RightButton, {}, vista->viewport()->mapTo(ventana, enVista));
  return vista->viewport()->mapToGlobal(enVista);
}

// The menu opened by a right click at that point of the view: its top-left corner stands at the
// pointer.
void ComprobarMenuEnPuntero(QTableView* vista, QPoint enVista) {
  const QPoint puntero = ClicDerecho(vista, enVista);
  Entregar();
  QMenu* menu = nullptr;
  (void)QTest::qWaitFor([&menu] { return (menu = MenuAbierto()) != nullptr; });
  ASSERT_NE(menu, nullptr) << "no pop-up menu opened";
  const QPoint esquina = menu->geometry().topLeft();
  EXPECT_EQ(std::pair(esquina.x(), esquina.y()), std::pair(puntero.x(), puntero.y()))
      << "menu at (x, y), pointer at (x, y)";
  Tecla(Qt::Key_Escape);
  Entregar();
  (void)QTest::qWaitFor([] { return MenuAbierto() == nullptr; });
}

// A window of the program's kind holding a table: the table's menu event opens a pop-up menu at
// the event's position, as the program's windows do.
class VentanaTabla : public ZafWindow {
 public:
  using ZafWindow::ZafWindow;
  ZafEventType Event(const ZafEventStruct& event) override {
    if (ZafLogicalEvent(event) != TablaFiebdc::kEventoMenuContextual) return ZafWindow::Event(event);
    zafWindowManager->Add(CrearMenuEmergente(event.position, this, {{L"Ver descompuesto...", 10001}}));
    return TablaFiebdc::kEventoMenuContextual;
  }
};

ZafEventType LlenarFila(ZafWindowObject* registro, ZafEventStruct& evento, ZafEventType) {
  auto* plantilla = static_cast<ZafTableRecord*>(registro);
  for (int c = 0; c < plantilla->Count(); ++c)
    plantilla->Get(c)->SetText((L"f" + std::to_wstring(evento.value) + L"c" + std::to_wstring(c)).c_str());
  return 0;
}

// What stands around the table in its window.
struct Marco {
  const char* nombre;
  bool barraMenu, lineaEstado;
  int grupos;        // groups the table is nested in
  bool divisor;      // the outer group is a splitter's second pane
  int moverDivisor;  // pixels the user drags the splitter's handle by, 0 for none
};

const Marco kMarcos[] = {
    {"bare", false, false, 0, false, 0},         {"menu_bar", true, false, 0, false, 0},
    {"status_line", false, true, 0, false, 0},   {"menu_bar_and_status_line", true, true, 0, false, 0},
    {"nested_groups", true, false, 3, false, 0}, {"splitter", true, true, 1, true, 0},
    {"splitter_moved", true, true, 2, true, 90},
};

class MenuEnPunteroQtTest : public PantallaVncQtTest {
 protected:
  static void Comprobar(const Marco& marco);
};

// In a window of each kind, right clicks on two cells.
TEST_F(MenuEnPunteroQtTest, ThePopUpMenuOpensAtThePointerWhateverStandsAroundTheTable) {
  for (const Marco& marco : kMarcos) {
    SCOPED_TRACE(marco.nombre);
    Comprobar(marco);
  }
}

void MenuEnPunteroQtTest::Comprobar(const Marco& marco) {
  VentanaTabla ventana(3, 2, 80, 22);
  ventana.SetDestroyable(false);
  // The window leaves the screen however the check ends.
  struct Quitar {
    ZafWindow* ventana;
    ~Quitar() { zafWindowManager->Subtract(ventana); }
  } quitar{&ventana};
  if (marco.barraMenu) {
    auto* barra = new ZafPullDownMenu;
    barra->Add(new ZafPullDownItem(L"Archivo"));
    ventana.Add(barra);
  }
  if (marco.lineaEstado) ventana.Add(new ZafStatusBar);
  ZafWindow* dentro = &ventana;
  ZafSplitter* divisor = nullptr;
  if (marco.divisor) {
    divisor = new ZafSplitter(0, 0, 78, 19);
    ventana.Add(divisor);
    auto* izquierda = new ZafGroup(0, 0, 20, 19);
    izquierda->Add(new ZafPrompt(1, 1, 10, L"Importe"));
    ventana.Add(izquierda);
    auto* derecha = new ZafGroup(0, 0, 58, 19);
    ventana.Add(derecha);
    divisor->SetPanes(izquierda, derecha);
    divisor->SetPosition(25);
    dentro = derecha;
  }
  for (int g = marco.divisor ? 1 : 0; g < marco.grupos; ++g) {
    auto* grupo = new ZafGroup(2, 1, 56 - 4 * g, 17 - 2 * g);
    dentro->Add(grupo);
    dentro = grupo;
  }
  auto* tabla = new TablaFiebdc(1, 1, 40, 10);
  tabla->Add(new ZafTableHeader(0, 0, 40, 1));
  for (int c = 0; c < 3; ++c) tabla->AnadirColumna(new ZafString(0, 0, 8, L""), L"t");
  tabla->ColocarColumnas();
  tabla->Record()->SetUserFunction(LlenarFila);
  tabla->SetLastRecord(4);
  dentro->Add(tabla);
  zafWindowManager->Add(&ventana);
  Entregar();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(&ventana)));
  if (marco.moverDivisor) {
    // The user drags the handle to the right.
    auto* qdivisor = qobject_cast<QSplitter*>(zafqt::Current()->WidgetOf(divisor));
    ASSERT_NE(qdivisor, nullptr);
    QWidget* asa = qdivisor->handle(1);
    const QPoint desde = asa->rect().center();
    QTest::mousePress(asa, Qt::LeftButton, {}, desde);
    QTest::mouseMove(asa, desde + QPoint(marco.moverDivisor / 2, 0));
    QTest::mouseMove(asa, desde + QPoint(marco.moverDivisor, 0));
    QTest::mouseRelease(asa, Qt::LeftButton, {}, desde + QPoint(marco.moverDivisor, 0));
    Entregar();
  }
  auto* vista = qobject_cast<QTableView*>(zafqt::Current()->WidgetOf(tabla));
  ASSERT_NE(vista, nullptr);
  ComprobarMenuEnPuntero(vista, vista->visualRect(vista->model()->index(0, 1)).center());
  ComprobarMenuEnPuntero(vista, vista->visualRect(vista->model()->index(1, 0)).topLeft() + QPoint(4, 3));
}

// Root R, chapter C1 with the units U1, U2 and U4; U1 decomposes into the element E1 and the unit
// U3, which decomposes into E1.
const std::string kPresupuesto = std::string(kCabecera) + kRegistroK +
                                 "~C|R##||Obra de prueba|10|010116|0|\r\n"
                                 "~C|C1#||Capitulo uno|10|010116|0|\r\n"
                                 "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
                                 "~C|U2|m2|Unidad dos|3|010116|0|\r\n"
                                 "~C|U4|m2|Unidad cuatro|1|010116|0|\r\n"
                                 "~C|U3|m2|Unidad tres|1|010116|0|\r\n"
                                 "~C|E1|h|Peon|1|010116|1|\r\n"
                                 "~D|R##|C1#\\1\\1\\|\r\n"
                                 "~D|C1#|U1\\1\\1\\U2\\1\\1\\U4\\1\\1\\|\r\n"
                                 "~D|U1|E1\\1\\1\\U3\\1\\1\\|\r\n"
                                 "~D|U3|E1\\1\\1\\|\r\n";

class TablaValidadorQtTest : public PantallaVncQtTest {
 protected:
  // The budget validated and its chapter C1 picked: the table of its units.
  QTableView* AbrirCapitulo() {
    VisorFalso visor;
    EscribirFichero("obra.bc3", kPresupuesto);
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
    ventana_ = Abrir();
    Entregar();  // the selection queued at start: the file chosen and validated
    EXPECT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana_)));
    QTreeWidget* arbol = entrada_qt::VistaArbol(ventana_);
    const auto capitulo = arbol->findItems("C1", Qt::MatchExactly | Qt::MatchRecursive);
    if (capitulo.isEmpty()) return nullptr;
    const QRect fila = arbol->visualItemRect(capitulo.first());
    Clic(arbol->viewport(), {fila.left() + 90, fila.center().y()});
    Entregar();
    return entrada_qt::VistaTabla(ventana_);
  }
  // The column of the validator's table with that object name.
  int Columna(const wchar_t* nombre) const {
    ZafTableRecord* registro = ventana_->Tabla()->Record();
    for (int c = 0; c < registro->Count(); ++c)
      if (std::wstring(registro->Get(c)->StringID()) == nombre) return c;
    return -1;
  }

  ValidarFiebdc* ventana_ = nullptr;
};

// In the validator's window, with its menu bar, before and after the user moves the splitter,
// and in the unit viewer opened from the menu, whose table has a pop-up menu of its own.
TEST_F(TablaValidadorQtTest, ThePopUpMenusOfTheWindowAndTheViewerOpenAtThePointer) {
  bool visto = false;
  QTableView* tabla = AbrirCapitulo();
  ASSERT_NE(tabla, nullptr);
  ASSERT_EQ(tabla->model()->rowCount(), 3);
  const int codigo = Columna(L"CODIGO");
  {
    SCOPED_TRACE("the window's table");
    ComprobarMenuEnPuntero(tabla, tabla->visualRect(tabla->model()->index(1, codigo)).center());
  }
  auto* divisor = qobject_cast<QSplitter*>(zafqt::Current()->WidgetOf(ventana_->GetObject(L"SPLIT")));
  ASSERT_NE(divisor, nullptr);
  QWidget* asa = divisor->handle(1);
  const QPoint desde = asa->rect().center();
  QTest::mousePress(asa, Qt::LeftButton, {}, desde);
  QTest::mouseMove(asa, desde + QPoint(-40, 0));
  QTest::mouseMove(asa, desde + QPoint(-80, 0));
  QTest::mouseRelease(asa, Qt::LeftButton, {}, desde + QPoint(-80, 0));
  Entregar();
  {
    SCOPED_TRACE("after the splitter moved");
    ComprobarMenuEnPuntero(tabla, tabla->visualRect(tabla->model()->index(0, codigo)).center());
  }
  // The unit viewer of U1: its row of U3 (a unit) has the pop-up menu.
  G().dialogo = [&visto](ZafDialogWindow& dialogo) {
    QPointer<QWidget> ventana = zafqt::Current()->WidgetOf(&dialogo);
    auto* tablaVisor = dialogo.GetObject(L"TABLA");
    CuandoEsteListo([ventana] { return ventana.data(); },
                    [ventana, tablaVisor, &visto] {
                      auto* vista = qobject_cast<QTableView*>(zafqt::Current()->WidgetOf(tablaVisor));
                      if (vista && vista->model()->rowCount() == 2) {
                        visto = true;
                        const QPoint celda = vista->visualRect(vista->model()->index(1, 1)).center();
                        Clic(vista->viewport(), celda);
                        Entregar();
                        SCOPED_TRACE("the unit viewer's table");
                        ComprobarMenuEnPuntero(vista, celda);
                      }
                      Tecla(Qt::Key_Escape);
                    });
  };
  Clic(tabla->viewport(), tabla->visualRect(tabla->model()->index(0, codigo)).center());
  Entregar();
  ClicDerecho(tabla, tabla->visualRect(tabla->model()->index(0, codigo)).center());
  Entregar();
  QMenu* menu = MenuAbierto();
  ASSERT_NE(menu, nullptr);
  Clic(menu, menu->actionGeometry(menu->actions().front()).center());
  Entregar();
  EXPECT_TRUE(visto) << "the unit viewer did not show U1's two lines";
}

// The row that the screen shows highlighted, -1 for none: the row whose cells are mostly of the
// highlight colour.
int FilaResaltada(QTableView* vista) {
  const QRect r(vista->viewport()->mapToGlobal(QPoint(0, 0)), vista->viewport()->size());
  const QImage pantalla = QGuiApplication::primaryScreen()
                              ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
  const QRgb resalte = vista->palette().color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF;
  const QRgb resalteInactivo =
      vista->palette().color(QPalette::Inactive, QPalette::Highlight).rgb() & 0xFFFFFF;
  int resaltada = -1;
  for (int fila = 0; fila < vista->model()->rowCount(); ++fila) {
    const QRect f = vista->visualRect(vista->model()->index(fila, vista->model()->columnCount() - 1));
    int n = 0;
    for (int y = f.top(); y <= f.bottom(); ++y)
      for (int x = f.left(); x <= f.right(); ++x) {
        const QRgb p = pantalla.pixel(x, y) & 0xFFFFFF;
        if (p == resalte || p == resalteInactivo) ++n;
      }
    if (n > f.width() * f.height() / 2) {
      if (resaltada >= 0) return -2;  // two rows highlighted
      resaltada = fila;
    }
  }
  return resaltada;
}

// The code that "Ver descompuesto..." of the menu opened on the table shows in its viewer; empty
// when the menu offers it not or opens none.
std::string VerDescompuesto(QTableView* tabla, QPoint enVista) {
  std::string mostrado;
  Guion::Actual().dialogo = [&mostrado](ZafDialogWindow& dialogo) {
    QPointer<QWidget> ventana = zafqt::Current()->WidgetOf(&dialogo);
    ZafWindowObject* codigo = dialogo.GetObject(L"CODIGO");
    CuandoEsteListo([ventana] { return ventana.data(); },
                    [codigo, &mostrado] {
                      if (auto* linea = qobject_cast<QLineEdit*>(zafqt::Current()->WidgetOf(codigo)))
                        mostrado = linea->text().toStdString();
                      else if (auto* etiqueta = qobject_cast<QLabel*>(zafqt::Current()->WidgetOf(codigo)))
                        mostrado = etiqueta->text().toStdString();
                      Tecla(Qt::Key_Escape);
                    });
  };
  ClicDerecho(tabla, enVista);
  Entregar();
  QMenu* menu = MenuAbierto();
  if (!menu) return "";
  if (QString(menu->actions().front()->text()).remove('&') != "Ver descompuesto...") {
    Tecla(Qt::Key_Escape);
    Entregar();
    return "";
  }
  Clic(menu, menu->actionGeometry(menu->actions().front()).center());
  Entregar();
  return mostrado;
}

// Clicks on the table's empty space below its last row keep the current row drawn as current, and
// the menu's viewer, the row's button and the keys that follow act on the row drawn.
TEST_F(TablaValidadorQtTest, TheRowDrawnAsCurrentIsTheOneTheViewersActOn) {
  QTableView* tabla = AbrirCapitulo();
  ASSERT_NE(tabla, nullptr);
  ASSERT_EQ(tabla->model()->rowCount(), 3);
  const int codigo = Columna(L"CODIGO");
  const auto celda = [tabla, codigo](int fila) {
    return tabla->visualRect(tabla->model()->index(fila, codigo)).center();
  };
  const QRect ultima = tabla->visualRect(tabla->model()->index(2, codigo));
  const QPoint debajo(ultima.center().x(), ultima.bottom() + 3 * ultima.height());
  ASSERT_LT(debajo.y(), tabla->viewport()->height());
  const char* codigos[] = {"U1", "U2", "U4"};
  const auto comprobar = [&](int fila, const char* que) {
    SCOPED_TRACE(que);
    (void)QTest::qWaitFor([tabla, fila] { return FilaResaltada(tabla) == fila; });
    EXPECT_EQ(FilaResaltada(tabla), fila);
    EXPECT_EQ(ventana_->Tabla()->CurrentRecord(), fila);
  };

  Clic(tabla->viewport(), celda(1));
  Entregar();
  comprobar(1, "row 1 clicked");
  Clic(tabla->viewport(), debajo);
  Entregar();
  comprobar(1, "a click below the last row");
  EXPECT_EQ(VerDescompuesto(tabla, debajo), codigos[1]);
  comprobar(1, "the viewer opened from below the rows");
  EXPECT_EQ(VerDescompuesto(tabla, celda(1)), codigos[1]);

  // A key after the click below moves from the row drawn.
  Clic(tabla->viewport(), debajo);
  Entregar();
  Tecla(Qt::Key_Down);
  Entregar();
  comprobar(2, "Down after a click below");
  EXPECT_EQ(VerDescompuesto(tabla, debajo), codigos[2]);
  Clic(tabla->viewport(), debajo);
  Entregar();
  Tecla(Qt::Key_Up);
  Tecla(Qt::Key_Up);
  Entregar();
  comprobar(0, "Up twice after a click below");
  EXPECT_EQ(VerDescompuesto(tabla, celda(0)), codigos[0]);
  // Ctrl and a click on the current row do not take its mark away either.
  QTest::mouseClick(tabla->window()->windowHandle(), Qt::LeftButton, Qt::ControlModifier,
                    tabla->viewport()->mapTo(tabla->window(), celda(0)));
  Entregar();
  comprobar(0, "Ctrl and a click on the current row");
  EXPECT_EQ(VerDescompuesto(tabla, debajo), codigos[0]);
}

}  // namespace
