// The "Archivo" menu on a platform that composes the windows itself (Qt's VNC server, as a user
// reaches the program over VNC): where the menu opens, the screen shows the menu, every time it
// opens, also after every dialog a user reaches through it and after a menu left with Escape.
// Everything goes in as a user's input: clicks on the windows, keys to the window with the focus.
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/table.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

// Pixels of the composed screen inside a window's rectangle (a menu, a dialog, the program's
// window) that differ from the window's own drawing; the whole rectangle when it is not shown.
int PixelesDistintos(QWidget* menu) {
  const QRect r = menu->geometry();
  if (!menu->isVisible() || r.isEmpty()) return r.width() * r.height() + 1;
  const QImage pantalla = QGuiApplication::primaryScreen()
                              ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
  const QImage propio = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (pantalla.size() != propio.size()) return r.width() * r.height();
  int distintos = 0;
  for (int y = 0; y < propio.height(); ++y)
    for (int x = 0; x < propio.width(); ++x)
      if ((pantalla.pixel(x, y) & 0xFFFFFF) != (propio.pixel(x, y) & 0xFFFFFF)) ++distintos;
  return distintos;
}

// A click as the desktop delivers it: to the top window, at the widget's point.
void Clic(QWidget* widget, QPoint punto) {
  QWidget* ventana = widget->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, widget->mapTo(ventana, punto));
}

// A key as a VNC client delivers it: to the window that has the focus.
void Tecla(int tecla, Qt::KeyboardModifiers modificadores = {}) {
  QWindow* foco = QGuiApplication::focusWindow();
  ASSERT_NE(foco, nullptr) << "no window has the focus";
  QTest::keyClick(foco, static_cast<Qt::Key>(tecla), modificadores);
}

// Once `listo` finds its window shown with the focus, the user answers it with `responder`;
// polled while the program's loop waits for input.
void CuandoEsteListo(const std::function<QWidget*()>& listo, const std::function<void()>& responder) {
  auto* espera = new QTimer;
  QObject::connect(espera, &QTimer::timeout, espera, [espera, listo, responder] {
    QWidget* ventana = listo();
    if (!ventana || !ventana->isVisible() || QGuiApplication::focusWindow() != ventana->windowHandle())
      return;
    espera->stop();
    espera->deleteLater();
    responder();
  });
  espera->start(5);
}

// Lets Qt deliver what is pending, then hands out every queued toolkit event.
void Entregar() {
  QApplication::processEvents();
  entrada_qt::RepartirEventos();
  QApplication::processEvents();
}

QMenuBar* Barra(ValidarFiebdc* v) {
  return qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(v->SupportGet(v->SupportCount() - 1)));
}
QMenu* Archivo(ValidarFiebdc* v) { return Barra(v)->actions()[0]->menu(); }

// "Archivo" opened by a click on the menu bar.
QMenu* AbrirConClic(ValidarFiebdc* v) {
  QMenuBar* barra = Barra(v);
  Clic(barra, barra->actionGeometry(barra->actions()[0]).center());
  return Archivo(v);
}

constexpr int kSeleccionar = 0;
constexpr int kAcercaDe = 2;

// The item of the open "Archivo" at that position chosen with a click; what it starts runs as the
// program's loop would run it.
void Elegir(ValidarFiebdc* v, int posicion) {
  QMenu* menu = Archivo(v);
  Clic(menu, menu->actionGeometry(menu->actions()[posicion]).center());
  Entregar();
}

// Qt's file chooser opened from "Seleccionar": `responder` acts on it once it has the focus.
void EnElSelector(ValidarFiebdc* v, const std::function<void()>& responder) {
  zafFileChooserHook = nullptr;
  bool respondido = false;
  CuandoEsteListo([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
                  [&respondido, responder] {
                    respondido = true;
                    responder();
                  });
  Elegir(v, kSeleccionar);
  EXPECT_TRUE(respondido);
}

// What closes the open "Archivo" before it opens again.
struct Cierre {
  const char* nombre;
  std::function<void(ValidarFiebdc*)> hacer;
};

void PrintTo(const Cierre& cierre, std::ostream* salida) { *salida << cierre.nombre; }

const Cierre kCierres[] = {
    {"escape",
     [](ValidarFiebdc*) {
       Tecla(Qt::Key_Escape);
       Entregar();
     }},
    {"acerca_de_respondido",
     [](ValidarFiebdc* v) {
       Elegir(v, kAcercaDe);
       EXPECT_EQ(Guion::Actual().dialogos, std::vector<std::wstring>{L"DIALOGO_ACERCA_DE"});
     }},
    {"selector_cancelado", [](ValidarFiebdc* v) { EnElSelector(v, [] { Tecla(Qt::Key_Escape); }); }},
    // A file that is no budget, its name typed in the chooser; with no viewer for the report, the
    // run ends with a notice, answered.
    {"fichero_erroneo",
     [](ValidarFiebdc* v) {
       VisorFalso sinVisor(3);
       EscribirFichero("malo.bc3", "esto no es un presupuesto\r\n");
       EnElSelector(v, [] {
         for (const char letra : std::string("malo.bc3"))
           QTest::keyClick(QGuiApplication::focusWindow(), letra);
         Tecla(Qt::Key_Return);
       });
       EXPECT_NE(VisorFalso::Lanzamientos().find("fiebdc.err"), std::string::npos);
       EXPECT_FALSE(Guion::Actual().dialogos.empty());
     }},
};

class MenuCompuestoQtTest : public VentanaPrueba, public ::testing::WithParamInterface<Cierre> {
 protected:
  void SetUp() override {
    VentanaPrueba::SetUp();
    if (const char* antes = std::getenv("QT_QPA_PLATFORM")) anterior_ = antes;
    // Port 0: the server listens where the system finds a free port.
    setenv("QT_QPA_PLATFORM", "vnc:port=0:size=1024x768", 1);
    ZafQtStart(0, nullptr);
    ASSERT_EQ(QGuiApplication::platformName(), "vnc");
    // Every dialog of the toolkit is answered as a user does: Return on its default button.
    G().dialogo = [](ZafDialogWindow& dialogo) {
      QPointer<QWidget> ventana = zafqt::Current()->WidgetOf(&dialogo);
      CuandoEsteListo([ventana] { return ventana.data(); }, [] { Tecla(Qt::Key_Return); });
    };
  }
  void TearDown() override {
    VentanaPrueba::TearDown();
    ZafQtStop();
    if (anterior_)
      setenv("QT_QPA_PLATFORM", anterior_->c_str(), 1);
    else
      unsetenv("QT_QPA_PLATFORM");
  }
  // The menu (or window) is open and the screen shows it as it draws itself.
  static void ComprobarMostrado(QWidget* menu) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const bool mostrado = QTest::qWaitFor([menu] { return PixelesDistintos(menu) == 0; });
    EXPECT_TRUE(mostrado) << PixelesDistintos(menu) << " pixels differ, of "
                          << menu->width() * menu->height();
  }

  std::optional<std::string> anterior_;  // the platform the tests started with
};

// Opened with a click and closed, then opened with a click, again with Alt+A right after Escape
// closed it, and with a click once more: the screen shows the menu each time.
TEST_P(MenuCompuestoQtTest, TheMenuReachesTheScreenEveryTimeItOpensAfterwards) {
  VisorFalso visor;
  ValidarFiebdc* ventana = Abrir();
  Entregar();  // the selection queued at start, cancelled
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));
  {
    SCOPED_TRACE("opened the first time");
    ComprobarMostrado(AbrirConClic(ventana));
  }
  GetParam().hacer(ventana);
  ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
  {
    SCOPED_TRACE("opened with a click");
    ComprobarMostrado(AbrirConClic(ventana));
  }
  {
    SCOPED_TRACE("opened with Alt+A right after Escape");
    Tecla(Qt::Key_Escape);
    Tecla(Qt::Key_A, Qt::AltModifier);
    ComprobarMostrado(Archivo(ventana));
  }
  {
    SCOPED_TRACE("opened with a click again");
    Tecla(Qt::Key_Escape);
    Entregar();
    ComprobarMostrado(AbrirConClic(ventana));
  }
}

INSTANTIATE_TEST_SUITE_P(Cierres, MenuCompuestoQtTest, ::testing::ValuesIn(kCierres),
                         [](const ::testing::TestParamInfo<Cierre>& info) {
                           return std::string(info.param.nombre);
                         });

// The dialogs of a run and of the window: the options dialog and the notice of a run, "Acerca de..." chosen
// with the keys, the unit viewer opened from the table's pop-up menu. Each reaches the screen as it opens,
// the window is drawn again once it closes, and the pop-up menu and "Archivo" show each time they open
// afterwards.
class DialogosCompuestosQtTest : public MenuCompuestoQtTest {};

TEST_F(DialogosCompuestosQtTest, EachDialogReachesTheScreenAndTheWindowIsDrawnAgainAfterIt) {
  VisorFalso visor;
  EscribirFichero("obra.bc3", entrada_qt::ObraPequena());
  std::vector<std::wstring> vistos;
  G().dialogo = [&vistos](ZafDialogWindow& dialogo) {
    QPointer<QWidget> ventana = zafqt::Current()->WidgetOf(&dialogo);
    // A notice by its kind: its text names the run's outcome.
    const std::wstring nombre = dynamic_cast<ZafMessageWindow*>(&dialogo) ? L"aviso" : dialogo.StringID();
    CuandoEsteListo([ventana] { return ventana.data(); },
                    [ventana, nombre, &vistos] {
                      vistos.push_back(nombre);
                      SCOPED_TRACE(std::string(nombre.begin(), nombre.end()));
                      ComprobarMostrado(ventana);
                      // The viewer has no button: Escape closes it.
                      Tecla(nombre == L"EDITOR_UNIDAD" ? Qt::Key_Escape : Qt::Key_Return);
                    });
  };
  G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
  ValidarFiebdc* ventana = Abrir();
  Entregar();  // the selection queued at start: the file chosen and validated
  QWidget* principal = zafqt::Current()->WidgetOf(ventana);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
  {
    SCOPED_TRACE("the window after the run");
    ComprobarMostrado(principal);
  }
  // Alt+A opens "Archivo" on "Seleccionar"; "Acerca de..." is two items down.
  Tecla(Qt::Key_A, Qt::AltModifier);
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_Down);
  Tecla(Qt::Key_Return);
  Entregar();
  {
    SCOPED_TRACE("the window after \"Acerca de...\"");
    ComprobarMostrado(principal);
  }

  QTreeWidget* arbol = entrada_qt::VistaArbol(ventana);
  const auto capitulo = arbol->findItems("C1", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_FALSE(capitulo.isEmpty());
  const QRect fila = arbol->visualItemRect(capitulo.first());
  Clic(arbol->viewport(), {fila.left() + 90, fila.center().y()});
  Entregar();
  QTableView* tabla = entrada_qt::VistaTabla(ventana);
  ASSERT_EQ(tabla->model()->rowCount(), 2);
  const auto emergente = [tabla]() -> QMenu* {
    const QPoint celda = tabla->visualRect(tabla->model()->index(0, 1)).center();
    QTest::mouseClick(tabla->window()->windowHandle(), Qt::RightButton, {},
                      tabla->viewport()->mapTo(tabla->window(), celda));
    Entregar();
    for (QWidget* ventana : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(ventana); menu && menu->isVisible()) return menu;
    return nullptr;
  };
  QMenu* menu = emergente();
  ASSERT_NE(menu, nullptr);
  {
    SCOPED_TRACE("the pop-up menu");
    ComprobarMostrado(menu);
  }
  Clic(menu, menu->actionGeometry(menu->actions().front()).center());
  Entregar();
  {
    SCOPED_TRACE("the window after the viewer");
    ComprobarMostrado(principal);
  }
  menu = emergente();
  ASSERT_NE(menu, nullptr);
  {
    SCOPED_TRACE("the pop-up menu after the viewer");
    ComprobarMostrado(menu);
  }
  Tecla(Qt::Key_Escape);
  Entregar();
  {
    SCOPED_TRACE("\"Archivo\" after them all");
    ComprobarMostrado(AbrirConClic(ventana));
  }
  EXPECT_EQ(vistos, (std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC", L"aviso", L"DIALOGO_ACERCA_DE",
                                               L"EDITOR_UNIDAD"}));
}
}  // namespace
