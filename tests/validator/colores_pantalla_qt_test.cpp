// The colours the validator's views paint, read from the screen that Qt's VNC server composes: in
// the comparison table and in the two amount boxes under the tree, a value that differs from its
// recalculated value is bright red and one that agrees is black; a field the program gives no
// colour (the factor) writes in the table colour of a read-only field. The file is a real budget,
// validated as a user does, and its nodes are picked with clicks.
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "platform/toolkit/image.h"
#include "platform/toolkit/table.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/vnc_prueba.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

constexpr int kNegro = 0;
constexpr int kRojoOscuro = 4;  // the table colour of read-only fields
constexpr int kRojo = 12;

// The logical colours among black, dark red and bright red whose exact pixels the screen shows in
// the rectangle (screen coordinates): the colours the text there is written in.
std::set<int> Tintas(const QRect& r) {
  const QImage pantalla = QGuiApplication::primaryScreen()
                              ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
  std::set<int> tintas;
  for (int y = 0; y < pantalla.height(); ++y)
    for (int x = 0; x < pantalla.width(); ++x)
      for (const int color : {kNegro, kRojoOscuro, kRojo})
        if ((pantalla.pixel(x, y) & 0xFFFFFF) == ZafColorRGB(static_cast<ZafLogicalColor>(color)))
          tintas.insert(color);
  return tintas;
}

std::string Nombre(const std::set<int>& tintas) {
  std::string s;
  for (int t : tintas) s += (t == kNegro ? "black " : t == kRojo ? "red " : "dark-red ");
  return s.empty() ? "none" : s;
}

// The inside of a widget on the screen, its frame left out.
QRect EnPantalla(QWidget* widget, QRect r) {
  r.moveTopLeft(widget->mapToGlobal(r.topLeft()));
  return r.adjusted(3, 3, -3, -3);
}

class ColoresPantallaQtTest : public PantallaVncQtTest {
 protected:
  // The text of a column's cell in a row and where the screen shows it; empty when the table has
  // no such column.
  struct Celda {
    std::wstring texto;
    QRect lugar;  // null when the table does not show the cell whole
  };
  static Celda CeldaDe(ValidarFiebdc* v, int fila, const wchar_t* nombre) {
    QTableView* vista = entrada_qt::VistaTabla(v);
    ZafTableRecord* registro = v->Tabla()->Record();
    for (int c = 0; c < registro->Count(); ++c)
      if (std::wstring(registro->Get(c)->StringID()) == nombre) {
        const QModelIndex i = vista->model()->index(fila, c);
        const QRect r = vista->visualRect(i);
        return {vista->model()->data(i).toString().toStdWString(),
                vista->viewport()->rect().contains(r) ? EnPantalla(vista->viewport(), r) : QRect()};
      }
    return {};
  }
};

// Picks every chapter of the first two levels of the budget (and the root) with a click; after
// each pick, every row the table shows (but the current one, drawn highlighted) and both amount
// boxes are read from the screen.
TEST_F(ColoresPantallaQtTest, MismatchesAreBrightRedAndAgreementsBlackInTheTableAndTheAmountBoxes) {
  VisorFalso visor;
  G().elegir = [](const ZafFileRequest&) {
    return Eleccion(L"" KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3");
  };
  ValidarFiebdc* ventana = Abrir();
  Entregar();  // the selection queued at start: the file chosen and validated
  QWidget* principal = zafqt::Current()->WidgetOf(ventana);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
  QTreeWidget* arbol = entrada_qt::VistaArbol(ventana);
  QTableView* tabla = entrada_qt::VistaTabla(ventana);

  // The nodes picked: the root, its chapters, and chapters of items further down (each built
  // when its parent is picked); "04.03" holds an item whose price disagrees.
  std::vector<QString> nodos = {arbol->topLevelItem(0)->text(0)};
  for (int i = 0; i < arbol->topLevelItem(0)->childCount(); ++i)
    nodos.push_back(arbol->topLevelItem(0)->child(i)->text(0));
  for (const char* codigo : {"04.03", "06.01", "06.01.02", "06.01.02.01", "06.01.02.02"})
    nodos.push_back(codigo);
  std::set<std::string> vistos;  // "what colour": each kind of value seen painted
  for (std::size_t n = 0; n < nodos.size(); ++n) {
    const auto hallados = arbol->findItems(nodos[n], Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(hallados.isEmpty()) << nodos[n].toStdString();
    arbol->scrollToItem(hallados.first());
    const QRect lugar = arbol->visualItemRect(hallados.first());
    Clic(arbol->viewport(), {lugar.left() + 90, lugar.center().y()});
    Entregar();
    SCOPED_TRACE("node " + nodos[n].toStdString());
    ASSERT_EQ(entrada_qt::Actual(ventana), nodos[n].toStdWString());
    ComprobarMostrado(principal);

    // The amount boxes: differing texts are a mismatch; equal texts may still hide one in the
    // unrounded amounts, which the program tells by the colour it sets.
    const std::wstring fichero = ventana->GetObject(L"IMPORTE_FIEBDC")->Text();
    const std::wstring calculado = ventana->GetObject(L"IMPORTE_CALCULADO")->Text();
    for (const wchar_t* nombre : {L"IMPORTE_FIEBDC", L"IMPORTE_CALCULADO"}) {
      ZafWindowObject* caja = ventana->GetObject(nombre);
      QWidget* widget = zafqt::Current()->WidgetOf(caja);
      ASSERT_NE(widget, nullptr);
      const int esperado = fichero != calculado ? kRojo : caja->TextColor();
      EXPECT_EQ(Tintas(EnPantalla(widget, widget->rect())), std::set<int>{esperado})
          << std::string(nombre, nombre + std::wcslen(nombre));
      vistos.insert(std::string("box ") + (esperado == kRojo ? "red" : "black"));
    }

    // The rows the table shows whole.
    const int actual = ventana->Tabla()->CurrentRecord();
    const QRect visible = tabla->viewport()->rect();
    for (int fila = 0; fila < tabla->model()->rowCount(); ++fila) {
      const QRect f = tabla->visualRect(tabla->model()->index(fila, 0));
      if (fila == actual || !visible.contains(f)) continue;
      SCOPED_TRACE("row " + std::to_string(fila));
      const Celda precio = CeldaDe(ventana, fila, L"PRECIO");
      const Celda precioCalculado = CeldaDe(ventana, fila, L"PRECIO_CALCULADO");
      const Celda medicion = CeldaDe(ventana, fila, L"MEDICION");
      const Celda medicionCalculada = CeldaDe(ventana, fila, L"MEDICION_CALCULADA");
      const Celda parcial = CeldaDe(ventana, fila, L"PARCIAL");
      const Celda parcialCalculado = CeldaDe(ventana, fila, L"PARCIAL_CALCULADO");
      const bool partida = !precio.texto.empty();
      // Shown with the decimals they are compared with, two values differ exactly when their
      // texts do; an item's partial amounts are not compared, a chapter's are.
      const int colorPrecio = precio.texto != precioCalculado.texto ? kRojo : kNegro;
      const int colorMedicion = medicion.texto != medicionCalculada.texto ? kRojo : kNegro;
      const int colorFila = partida ? std::max(colorPrecio, colorMedicion)
                                    : (parcial.texto != parcialCalculado.texto ? kRojo : kNegro);
      std::vector<std::pair<Celda, int>> celdas = {{CeldaDe(ventana, fila, L"CODIGO"), colorFila},
                                                   {parcial, colorFila},
                                                   {parcialCalculado, colorFila}};
      if (partida) {
        celdas.insert(celdas.end(), {{precio, colorPrecio}, {precioCalculado, colorPrecio}});
        if (!medicion.texto.empty())
          celdas.insert(celdas.end(), {{medicion, colorMedicion},
                                       {medicionCalculada, colorMedicion},
                                       {CeldaDe(ventana, fila, L"FACTOR"), kRojoOscuro}});
      }
      for (const auto& [celda, color] : celdas) {
        if (celda.texto.empty() || celda.lugar.isNull()) continue;
        const std::set<int> tintas = Tintas(celda.lugar);
        EXPECT_EQ(tintas, std::set<int>{color})
            << std::string(celda.texto.begin(), celda.texto.end()) << " painted " << Nombre(tintas);
        vistos.insert(std::string(partida ? "item " : "chapter ") + (color == kRojo ? "red" : "black"));
      }
    }
  }
  // The budget shows each kind of value both ways.
  EXPECT_EQ(vistos, (std::set<std::string>{"box black", "box red", "chapter black", "chapter red",
                                           "item black", "item red"}));
}

}  // namespace
