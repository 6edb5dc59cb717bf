// The validator window driven by real Qt input on its widgets (offscreen): clicks and arrow keys in
// the tree, the table and the menu, and the window's size followed by its panes.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <string>

#include "platform/toolkit/menus.h"
#include "platform/toolkit/panes.h"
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

class VentanaEntradaQtTest : public VentanaPruebaQt {
 protected:
  // The window with a small budget validated: a root, two chapters, the first with two items.
  ValidarFiebdc* Validada() {
    EscribirFichero("obra.bc3", entrada_qt::ObraPequena());
    ValidarFiebdc* ventana = Abrir();
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
    Entregar();
    ZafWindow* raiz =
        ventana->Arbol()->Count() ? dynamic_cast<ZafWindow*>(ventana->Arbol()->Get(0)) : nullptr;
    EXPECT_NE(raiz, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));
    return ventana;
  }
  // Lets Qt deliver what is pending, then hands out every queued toolkit event, as the loop would.
  static void Entregar() {
    QApplication::processEvents();
    entrada_qt::RepartirEventos();
  }
  // The row of the tree that shows a node's code.
  static QRect Fila(QTreeWidget* vista, const QString& codigo) {
    const auto items = vista->findItems(codigo, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? QRect() : vista->visualItemRect(items.first());
  }
};

// A click on a row makes its node current and fills the table with its children; the arrow keys
// move the current node and the table follows; a click on a table row makes it the current record.
TEST_F(VentanaEntradaQtTest, ClicksAndArrowKeysSelectInTheTreeAndTheTable) {
  VisorFalso visor;
  ValidarFiebdc* ventana = Validada();
  QTreeWidget* arbol = VistaArbol(ventana);
  ASSERT_NE(arbol, nullptr);
  const QRect capitulo = Fila(arbol, "C1");
  ASSERT_TRUE(capitulo.isValid());
  // On the text, well right of the picture.
  QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                    QPoint(capitulo.left() + 90, capitulo.center().y()));
  Entregar();
  EXPECT_EQ(Actual(ventana), L"C1");
  EXPECT_EQ(ventana->DisposicionTabla(), 10003);
  EXPECT_EQ(ventana->Tabla()->LastRecord(), 1);
  QTableView* tabla = VistaTabla(ventana);
  ASSERT_NE(tabla, nullptr);
  EXPECT_EQ(tabla->model()->rowCount(), 2);

  struct Tecla {
    Qt::Key tecla;
    const wchar_t* nodo;
    int disposicion;
    int ultimaFila;
  };
  const Tecla teclas[] = {
      {Qt::Key_Down, L"C2", 10002, -1}, {Qt::Key_Up, L"C1", 10003, 1}, {Qt::Key_Up, L"R", 10002, 1}};
  arbol->setFocus();
  for (const Tecla& t : teclas) {
    SCOPED_TRACE(std::string(t.nodo, t.nodo + std::wcslen(t.nodo)));
    QTest::keyClick(arbol, t.tecla);
    Entregar();
    EXPECT_EQ(Actual(ventana), t.nodo);
    EXPECT_EQ(ventana->DisposicionTabla(), t.disposicion);
    EXPECT_EQ(ventana->Tabla()->LastRecord(), t.ultimaFila);
  }

  // Back on the chapter: a click on the second row of the table makes it current.
  QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                    QPoint(capitulo.left() + 90, capitulo.center().y()));
  Entregar();
  ASSERT_EQ(ventana->Tabla()->LastRecord(), 1);
  int codigo = 0;
  while (codigo < ventana->Tabla()->Record()->Count() &&
         std::wstring(ventana->Tabla()->Record()->Get(codigo)->StringID()) != L"CODIGO")
    ++codigo;
  const QRect segunda = tabla->visualRect(tabla->model()->index(1, codigo));
  QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, segunda.center());
  Entregar();
  EXPECT_EQ(ventana->Tabla()->CurrentRecord(), 1);
  EXPECT_EQ(tabla->currentIndex().row(), 1);
  tabla->setFocus();
  QTest::keyClick(tabla, Qt::Key_Up);
  Entregar();
  EXPECT_EQ(ventana->Tabla()->CurrentRecord(), 0);
}

// The arrow keys move through an open menu, and Return chooses the item they reached.
TEST_F(VentanaEntradaQtTest, ArrowKeysMoveInAnOpenMenu) {
  ValidarFiebdc* ventana = Abrir();
  Entregar();  // the selection queued at start, cancelled
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));
  auto* barra =
      qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(ventana->SupportGet(ventana->SupportCount() - 1)));
  ASSERT_NE(barra, nullptr);
  QAction* archivo = barra->actions()[0];
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(archivo).center());
  QMenu* menu = archivo->menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  // "Información BC3..." is greyed without a database: Down goes from "Seleccionar" to "Acerca de...".
  QTest::keyClick(menu, Qt::Key_Down);
  EXPECT_EQ(menu->activeAction(), menu->actions()[0]);
  QTest::keyClick(menu, Qt::Key_Down);
  EXPECT_EQ(menu->activeAction(), menu->actions()[2]);
  QTest::keyClick(menu, Qt::Key_Up);
  EXPECT_EQ(menu->activeAction(), menu->actions()[0]);
  QTest::keyClick(menu, Qt::Key_Down);
  zafEventManager->Clear();
  QTest::keyClick(menu, Qt::Key_Return);
  int acercaDe = 0;
  ZafEventStruct evento;
  while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0)
    if (evento.type == 10004) ++acercaDe;
  EXPECT_EQ(acercaDe, 1);
}

}  // namespace

namespace {

using entrada_qt::Actual;
using entrada_qt::VistaArbol;
using entrada_qt::VistaTabla;

// The window opens maximised on the screen, and a resize or a maximise of the Qt window reaches the
// model: the window, the splitter and its panes, the tree and the table take the new size, and the
// summary column the room the others leave.
TEST_F(VentanaEntradaQtTest, TheWindowsSizeReachesTheModelAndThePanesFollowIt) {
  const PantallaPrueba pantalla(1280, 800);
  VisorFalso visor;
  ValidarFiebdc* ventana = Validada();
  QWidget* ventanaQt = zafqt::Current()->WidgetOf(ventana);
  auto* split = qobject_cast<QSplitter*>(zafqt::Current()->WidgetOf(ventana->GetObject(L"SPLIT")));
  ASSERT_NE(split, nullptr);
  auto comprobar = [&](int anchoCliente) {
    Entregar();
    const int cw = ZafCellWidth();
    EXPECT_NEAR(ventana->Region().Width(), anchoCliente / cw, 1);
    ZafWindowObject* origen = ventana->GetObject(L"GRUPO_ORIGEN");
    ZafWindowObject* destino = ventana->GetObject(L"GRUPO_DESTINO");
    EXPECT_EQ(ventana->GetObject(L"SPLIT")->Region().Width(), ventana->Region().Width());
    // The panes as Qt's splitter gives them, the tree and the table inside them.
    EXPECT_EQ(origen->Region().Width(), split->widget(0)->width() / cw);
    EXPECT_EQ(destino->Region().Width(), split->widget(1)->width() / cw);
    EXPECT_NEAR(split->widget(0)->width(), split->width() / 4, cw + split->handleWidth());
    EXPECT_EQ(ventana->Arbol()->Region().Width(), origen->Region().Width() - 2);
    EXPECT_EQ(ventana->Tabla()->Region().Width(), destino->Region().Width());
    EXPECT_EQ(zafqt::Current()->WidgetOf(ventana->Tabla())->width(),
              ZafPixelRegion(ventana->Tabla()->Region()).Width());
    EXPECT_EQ(zafqt::Current()->WidgetOf(ventana->Arbol())->width(),
              ZafPixelRegion(ventana->Arbol()->Region()).Width());
    // The table's columns fill it up to a scroll bar's room.
    ZafTableRecord* registro = ventana->Tabla()->Record();
    const ZafRegionStruct ultima = ZafPixelRegion(registro->Get(registro->Count() - 1)->Region());
    EXPECT_GE(ultima.right, ZafPixelRegion(ventana->Tabla()->Region()).Width() - 3 * cw - 8);
    EXPECT_LT(ultima.right, ZafPixelRegion(ventana->Tabla()->Region()).Width());
  };
  // Opened maximised on the 1280-pixel screen.
  EXPECT_TRUE(ventanaQt->isMaximized());
  comprobar(1280);
  struct Tamano {
    int ancho;
    int alto;
  };
  for (const Tamano t : {Tamano{1000, 700}, Tamano{1200, 760}}) {
    SCOPED_TRACE(t.ancho);
    ventanaQt->showNormal();
    ventanaQt->resize(t.ancho, t.alto);
    comprobar(t.ancho);
  }
  ventanaQt->showMaximized();
  comprobar(1280);
}

}  // namespace
