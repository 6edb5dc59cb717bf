// The validator window driven the way a user's input comes (offscreen): clicks sent to the Qt
// window at a point, keys to the window that has the focus, as a desktop or a VNC client sends
// them; after every kind of dialog the toolkit runs, the window still takes them. And an open
// menu shows the item the keys reached and Return chooses it.
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidgetAction>
#include <QWindow>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/ventana_progreso.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/tree_item.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/pantalla_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

using entrada_qt::Actual;
using entrada_qt::VistaArbol;
using entrada_qt::VistaTabla;

constexpr ZafEventType kSeleccionar = 10000;
constexpr ZafEventType kAcercaDe = 10004;

// A click as the desktop delivers it: to the top window, at the widget's point.
void Clic(QWidget* widget, QPoint punto) {
  QWidget* ventana = widget->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, widget->mapTo(ventana, punto));
}

// A key as the keyboard or a VNC client delivers it: to the window that has the focus.
::testing::AssertionResult Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = {}) {
  QWindow* foco = QGuiApplication::focusWindow();
  if (!foco) return ::testing::AssertionFailure() << "no window has the focus";
  QTest::keyClick(foco, tecla, modificadores);
  return ::testing::AssertionSuccess();
}

class EntradaQtTest : public VentanaPruebaQt {
 protected:
  // The window with a small budget validated: a root, two chapters, the first with two items.
  // The validation itself runs the options dialog and the reader's progress window.
  // With `faltas`, records the report names close the file.
  ValidarFiebdc* Validada(bool faltas = false) {
    EscribirFichero("obra.bc3", entrada_qt::ObraPequena(faltas ? "~b|nada|\r\n~9|cifra|\r\n" : ""));
    ValidarFiebdc* ventana = Abrir();
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
    Entregar();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));
    return ventana;
  }
  // Lets Qt deliver what is pending, then hands out every queued toolkit event, then waits for the
  // user as the loop would.
  static void Entregar() {
    QApplication::processEvents();
    entrada_qt::RepartirEventos();
    QApplication::processEvents();
  }
  static QMenuBar* Barra(ValidarFiebdc* v) {
    return qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(v->SupportGet(v->SupportCount() - 1)));
  }
  // On the text of the row that shows a node's code, well right of its picture.
  static QPoint Fila(QTreeWidget* vista, const QString& codigo) {
    const auto items = vista->findItems(codigo, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty()) return {-1, -1};
    const QRect fila = vista->visualItemRect(items.first());
    return {fila.left() + 90, fila.center().y()};
  }

  // What a user does with the window after a dialog: a click on a chapter selects it, Down moves
  // to the next, a click on a row of the table makes it current; a click on "Archivo" opens it.
  static void ComprobarEntrada(ValidarFiebdc* ventana) {
    QTreeWidget* arbol = VistaArbol(ventana);
    QTableView* tabla = VistaTabla(ventana);
    ASSERT_TRUE(arbol && tabla);
    QWidget* principal = zafqt::Current()->WidgetOf(ventana);
    QApplication::processEvents();  // as the loop does while it waits for the user
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QGuiApplication::focusWindow(), principal->windowHandle());

    Clic(arbol->viewport(), Fila(arbol, "C1"));
    Entregar();
    EXPECT_EQ(Actual(ventana), L"C1");
    EXPECT_EQ(tabla->model()->rowCount(), 2);
    ASSERT_TRUE(Tecla(Qt::Key_Down));
    Entregar();
    EXPECT_EQ(Actual(ventana), L"C2");
    Clic(arbol->viewport(), Fila(arbol, "C1"));
    Entregar();
    ASSERT_EQ(Actual(ventana), L"C1");

    int codigo = 0;
    while (codigo < ventana->Tabla()->Record()->Count() &&
           std::wstring(ventana->Tabla()->Record()->Get(codigo)->StringID()) != L"CODIGO")
      ++codigo;
    Clic(tabla->viewport(), tabla->visualRect(tabla->model()->index(1, codigo)).center());
    Entregar();
    EXPECT_EQ(ventana->Tabla()->CurrentRecord(), 1);
    EXPECT_EQ(tabla->currentIndex().row(), 1);

    QMenuBar* barra = Barra(ventana);
    ASSERT_NE(barra, nullptr);
    QAction* archivo = barra->actions()[0];
    Clic(barra, barra->actionGeometry(archivo).center());
    EXPECT_TRUE(archivo->menu()->isVisible());
    archivo->menu()->close();
    Entregar();
  }
};

// One kind of dialog, run over the validated window.
struct Dialogo {
  const char* nombre;
  std::function<void(ValidarFiebdc*)> correr;
};

void PrintTo(const Dialogo& dialogo, std::ostream* salida) { *salida << dialogo.nombre; }

// A dialog run inside the modal run of another: the inner one is answered, then the outer.
void DialogoDentroDeOtro(ZafDialogWindow& dialogo) {
  static int profundidad = 0;
  if (profundidad == 0) {
    ++profundidad;
    ZafMessageWindow dentro(L"Aviso", ZafIconKind::None, ZAF_MSG_OK, ZAF_MSG_OK, L"Dentro", &dialogo);
    dentro.Control();
    --profundidad;
  }
  zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
}

const Dialogo kDialogos[] = {
    // The options dialog and the reader's progress window of the validation alone.
    {"validacion", [](ValidarFiebdc*) {}},
    {"acerca_de",
     [](ValidarFiebdc* ventana) {
       zafEventManager->Put(ZafEventStruct(kAcercaDe, ventana));
       Guion::Actual().dialogos.clear();
       entrada_qt::RepartirEventos();
       EXPECT_EQ(Guion::Actual().dialogos.size(), 1u);
     }},
    // Qt's own file dialog, cancelled.
    {"selector_de_ficheros",
     [](ValidarFiebdc* ventana) {
       zafFileChooserHook = nullptr;
       bool abierto = false;
       QTimer espera;
       QObject::connect(&espera, &QTimer::timeout, [&] {
         if (auto* selector = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
           abierto = true;
           espera.stop();
           selector->reject();
         }
       });
       espera.start(5);
       zafEventManager->Put(ZafEventStruct(kSeleccionar, ventana));
       entrada_qt::RepartirEventos();
       EXPECT_TRUE(abierto);
     }},
    {"ventana_de_progreso",
     [](ValidarFiebdc*) {
       VentanaProgreso progreso("Calculando", 4, true);
       progreso.AvanzarBarra(2);
       QApplication::processEvents();
     }},
    {"dialogo_dentro_de_otro",
     [](ValidarFiebdc* ventana) {
       Guion::Actual().dialogo = DialogoDentroDeOtro;
       zafEventManager->Put(ZafEventStruct(kAcercaDe, ventana));
       Guion::Actual().dialogos.clear();
       entrada_qt::RepartirEventos();
       EXPECT_EQ(Guion::Actual().dialogos.size(), 2u);
       Guion::Actual().dialogo = nullptr;
     }},
    // A dialog whose run an exception ends: the dialog object outlives its run.
    {"dialogo_que_termina_en_excepcion",
     [](ValidarFiebdc* ventana) {
       Guion::Actual().dialogo = [](ZafDialogWindow&) { throw std::runtime_error("fuera"); };
       ZafMessageWindow aviso(L"Aviso", ZafIconKind::None, ZAF_MSG_OK, ZAF_MSG_OK, L"Texto", ventana);
       EXPECT_THROW(aviso.Control(), std::runtime_error);
       Guion::Actual().dialogo = nullptr;
       EXPECT_FALSE(aviso.Modal());
       EXPECT_EQ(zafqt::Current()->WidgetOf(&aviso), nullptr);
       QApplication::processEvents();
     }},
};

class EntradaTrasDialogoQtTest : public EntradaQtTest, public ::testing::WithParamInterface<Dialogo> {};

TEST_P(EntradaTrasDialogoQtTest, TheWindowTakesClicksAndKeysThroughQtAfterTheDialog) {
  VisorFalso visor;
  ValidarFiebdc* ventana = Validada();
  ASSERT_NE(VistaArbol(ventana), nullptr);
  GetParam().correr(ventana);
  ComprobarEntrada(ventana);
}

INSTANTIATE_TEST_SUITE_P(Dialogos, EntradaTrasDialogoQtTest, ::testing::ValuesIn(kDialogos),
                         [](const ::testing::TestParamInfo<Dialogo>& info) {
                           return std::string(info.param.nombre);
                         });

// No viewer found for the report: the validation ends with a notice, and the window still takes
// the user's input after it.
TEST_F(EntradaQtTest, TheWindowTakesClicksAndKeysAfterTheNoViewerNotice) {
  VisorFalso visor(3);
  ValidarFiebdc* ventana = Validada(true);
  ASSERT_TRUE(VisorFalso::EsperarFin());
  bool aviso = false;
  for (const std::wstring& d : G().dialogos)
    if (d.find(L"visor") != std::wstring::npos) aviso = true;
  EXPECT_TRUE(aviso);
  ComprobarEntrada(ventana);
}

// The count of pixels of the highlight colour in a widget as drawn.
int PixelesResaltados(QWidget* widget) {
  const QImage imagen = widget->grab().toImage();
  const QRgb resalte = QApplication::palette().color(QPalette::Highlight).rgb();
  int n = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x)
      if ((imagen.pixel(x, y) & 0xFFFFFF) == (resalte & 0xFFFFFF)) ++n;
  return n;
}

// Alt+A opens "Archivo" on its first item; Down reaches the next one that can be chosen; the
// current item is drawn highlighted (and no other is);
// Return chooses it. Before any dialog and after one.
TEST_F(EntradaQtTest, AnOpenMenuShowsTheItemTheKeysReachedAndReturnChoosesIt) {
  VisorFalso visor;
  ValidarFiebdc* ventana = Abrir();
  Entregar();  // the selection queued at start, cancelled
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));
  for (const bool trasDialogo : {false, true}) {
    SCOPED_TRACE(trasDialogo ? "after a dialog" : "before any dialog");
    if (trasDialogo) {
      zafEventManager->Put(ZafEventStruct(kAcercaDe, ventana));
      Entregar();
    }
    ASSERT_TRUE(Tecla(Qt::Key_A, Qt::AltModifier));
    QMenu* menu = Barra(ventana)->actions()[0]->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The menu opens on its first item; "Información BC3..." is greyed without a database: Down
    // goes on to "Acerca de...".
    for (const int actual : {0, 2}) {
      SCOPED_TRACE(actual);
      if (actual > 0) {
        ASSERT_TRUE(Tecla(Qt::Key_Down));
      }
      ASSERT_EQ(menu->activeAction(), menu->actions()[actual]);
      for (int i = 0; i < menu->actions().size(); ++i) {
        auto* accion = qobject_cast<QWidgetAction*>(menu->actions()[i]);
        ASSERT_NE(accion, nullptr);
        SCOPED_TRACE(i);
        if (i == actual)
          EXPECT_GT(PixelesResaltados(accion->defaultWidget()), 0);
        else
          EXPECT_EQ(PixelesResaltados(accion->defaultWidget()), 0);
      }
    }
    zafEventManager->Clear();
    ASSERT_TRUE(Tecla(Qt::Key_Return));
    EXPECT_FALSE(menu->isVisible());
    int acercaDe = 0;
    ZafEventStruct evento;
    while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0)
      if (evento.type == kAcercaDe) ++acercaDe;
    EXPECT_EQ(acercaDe, 1);
  }
}

}  // namespace
