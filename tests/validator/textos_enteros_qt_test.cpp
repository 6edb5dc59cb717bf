// Every text of the validator's dialogs shows whole on screens of 1280 x 800 and 1920 x 1080: the
// file selector, the options dialog and the notice, measured with the fonts they are drawn in and
// drawn to PNG files in the build tree (selector_<w>.png, opciones_<w>.png, aviso_<w>.png).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/decimales_fiebdc.h"
#include "core/fichero_configuracion.h"
#include "core/globales.h"
#include "core/literales.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "tests/validator/pantalla_prueba.h"
#include "tests/validator/selector_abierto_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/dialogs/dialogo_opciones.h"

namespace {

namespace fs = std::filesystem;

struct Pantalla {
  int ancho;
  int alto;
};
constexpr Pantalla kPantallas[] = {{1280, 800}, {1920, 1080}};

QString SinMarcas(QString texto) { return texto.remove('&'); }

// Every visible text of a top-level widget against the room its widget gives it: labels (word
// wrapped ones by the height their text needs), buttons, combo boxes, and the titles and cells of
// the item views.
void TextosEnteros(QWidget* ventana) {
  for (QLabel* etiqueta : ventana->findChildren<QLabel*>()) {
    if (!etiqueta->isVisible() || etiqueta->text().isEmpty() || !etiqueta->pixmap().isNull()) continue;
    const QFontMetrics medidas(etiqueta->font());
    const QRect caja = etiqueta->contentsRect();
    if (etiqueta->wordWrap()) {
      EXPECT_LE(etiqueta->heightForWidth(etiqueta->width()), etiqueta->height())
          << etiqueta->text().toStdString();
      const QRect necesario = medidas.boundingRect(caja, Qt::TextWordWrap, etiqueta->text());
      EXPECT_LE(necesario.width(), caja.width()) << etiqueta->text().toStdString();
    } else {
      for (const QString& linea : SinMarcas(etiqueta->text()).split('\n'))
        EXPECT_LE(medidas.horizontalAdvance(linea), caja.width()) << linea.toStdString();
    }
    // Inside the window that shows it.
    const QRect enVentana(etiqueta->mapTo(ventana, QPoint(0, 0)), etiqueta->size());
    EXPECT_TRUE(ventana->rect().contains(enVentana)) << etiqueta->text().toStdString();
  }
  for (QPushButton* boton : ventana->findChildren<QPushButton*>()) {
    if (!boton->isVisible() || boton->text().isEmpty()) continue;
    EXPECT_LE(QFontMetrics(boton->font()).horizontalAdvance(SinMarcas(boton->text())), boton->width() - 8)
        << boton->text().toStdString();
  }
  for (QComboBox* combo : ventana->findChildren<QComboBox*>()) {
    if (!combo->isVisible()) continue;
    for (int i = 0; i < combo->count(); ++i)
      EXPECT_LE(QFontMetrics(combo->font()).horizontalAdvance(combo->itemText(i)), combo->width() - 24)
          << combo->itemText(i).toStdString();
  }
  for (QAbstractItemView* vista : ventana->findChildren<QAbstractItemView*>()) {
    if (!vista->isVisible() || !vista->model()) continue;
    QHeaderView* titulos = nullptr;
    if (auto* tabla = qobject_cast<QTableView*>(vista)) titulos = tabla->horizontalHeader();
    if (auto* arbol = qobject_cast<QTreeView*>(vista)) titulos = arbol->header();
    if (!titulos || titulos->isHidden()) continue;
    const QFontMetrics medidas(titulos->font());
    QAbstractItemModel* modelo = vista->model();
    for (int c = 0; c < modelo->columnCount(vista->rootIndex()); ++c) {
      if (titulos->isSectionHidden(c)) continue;
      const int ancho = titulos->sectionSize(c);
      for (const QString& linea : modelo->headerData(c, Qt::Horizontal).toString().split('\n'))
        EXPECT_LE(medidas.horizontalAdvance(linea) + 8, ancho) << "title " << linea.toStdString();
      for (int f = 0; f < modelo->rowCount(vista->rootIndex()); ++f) {
        const QModelIndex indice = modelo->index(f, c, vista->rootIndex());
        const QString texto = indice.data().toString();
        if (texto.isEmpty()) continue;
        const QRect celda = vista->visualRect(indice);
        // The text, after the picture and the indentation a view puts before it.
        const int icono = indice.data(Qt::DecorationRole).isNull() ? 0 : vista->iconSize().width() + 4;
        EXPECT_LE(medidas.horizontalAdvance(texto) + icono + 6, celda.width())
            << "cell " << texto.toStdString();
      }
    }
  }
}

class TextosEnterosQtTest : public VentanaPruebaQt {
 protected:
  static std::string Png(const char* nombre, int ancho) {
    return std::string(KALVIO_BINARY_DIR) + "/" + nombre + "_" + std::to_string(ancho) + ".png";
  }
};

TEST_F(TextosEnterosQtTest, TheNoticeWrapsItsTextInsideItsBox) {
  for (const Pantalla p : kPantallas) {
    SCOPED_TRACE(p.ancho);
    const PantallaPrueba pantalla(p.ancho, p.alto);
    const std::wstring texto = BuscarLiteralAncho("L_VALIDADOR_26") + L"\n/home/usuario/obras/2026/" +
                               L"presupuestos de la carpeta compartida/fiebdc.err";
    ZafMessageWindow aviso(L"Aviso", ZafIconKind::Information, ZAF_MSG_OK, ZAF_MSG_OK, texto.c_str(),
                           nullptr);
    bool visto = false;
    G().dialogo = [&](ZafDialogWindow& d) {
      QWidget* ventana = zafqt::Current()->WidgetOf(&d);
      ASSERT_NE(ventana, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
      TextosEnteros(ventana);
      EXPECT_LE(ventana->width(), p.ancho);
      ASSERT_TRUE(ZafRenderWindowToPng(d, Png("aviso", p.ancho).c_str()));
      visto = true;
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
    };
    aviso.Control();
    EXPECT_TRUE(visto);
  }
}

TEST_F(TextosEnterosQtTest, TheOptionsDialogShowsItsLabelsTitlesAndValuesWhole) {
  for (const Pantalla p : kPantallas) {
    SCOPED_TRACE(p.ancho);
    const PantallaPrueba pantalla(p.ancho, p.alto);
    DecimalesFiebdc decimales(true);
    DialogoOpciones d(10000, PtString("EMPRESA CONSTRUCTORA DEL NORTE"),
                      PtString("PROGRAMA DE PRESUPUESTOS 1.0"), 2016, PtString("ANSI"), &decimales, true);
    bool visto = false;
    G().dialogo = [&](ZafDialogWindow&) {
      QWidget* ventana = zafqt::Current()->WidgetOf(&d);
      ASSERT_NE(ventana, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
      TextosEnteros(ventana);
      ASSERT_TRUE(ZafRenderWindowToPng(d, Png("opciones", p.ancho).c_str()));
      visto = true;
      zafEventManager->Put(ZafEventStruct(10001, &d));
    };
    d.Control();
    EXPECT_TRUE(visto);
  }
}

TEST_F(TextosEnterosQtTest, TheFileSelectorShowsItsColumnsWhole) {
  zafFileChooserHook = nullptr;  // the real chooser
  const fs::path obras = fs::current_path() / "Obras";
  fs::create_directories(obras);
  std::ofstream(obras / "presupuesto de la obra de urbanizacion.bc3") << std::string(21000, 'x');
  std::ofstream(obras / "b.bc3") << "~V|";
  ObtenerConfiguracion()->PonerDirectorioFiebdc(obras.string());
  for (const Pantalla p : kPantallas) {
    SCOPED_TRACE(p.ancho);
    const PantallaPrueba pantalla(p.ancho, p.alto);
    bool visto = false;
    const std::string png = Png("selector", p.ancho);
    // Checks the chooser once it is the active modal window, and closes it whatever the checks
    // find, so that a failed check ends the test instead of leaving the chooser waiting.
    const auto revisar = [&](QFileDialog* chooser) {
      auto* modelo = chooser->findChild<QFileSystemModel*>();
      ASSERT_NE(modelo, nullptr);
      const auto listada = [&] {
        const QModelIndex carpeta = modelo->index(obras.string().c_str());
        if (modelo->canFetchMore(carpeta)) modelo->fetchMore(carpeta);
        return modelo->rowCount(carpeta) >= 2;
      };
      ASSERT_TRUE(QTest::qWaitFor(listada, 60000))
          << "the chooser shows " << chooser->directory().absolutePath().toStdString();
      QTest::qWait(50);  // the sizes and dates of the files
      TextosEnteros(chooser);
      EXPECT_LE(chooser->width(), p.ancho);
      visto = chooser->grab().save(QString::fromStdString(png));
    };
    RevisarSelectorAbierto(revisar);
    EXPECT_TRUE(visto);
  }
  LiberarConfiguracion();
}

}  // namespace
