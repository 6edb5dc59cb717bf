// The tree of chapters as the user meets it (offscreen Qt): a click on a chapter's box opens it at
// once, selected or not, and Right opens the current chapter; what the tree then draws is the open
// chapter: its rows below it and its box with "-".
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <ostream>
#include <string>

#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/table.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/item_fieb.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

using entrada_qt::Actual;
using entrada_qt::VistaArbol;

// The Qt row of the node with that code, null when the tree has none.
QTreeWidgetItem* Fila(QTreeWidget* vista, const QString& codigo) {
  const auto items = vista->findItems(codigo, Qt::MatchExactly | Qt::MatchRecursive);
  return items.isEmpty() ? nullptr : items.first();
}

ItemFieb* Nodo(ValidarFiebdc* v, const wchar_t* codigo) {
  std::function<ItemFieb*(ZafWindow*)> buscar = [&](ZafWindow* w) -> ItemFieb* {
    for (int i = 0; i < w->Count(); ++i)
      if (auto* item = dynamic_cast<ItemFieb*>(w->Get(i))) {
        if (std::wstring(item->Text()) == codigo) return item;
        if (ItemFieb* dentro = buscar(item)) return dentro;
      }
    return nullptr;
  };
  return buscar(v->Arbol());
}

// The centre of the box of the node's row, in the tree's viewport.
QPoint CentroCaja(QTreeWidget* vista, QTreeWidgetItem* fila, ItemFieb* nodo) {
  const QRect r = vista->visualItemRect(fila);
  const ZafRegionStruct& caja = nodo->ZonaCaja();
  return {r.left() + (caja.left + caja.right) / 2, r.top() + (caja.top + caja.bottom) / 2};
}

// What the box of the node's row shows as drawn: '+' (a vertical stroke over the bar), '-' or ' '
// (no box drawn there).
char MarcaDibujada(QTreeWidget* vista, QTreeWidgetItem* fila, ItemFieb* nodo) {
  const QImage imagen = vista->viewport()->grab().toImage();
  const QRect r = vista->visualItemRect(fila);
  const ZafRegionStruct& caja = nodo->ZonaCaja();
  const int lado = std::min(caja.right - caja.left, caja.bottom - caja.top);
  const int x = r.left() + caja.left + (caja.right - caja.left - lado) / 2 + lado / 2;
  const int y = r.top() + caja.top + (caja.bottom - caja.top - lado) / 2;
  const auto negro = [&](int py) { return (imagen.pixel(x, py) & 0xFFFFFF) == 0; };
  if (!negro(y + lado / 2)) return ' ';
  return negro(y + 2) ? '+' : '-';
}

// A root and two chapters, the first with a sub-chapter (so the tree can open it) of one item.
std::string ObraConSubcapitulo() {
  return std::string(kCabecera) + kRegistroK +
         "~C|R##||Obra de prueba|4|010116|0|\r\n"
         "~C|C1#||Capitulo uno|4|010116|0|\r\n"
         "~C|C11#||Subcapitulo|4|010116|0|\r\n"
         "~C|C2#||Capitulo dos|0|010116|0|\r\n"
         "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
         "~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\r\n"
         "~D|C1#|C11#\\1\\1\\|\r\n"
         "~D|C11#|U1\\1\\2\\|\r\n";
}

class ArbolQtTest : public VentanaPruebaQt {
 protected:
  ValidarFiebdc* Validada() {
    EscribirFichero("obra.bc3", ObraConSubcapitulo());
    ValidarFiebdc* ventana = Abrir();
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
    Entregar();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(zafqt::Current()->WidgetOf(ventana)));
    return ventana;
  }
  static void Entregar() {
    QApplication::processEvents();
    entrada_qt::RepartirEventos();
    QApplication::processEvents();
  }
};

// How the user opens chapter C1.
struct Apertura {
  const char* nombre;
  std::function<void(ValidarFiebdc*)> abrir;
};

void PrintTo(const Apertura& a, std::ostream* salida) { *salida << a.nombre; }

void ClicEnCaja(ValidarFiebdc* v) {
  QTreeWidget* vista = VistaArbol(v);
  QWidget* ventana = vista->window();
  const QPoint en = CentroCaja(vista, Fila(vista, "C1"), Nodo(v, L"C1"));
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, vista->viewport()->mapTo(ventana, en));
}

void ClicEnTexto(ValidarFiebdc* v, const QString& codigo) {
  QTreeWidget* vista = VistaArbol(v);
  QWidget* ventana = vista->window();
  const QRect r = vista->visualItemRect(Fila(vista, codigo));
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {},
                    vista->viewport()->mapTo(ventana, QPoint(r.left() + 90, r.center().y())));
}

const Apertura kAperturas[] = {
    {"clic_en_la_caja_sin_seleccionar", [](ValidarFiebdc* v) { ClicEnCaja(v); }},
    {"clic_en_la_caja_seleccionado",
     [](ValidarFiebdc* v) {
       ClicEnTexto(v, "C1");
       QApplication::processEvents();
       entrada_qt::RepartirEventos();
       ClicEnCaja(v);
     }},
    {"doble_clic_en_el_texto",
     [](ValidarFiebdc* v) {
       QTreeWidget* vista = VistaArbol(v);
       QWidget* ventana = vista->window();
       const QRect r = vista->visualItemRect(Fila(vista, "C1"));
       QTest::mouseDClick(ventana->windowHandle(), Qt::LeftButton, {},
                          vista->viewport()->mapTo(ventana, QPoint(r.left() + 90, r.center().y())));
     }},
    {"tecla_derecha",
     [](ValidarFiebdc* v) {
       ClicEnTexto(v, "C1");
       QApplication::processEvents();
       entrada_qt::RepartirEventos();
       QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right);
     }},
};

class AperturaArbolQtTest : public ArbolQtTest, public ::testing::WithParamInterface<Apertura> {};

TEST_P(AperturaArbolQtTest, TheChapterOpensAtOnceAndItsBoxShowsMinus) {
  VisorFalso visor;
  ValidarFiebdc* ventana = Validada();
  QTreeWidget* vista = VistaArbol(ventana);
  ASSERT_NE(vista, nullptr);
  ASSERT_NE(Fila(vista, "C1"), nullptr);
  EXPECT_EQ(MarcaDibujada(vista, Fila(vista, "C1"), Nodo(ventana, L"C1")), '+');
  GetParam().abrir(ventana);
  Entregar();
  Entregar();
  QTreeWidgetItem* c1 = Fila(vista, "C1");
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(Actual(ventana), L"C1");
  // The chapter's rows are shown below it, and its box is drawn open.
  QTreeWidgetItem* c11 = Fila(vista, "C11");
  ASSERT_NE(c11, nullptr);
  EXPECT_TRUE(vista->visualItemRect(c11).isValid());
  EXPECT_EQ(MarcaDibujada(vista, c1, Nodo(ventana, L"C1")), '-');

  // Left closes it again, drawn closed.
  vista->setFocus();
  QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Left);
  Entregar();
  Entregar();
  c1 = Fila(vista, "C1");
  ASSERT_NE(c1, nullptr);
  EXPECT_FALSE(vista->visualItemRect(Fila(vista, "C11")).isValid());
  EXPECT_EQ(MarcaDibujada(vista, c1, Nodo(ventana, L"C1")), '+');
}

INSTANTIATE_TEST_SUITE_P(Aperturas, AperturaArbolQtTest, ::testing::ValuesIn(kAperturas),
                         [](const ::testing::TestParamInfo<Apertura>& info) {
                           return std::string(info.param.nombre);
                         });

}  // namespace
