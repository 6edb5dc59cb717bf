// Every text of the validator's dialogs shows whole on screens of 1280 x 800 and 1920 x 1080, in
// every language: the file selector, the options dialog and the notice, measured with the fonts
// they are drawn in, no "&" of a mnemonic shown as a character, and drawn to PNG files in the
// build tree (selector_<w>.png, opciones_<w>.png, aviso_<w>.png; selector_<lang>_<w>.png, ...).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/decimales_fiebdc.h"
#include "core/fichero_configuracion.h"
#include "core/globales.h"
#include "core/literales.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/window_manager.h"
#include "tests/validator/pantalla_prueba.h"
#include "tests/validator/selector_abierto_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/dialogs/dialogo_opciones.h"
#include "validator/dialogs/editor_medicion.h"
#include "validator/dialogs/editor_unidad.h"

namespace {

namespace fs = std::filesystem;

struct Pantalla {
  int ancho;
  int alto;
};
constexpr Pantalla kPantallas[] = {{1280, 800}, {1920, 1080}};

struct Idioma {
  const char* idioma;
  const char* pais;
};
constexpr Idioma kIdiomas[] = {{"es", "ES"}, {"es", "MX"}, {"en", "GB"}, {"en", "US"}, {"pt", "PT"}};

QString SinMarcas(QString texto) { return texto.remove('&'); }

// Whether a text holds a mnemonic mark: an "&" that is not half of "&&".
bool ConMarca(const QString& texto) {
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (texto[i] != '&') continue;
    if (i + 1 < texto.size() && texto[i + 1] == '&') {
      ++i;
      continue;
    }
    return true;
  }
  return false;
}

// Every visible text of a top-level widget against the room its widget gives it: labels (word
// wrapped ones by the height their text needs), buttons, combo boxes, and the titles and cells of
// the item views.
void TextosEnteros(QWidget* ventana) {
  for (QLabel* etiqueta : ventana->findChildren<QLabel*>()) {
    if (!etiqueta->isVisible() || etiqueta->text().isEmpty() || !etiqueta->pixmap().isNull()) continue;
    // A label draws a mnemonic only when it has a widget to give the keyboard to; without one its
    // "&" reaches the screen as a character.
    if (etiqueta->textFormat() != Qt::RichText && ConMarca(etiqueta->text())) {
      EXPECT_NE(etiqueta->buddy(), nullptr) << "\"&\" shown in " << etiqueta->text().toStdString();
    }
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
    // No widget beside it covers its text.
    if (!etiqueta->wordWrap() && etiqueta->parentWidget() && (etiqueta->alignment() & Qt::AlignLeft)) {
      int texto = 0;
      for (const QString& linea : SinMarcas(etiqueta->text()).split('\n'))
        texto = std::max(texto, medidas.horizontalAdvance(linea));
      const QRect ocupado(etiqueta->mapToParent(caja.topLeft()), QSize(texto, caja.height()));
      for (QWidget* otro : etiqueta->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (otro != etiqueta && otro->isVisible() && !otro->isWindow()) {
          EXPECT_FALSE(otro->geometry().intersects(ocupado))
              << etiqueta->text().toStdString() << " under " << otro->metaObject()->className();
        }
      }
    }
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
    if (auto* lista = qobject_cast<QListView*>(vista)) {
      // A list without titles (the chooser's places): every entry whole beside its picture.
      const QFontMetrics medidas(lista->font());
      QAbstractItemModel* modelo = lista->model();
      for (int f = 0; f < modelo->rowCount(lista->rootIndex()); ++f) {
        const QModelIndex indice = modelo->index(f, lista->modelColumn(), lista->rootIndex());
        const QString texto = indice.data().toString();
        if (texto.isEmpty() || lista->isRowHidden(f)) continue;
        const int icono = indice.data(Qt::DecorationRole).isNull() ? 0 : lista->iconSize().width() + 4;
        EXPECT_LE(medidas.horizontalAdvance(texto) + icono + 6, lista->viewport()->width())
            << "entry " << texto.toStdString();
      }
      continue;
    }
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

// The window centred over `sobre`, to a pixel, and on its screen.
void Centrado(const QWidget* ventana, const QRect& sobre) {
  const QRect marco = ventana->frameGeometry();
  EXPECT_LE(std::abs(marco.center().x() - sobre.center().x()), 1) << marco.x() << " in " << sobre.x();
  EXPECT_LE(std::abs(marco.center().y() - sobre.center().y()), 1) << marco.y() << " in " << sobre.y();
  EXPECT_TRUE(ventana->screen()->availableGeometry().contains(marco));
}

class TextosEnterosQtTest : public VentanaPruebaQt {
 protected:
  void TearDown() override {
    VentanaPruebaQt::TearDown();
    ZafI18nSet("es", "ES");
    CargarLiterales("es", "ES");
  }
  // The picture's name: Spanish of Spain keeps the plain name.
  static std::string Png(const char* nombre, int ancho, const Idioma& idioma = kIdiomas[0]) {
    std::string lengua;
    if (std::string(idioma.idioma) + idioma.pais != "esES")
      lengua = std::string(idioma.idioma) + "_" + idioma.pais + "_";
    return std::string(KALVIO_BINARY_DIR) + "/" + nombre + "_" + lengua + std::to_string(ancho) + ".png";
  }
  static void Poner(const Idioma& idioma) {
    ZafI18nSet(idioma.idioma, idioma.pais);
    CargarLiterales();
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
  for (const Idioma& idioma : kIdiomas)
    for (const Pantalla p : kPantallas) {
      SCOPED_TRACE(std::string(idioma.idioma) + "_" + idioma.pais + " " + std::to_string(p.ancho));
      Poner(idioma);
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
        ASSERT_TRUE(ZafRenderWindowToPng(d, Png("opciones", p.ancho, idioma).c_str()));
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
  for (const Idioma& idioma : kIdiomas)
    for (const Pantalla p : kPantallas) {
      SCOPED_TRACE(std::string(idioma.idioma) + "_" + idioma.pais + " " + std::to_string(p.ancho));
      Poner(idioma);
      const PantallaPrueba pantalla(p.ancho, p.alto);
      bool visto = false;
      const std::string png = Png("selector", p.ancho, idioma);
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
        Centrado(chooser, chooser->screen()->availableGeometry());
        visto = chooser->grab().save(QString::fromStdString(png));
      };
      RevisarSelectorAbierto(revisar);
      EXPECT_TRUE(visto);
    }
  LiberarConfiguracion();
}

// The selector opens centred over the window it belongs to, and stays so once its file list has
// widened it to show its columns whole; without a window, centred on its screen (above).
TEST_F(TextosEnterosQtTest, TheFileSelectorOpensCentredOverItsWindow) {
  zafFileChooserHook = nullptr;  // the real chooser
  const fs::path obras = fs::current_path() / "Obras";
  fs::create_directories(obras);
  std::ofstream(obras / "presupuesto de la obra de urbanizacion y de los viales.bc3")
      << std::string(21000, 'x');
  ObtenerConfiguracion()->PonerDirectorioFiebdc(obras.string());
  const PantallaPrueba pantalla(1920, 1080);
  // A window away from the screen's centre, larger than the selector.
  ZafWindow propietaria(40, 4, 220, 60);
  propietaria.Add(new ZafTitle(L"Propietaria"));
  zafWindowManager->Add(&propietaria);
  QWidget* propietariaQt = zafqt::Current()->WidgetOf(&propietaria);
  ASSERT_NE(propietariaQt, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(propietariaQt));
  ASSERT_NE(propietariaQt->frameGeometry().center(), propietariaQt->screen()->availableGeometry().center());
  bool visto = false;
  RevisarSelectorAbierto([&](QFileDialog* chooser) {
    // As it opens, then once the list of the folder is read and its columns fitted.
    Centrado(chooser, propietariaQt->frameGeometry());
    auto* modelo = chooser->findChild<QFileSystemModel*>();
    ASSERT_NE(modelo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const QModelIndex carpeta = modelo->index(obras.string().c_str());
      if (modelo->canFetchMore(carpeta)) modelo->fetchMore(carpeta);
      return modelo->rowCount(carpeta) >= 1;
    }));
    QTest::qWait(50);
    Centrado(chooser, propietariaQt->frameGeometry());
    visto = true;
  });
  EXPECT_TRUE(visto);
  zafWindowManager->Subtract(&propietaria);
  LiberarConfiguracion();
}

// The two viewers a user opens from the table's pop-up menu (a unit's decomposition, an item's
// measurement lines), in every language: labels and column titles whole, the columns inside the
// table without a sideways scroll.
TEST_F(TextosEnterosQtTest, TheViewersShowTheirLabelsAndColumnTitlesWhole) {
  const PantallaPrueba pantalla(1280, 800);
  for (const Idioma& idioma : kIdiomas) {
    SCOPED_TRACE(std::string(idioma.idioma) + "_" + idioma.pais);
    Poner(idioma);
    EditorUnidad unidad(nullptr);
    EditorMedicion medicion(nullptr, {});
    for (ZafWindow* visor : std::initializer_list<ZafWindow*>{&unidad, &medicion}) {
      SCOPED_TRACE(visor == &unidad ? "unit viewer" : "measurement viewer");
      zafWindowManager->Add(visor);
      QWidget* ventana = zafqt::Current()->WidgetOf(visor);
      ASSERT_NE(ventana, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
      TextosEnteros(ventana);
      auto* tabla = ventana->findChild<QTableView*>();
      ASSERT_NE(tabla, nullptr);
      EXPECT_EQ(tabla->horizontalScrollBar()->maximum(), 0);
      zafWindowManager->Subtract(visor);
    }
  }
}
}  // namespace
