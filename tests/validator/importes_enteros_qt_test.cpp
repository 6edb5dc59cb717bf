// The validator window with the real file on screens of several sizes, as a user sees it: every
// amount whole (the totals beside the tree and the table's cells), the panes down to the bottom of
// the window, the dialogs centred over it with their texts whole, the progress window gone before
// a notice, and the tree's chapters at the depth the file's ~D records give them. The pictures
// stay in the build tree (ventana_<w>x<h>.png, DIALOGO_ACERCA_DE_<w>x<h>.png,
// DIALOGO_OPCIONES_FIEBDC_<w>x<h>.png) for a person to look at.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/dialogo_interacion.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/qt/qt_elided_label.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/tree_item.h"
#include "tests/validator/pantalla_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/item_fieb.h"
#include "validator/controls/tabla_fiebdc.h"

namespace {

struct Tamano {
  int ancho;
  int alto;
  int puntos;  // logical dots per inch: 120 and 144 draw the texts a quarter and a half larger
};
// The screens the window is tried on: the README's VNC size, the usual laptop and desktop ones and
// a small one; two of them with larger texts, as a desktop set to 125 % or 150 % draws them.
constexpr Tamano kTamanos[] = {{1024, 768, 96}, {1280, 800, 96},  {1920, 1080, 96},
                               {800, 600, 96},  {1024, 768, 120}, {1920, 1080, 144}};

constexpr const wchar_t* kFicheroReal = L"" KALVIO_SOURCE_DIR "/tests/data/budget-2016-large.bc3";

std::string Nombre(const Tamano& t) {
  return std::to_string(t.ancho) + "x" + std::to_string(t.alto) +
         (t.puntos == 96 ? std::string() : "_" + std::to_string(t.puntos) + "ppp");
}

// Whether a text is an amount as the window writes one.
bool EsImporte(const QString& texto) {
  bool cifra = false;
  for (const QChar c : texto) {
    if (c.isDigit())
      cifra = true;
    else if (c != '.' && c != ',' && c != '-')
      return false;
  }
  return cifra;
}

class ImportesEnterosQtTest : public VentanaPruebaQt {
 protected:
  // The window maximised on the screen with the real file validated; the notice at its end (the
  // stand-in viewer fails) is answered by the test's dialog hook.
  ValidarFiebdc* AbrirConFicheroReal() {
    ValidarFiebdc* ventana = Abrir();
    G().elegir = [](const ZafFileRequest&) { return Eleccion(kFicheroReal); };
    Repartir();
    QWidget* ventanaQt = zafqt::Current()->WidgetOf(ventana);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventanaQt));
    Repartir();
    return ventana;
  }
  // Qt's events and the queued toolkit events until neither has any left.
  static void Repartir() {
    ZafEventStruct evento;
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
      QApplication::processEvents();
      while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) zafWindowManager->Event(evento);
    }
  }
  static ItemFieb* Raiz(ValidarFiebdc& ventana) { return dynamic_cast<ItemFieb*>(ventana.Arbol()->Get(0)); }
  // Every visible amount field of the window shows its whole text within its room; answers how
  // many there are. `donde` starts each failure's message.
  static int TotalesEnteros(QWidget& ventanaQt, const char* donde) {
    int importes = 0;
    for (QLabel* campo : ventanaQt.findChildren<QLabel*>()) {
      auto* etiqueta = dynamic_cast<zafqt::ElidedLabel*>(campo);
      if (!etiqueta || !etiqueta->isVisible() || !EsImporte(etiqueta->WholeText())) continue;
      ++importes;
      EXPECT_EQ(etiqueta->text(), etiqueta->WholeText()) << donde;
      EXPECT_LE(QFontMetrics(etiqueta->font()).horizontalAdvance(etiqueta->text()),
                etiqueta->contentsRect().width())
          << donde << etiqueta->WholeText().toStdString();
    }
    return importes;
  }
};

// Every amount the window shows, the totals beside the tree and every cell of the table, is whole
// in the room its field has: the root's totals (the widest), then a chapter's table of items.
TEST_F(ImportesEnterosQtTest, EveryAmountIsWholeAtEverySize) {
  for (const Tamano t : kTamanos) {
    SCOPED_TRACE(Nombre(t));
    const PantallaPrueba pantalla(t.ancho, t.alto, t.puntos);
    VisorFalso visor;
    ValidarFiebdc* ventana = AbrirConFicheroReal();
    QWidget* ventanaQt = zafqt::Current()->WidgetOf(ventana);
    ItemFieb* raiz = Raiz(*ventana);
    ASSERT_NE(raiz, nullptr);
    for (ZafTreeItem* nodo : {static_cast<ZafTreeItem*>(raiz), dynamic_cast<ZafTreeItem*>(raiz->Get(3))}) {
      ASSERT_NE(nodo, nullptr);
      nodo->SetSelected(true);
      ventana->MostrarImportes();
      Repartir();
      EXPECT_EQ(TotalesEnteros(*ventanaQt, ""), 2);  // the file's total and the calculated one
      auto* vista = qobject_cast<QTableView*>(zafqt::Current()->WidgetOf(ventana->Tabla()));
      ASSERT_NE(vista, nullptr);
      const int margen = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
      const QFontMetrics medidas(vista->font());
      QAbstractItemModel* modelo = vista->model();
      for (int f = 0; f < modelo->rowCount(); ++f)
        for (int c = 0; c < modelo->columnCount(); ++c) {
          const QString texto = modelo->index(f, c).data().toString();
          if (!EsImporte(texto)) continue;
          EXPECT_LE(medidas.horizontalAdvance(texto) + 2 * margen, vista->columnWidth(c))
              << "row " << f << " column " << c << ": " << texto.toStdString();
        }
    }
    // The user narrows the tree's pane: the totals stay whole.
    auto* division = ventanaQt->findChild<QSplitter*>();
    ASSERT_NE(division, nullptr);
    raiz->SetSelected(true);
    ventana->MostrarImportes();
    division->setSizes({110, division->width() - 110});
    Repartir();
    TotalesEnteros(*ventanaQt, "narrow pane: ");
    division->setSizes({division->width() / 4, division->width() - division->width() / 4});
    Repartir();
    // The picture of the window (a screen of larger texts draws its picture at another scale).
    const std::string png = std::string(KALVIO_BINARY_DIR) + "/ventana_" + Nombre(t) + ".png";
    raiz->SetSelected(true);
    ventana->MostrarImportes();
    Repartir();
    if (t.puntos == 96) {
      EXPECT_TRUE(ZafRenderWindowToPng(*ventana, png.c_str()));
    }
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
}

// The splitter takes the whole window below the menu, and what each pane holds reaches the pane's
// bottom: no band of the window is left empty.
TEST_F(ImportesEnterosQtTest, ThePanesReachTheBottomOfTheWindow) {
  for (const Tamano t : kTamanos) {
    SCOPED_TRACE(Nombre(t));
    const PantallaPrueba pantalla(t.ancho, t.alto, t.puntos);
    VisorFalso visor;
    ValidarFiebdc* ventana = AbrirConFicheroReal();
    QWidget* ventanaQt = zafqt::Current()->WidgetOf(ventana);
    auto* division = ventanaQt->findChild<QSplitter*>();
    ASSERT_NE(division, nullptr);
    QWidget* cliente = division->parentWidget();
    EXPECT_LE(cliente->height() - (division->geometry().bottom() + 1), 1);
    EXPECT_LE(cliente->width() - (division->geometry().right() + 1), 1);
    for (int i = 0; i < division->count(); ++i) {
      QWidget* panel = division->widget(i);
      EXPECT_EQ(panel->height(), division->height()) << i;
      int fondo = 0;
      for (QWidget* hijo : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (hijo->isVisible()) fondo = std::max(fondo, hijo->geometry().bottom() + 1);
      EXPECT_LE(panel->height() - fondo, ZafCellHeight() / 2) << "pane " << i;
    }
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
}

// Every text of a dialog whole in the room its widget gives it (a path or a title in a read-only
// field may be shortened, an amount never).
void TextosEnteros(QWidget* dialogo) {
  for (QLabel* etiqueta : dialogo->findChildren<QLabel*>()) {
    if (!etiqueta->isVisible() || etiqueta->text().isEmpty() || !etiqueta->pixmap().isNull()) continue;
    if (auto* campo = dynamic_cast<zafqt::ElidedLabel*>(etiqueta); campo && !EsImporte(campo->WholeText()))
      continue;
    const QFontMetrics medidas(etiqueta->font());
    if (etiqueta->wordWrap()) {
      EXPECT_LE(etiqueta->heightForWidth(etiqueta->width()), etiqueta->height())
          << etiqueta->text().toStdString();
      continue;
    }
    for (const QString& linea : etiqueta->text().split('\n'))
      EXPECT_LE(medidas.horizontalAdvance(linea), etiqueta->contentsRect().width()) << linea.toStdString();
    const QRect enDialogo(etiqueta->mapTo(dialogo, QPoint(0, 0)), etiqueta->size());
    EXPECT_TRUE(dialogo->rect().contains(enDialogo)) << etiqueta->text().toStdString();
  }
}

// The dialogs a user meets with the real file (the options of the run, the notice at its end that
// no viewer opened, "Acerca de..." and the options from the menu) each open centred over the main
// window and inside the screen, with their texts whole, and nothing of the reader's progress window
// is left on the screen under them.
TEST_F(ImportesEnterosQtTest, DialogsOpenCentredOverTheWindowWithTheirTextsWholeAndNoProgressUnderThem) {
  for (const Tamano t : kTamanos) {
    SCOPED_TRACE(Nombre(t));
    const PantallaPrueba pantalla(t.ancho, t.alto, t.puntos);
    VisorFalso visor(3);  // xdg-open finds no program: the notice names the report
    ValidarFiebdc* principal = nullptr;
    std::vector<std::wstring> vistos;
    G().dialogo = [&](ZafDialogWindow& d) {
      auto* caja = dynamic_cast<ZafMessageWindow*>(&d);
      vistos.emplace_back(caja ? L"aviso" : d.StringID());
      const auto responder = [&d] { zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN); };
      QWidget* dialogo = zafqt::Current()->WidgetOf(&d);
      ValidarFiebdc* validador = Validador();
      QWidget* base = validador ? zafqt::Current()->WidgetOf(validador) : nullptr;
      if (!dialogo || !base || !QTest::qWaitForWindowExposed(dialogo)) {
        ADD_FAILURE() << "no dialog shown over the window";
        return responder();
      }
      const std::string nombre(vistos.back().begin(), vistos.back().end());
      const QRect marco = dialogo->frameGeometry();
      const QRect sobre = base->frameGeometry();
      if (marco.width() <= sobre.width() && marco.height() <= sobre.height()) {
        EXPECT_LE(std::abs(marco.center().x() - sobre.center().x()), 2) << nombre;
        EXPECT_LE(std::abs(marco.center().y() - sobre.center().y()), 2) << nombre;
      }
      // On the screen whole (a list too long for a small screen scrolls), its buttons with it.
      EXPECT_TRUE(dialogo->screen()->availableGeometry().contains(marco))
          << nombre << " at " << marco.x() << "," << marco.y() << " " << marco.width() << "x"
          << marco.height();
      for (QPushButton* boton : dialogo->findChildren<QPushButton*>())
        if (boton->isVisible()) {
          EXPECT_TRUE(dialogo->rect().contains(QRect(boton->mapTo(dialogo, QPoint(0, 0)), boton->size())))
              << nombre << " " << boton->text().toStdString();
        }
      TextosEnteros(dialogo);
      if (t.puntos == 96 && !caja) {
        const std::string png = std::string(KALVIO_BINARY_DIR) + "/" + nombre + "_" + Nombre(t) + ".png";
        EXPECT_TRUE(ZafRenderWindowToPng(d, png.c_str()));
      }
      for (int i = 0; i < zafWindowManager->Count(); ++i)
        EXPECT_EQ(dynamic_cast<DialogoInteracion*>(zafWindowManager->Get(i)), nullptr) << nombre;
      for (QWidget* otra : QApplication::topLevelWidgets()) {
        if (otra != dialogo && otra->isVisible()) {
          EXPECT_TRUE(otra->findChildren<QProgressBar*>().isEmpty()) << nombre;
        }
      }
      responder();
    };
    principal = AbrirConFicheroReal();
    ASSERT_TRUE(VisorFalso::EsperarFin());
    zafEventManager->Put(ZafEventStruct(10004, principal));
    Repartir();
    zafEventManager->Put(ZafEventStruct(10003, principal));
    Repartir();
    EXPECT_EQ(vistos, (std::vector<std::wstring>{L"DIALOGO_OPCIONES_FIEBDC", L"aviso", L"DIALOGO_ACERCA_DE",
                                                 L"DIALOGO_OPCIONES_FIEBDC"}));
    zafWindowManager->Subtract(principal);
    delete principal;
  }
}

// The tree's nodes stand at the depth the file's ~D records give them: the root's fourteen
// chapters (12 with sub-chapters, 13 and 14 with items only) one level under the root, 12's
// sub-chapters two; a node's picture and code are drawn from its own depth whichever chapter came
// before it.
TEST_F(ImportesEnterosQtTest, TheTreesChaptersStandAtTheDepthOfTheirRecords) {
  const PantallaPrueba pantalla(1024, 768);
  VisorFalso visor;
  ValidarFiebdc* ventana = AbrirConFicheroReal();
  ItemFieb* raiz = Raiz(*ventana);
  ASSERT_NE(raiz, nullptr);
  ASSERT_EQ(raiz->Count(), 14);
  auto* doce = dynamic_cast<ItemFieb*>(raiz->Get(11));
  ASSERT_NE(doce, nullptr);
  EXPECT_STREQ(doce->Text(), L"12");
  ventana->ExpandirConcepto(static_cast<int>(doce->Identifier()), doce, false);
  doce->SetExpanded(true);
  ventana->Arbol()->Redisplay();
  Repartir();
  EXPECT_EQ(doce->Count(), 4);
  const int base = raiz->ZonaImagen().left;
  std::vector<std::pair<ItemFieb*, int>> pendientes = {{raiz, 0}};
  int nodos = 0;
  while (!pendientes.empty()) {
    auto [nodo, profundidad] = pendientes.back();
    pendientes.pop_back();
    ++nodos;
    const std::wstring codigo = nodo->Text();
    SCOPED_TRACE(std::string(codigo.begin(), codigo.end()));
    EXPECT_EQ(nodo->Depth(), profundidad);
    EXPECT_EQ(nodo->ZonaImagen().left, base + 18 * profundidad);
    EXPECT_EQ(nodo->ZonaTexto().left, nodo->ZonaImagen().right + 5);
    for (int i = 0; i < nodo->Count(); ++i)
      if (auto* hijo = dynamic_cast<ItemFieb*>(nodo->Get(i))) pendientes.emplace_back(hijo, profundidad + 1);
  }
  EXPECT_EQ(nodos, 1 + 14 + 4);
  zafWindowManager->Subtract(ventana);
  delete ventana;
}

}  // namespace
