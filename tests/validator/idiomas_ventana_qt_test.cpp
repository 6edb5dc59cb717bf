// Every text the validator window and its dialogs show follows the user's language (Spanish of
// Spain and of Mexico, English, Portuguese): the window, its menu and totals, the options dialog,
// "Acerca de...", the reader's progress window, the notices, and Qt's own texts, dates and file
// types in the file chooser. A text of the Spanish tables that the language's tables do not share
// never shows in another language.
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/decimales_fiebdc.h"
#include "core/dialogo_interacion.h"
#include "core/fichero_configuracion.h"
#include "core/literales.h"
#include "core/tablas_literales.h"
#include "core/tablas_ventanas.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/tree_item.h"
#include "tests/validator/pantalla_prueba.h"
#include "tests/validator/selector_abierto_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/dialogs/dialogo_opciones.h"
#include "validator/dialogs/editor_unidad.h"

namespace {

namespace fs = std::filesystem;

struct Idioma {
  const char* idioma;
  const char* pais;
  const FilaLiteral* literales;
  const IndiceVentana* ventanas;
};
constexpr Idioma kIdiomas[] = {{"es", "ES", LiteralesEspanol, VentanasEspanol},
                               {"es", "MX", LiteralesMexicano, VentanasMexicano},
                               {"en", "GB", LiteralesIngles, VentanasIngles},
                               {"pt", "PT", LiteralesPortugues, VentanasPortugues}};

QString Ancho(const char* estrecho) { return QString::fromStdWString(zafCodeSet.ToWide(estrecho)); }

// Every text of a language's tables.
std::set<QString> TextosDe(const Idioma& idioma) {
  std::set<QString> textos;
  for (const FilaLiteral* f = idioma.literales; f->clave; ++f) textos.insert(Ancho(f->texto));
  for (const IndiceVentana* v = idioma.ventanas; v->ventana; ++v)
    for (const FilaVentana* f = v->filas; f->objeto; ++f) textos.insert(QString::fromWCharArray(f->texto));
  return textos;
}

// The texts of the Spanish tables that a language's tables do not hold too.
std::set<QString> SoloEspanol(const Idioma& idioma) {
  const std::set<QString> propios = TextosDe(idioma);
  std::set<QString> solo;
  for (const QString& texto : TextosDe(kIdiomas[0]))
    if (!texto.trimmed().isEmpty() && !propios.count(texto)) solo.insert(texto);
  return solo;
}

// The row of a window's object in a language's window table.
QString Fila(const Idioma& idioma, const char* ventana, const char* objeto) {
  for (const IndiceVentana* v = idioma.ventanas; v->ventana; ++v)
    if (std::string(v->ventana) == ventana)
      for (const FilaVentana* f = v->filas; f->objeto; ++f)
        if (std::string(f->objeto) == objeto) return QString::fromWCharArray(f->texto);
  ADD_FAILURE() << ventana << " " << objeto << " has no row";
  return {};
}

QString Literal(const Idioma& idioma, const char* clave) {
  return QString::fromStdWString(
      BuscarLiteralAncho(clave, idioma.idioma == std::string("es") ? "" : idioma.idioma));
}

// Every text a top-level widget shows: its title, labels, buttons, group titles, menus and the
// titles of its item views.
std::vector<QString> TextosVisibles(QWidget* ventana) {
  std::vector<QString> textos = {ventana->windowTitle()};
  for (QLabel* l : ventana->findChildren<QLabel*>())
    if (l->isVisible()) textos.push_back(l->text());
  for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
    if (b->isVisible()) textos.push_back(QString(b->text()).remove('&'));
  for (QGroupBox* g : ventana->findChildren<QGroupBox*>())
    if (g->isVisible()) textos.push_back(QString(g->title()).remove('&'));
  for (QMenuBar* barra : ventana->findChildren<QMenuBar*>())
    for (QAction* a : barra->actions()) {
      textos.push_back(QString(a->text()).remove('&'));
      if (a->menu())
        for (QAction* b : a->menu()->actions()) textos.push_back(QString(b->text()).remove('&'));
    }
  for (QAbstractItemView* vista : ventana->findChildren<QAbstractItemView*>()) {
    QAbstractItemModel* modelo = vista->model();
    for (int c = 0; modelo && c < modelo->columnCount(); ++c)
      textos.push_back(modelo->headerData(c, Qt::Horizontal).toString().replace('\n', ' '));
  }
  return textos;
}

class IdiomasVentanaQtTest : public VentanaPruebaQt {
 protected:
  void TearDown() override {
    VentanaPruebaQt::TearDown();
    ZafI18nSet("es", "ES");
    CargarLiterales("es", "ES");
  }
  static void Poner(const Idioma& idioma) {
    ZafI18nSet(idioma.idioma, idioma.pais);
    CargarLiterales();
  }
  static void Repartir() {
    ZafEventStruct evento;
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
      QApplication::processEvents();
      while (zafEventManager->Get(evento, Q_NO_BLOCK) == 0) zafWindowManager->Event(evento);
    }
  }
  // No text a widget shows is Spanish only, and every text expected is shown.
  static void Revisar(const Idioma& idioma, QWidget* ventana, const std::vector<QString>& esperados,
                      const std::string& donde) {
    const std::vector<QString> textos = TextosVisibles(ventana);
    if (std::string(idioma.idioma) != "es") {
      const std::set<QString> solo = SoloEspanol(idioma);
      for (const QString& texto : textos)
        EXPECT_FALSE(solo.count(texto)) << donde << ": \"" << texto.toStdString() << "\" is Spanish";
    }
    for (const QString& esperado : esperados)
      EXPECT_NE(std::find(textos.begin(), textos.end(), esperado), textos.end())
          << donde << ": \"" << esperado.toStdString() << "\" not shown";
  }
};

// The window after a run of a small file, the options dialog of the run, the notice at its end,
// "Acerca de..." and the options from the menu, in each language.
TEST_F(IdiomasVentanaQtTest, TheWindowItsDialogsAndItsNoticesSpeakTheUsersLanguage) {
  for (const Idioma& idioma : kIdiomas) {
    SCOPED_TRACE(std::string(idioma.idioma) + "_" + idioma.pais);
    Poner(idioma);
    VisorFalso visor(3);  // no viewer: the notice names the report
    EscribirFichero("obra.bc3", std::string(kCabecera) + kRegistroK +
                                    "~C|R##||Obra de prueba|10|010116|0|\r\n"
                                    "~C|C1#||Capitulo uno|10|010116|0|\r\n"
                                    "~C|U1|m2|Unidad uno|2|010116|0|\r\n"
                                    "~D|R##|C1#\\1\\1\\|\r\n"
                                    "~D|C1#|U1\\1\\2\\|\r\n~Z|nada|\r\n");
    std::vector<std::string> vistos;
    G().dialogo = [&](ZafDialogWindow& d) {
      QWidget* dialogo = zafqt::Current()->WidgetOf(&d);
      EXPECT_TRUE(dialogo && QTest::qWaitForWindowExposed(dialogo));
      const std::wstring id = d.StringID();
      if (auto* caja = dynamic_cast<ZafMessageWindow*>(&d); caja && dialogo) {
        vistos.emplace_back("aviso");
        Revisar(idioma, dialogo, {Literal(idioma, "L_GENERAL_1")}, "notice");
        EXPECT_TRUE(QString::fromWCharArray(caja->Message()).startsWith(Literal(idioma, "L_VALIDADOR_26")));
      } else if (dialogo && id == L"DIALOGO_OPCIONES_FIEBDC") {
        vistos.emplace_back("opciones");
        Revisar(idioma, dialogo,
                {Fila(idioma, "DIALOGO_OPCIONES_FIEBDC", "DIALOGO_OPCIONES_FIEBDC"),
                 Fila(idioma, "DIALOGO_OPCIONES_FIEBDC", "ETIQUETA_PROPIETARIO"),
                 Fila(idioma, "DIALOGO_OPCIONES_FIEBDC", "ETIQUETA_COSTES_INDIRECTOS"),
                 Fila(idioma, "DIALOGO_OPCIONES_FIEBDC", "CANCELAR")},
                "options");
      } else if (dialogo && id == L"DIALOGO_ACERCA_DE") {
        vistos.emplace_back("acerca");
        Revisar(idioma, dialogo,
                {Fila(idioma, "DIALOGO_ACERCA_DE", "DIALOGO_ACERCA_DE"),
                 Fila(idioma, "DIALOGO_ACERCA_DE", "DESCRIPCION")},
                "about");
      }
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
    };
    ValidarFiebdc* ventana = Abrir();
    G().elegir = [](const ZafFileRequest&) { return Eleccion(L"obra.bc3"); };
    Repartir();
    ASSERT_TRUE(VisorFalso::EsperarFin());
    dynamic_cast<ZafTreeItem*>(ventana->Arbol()->Get(0))->SetSelected(true);
    ventana->MostrarImportes();
    Repartir();
    QWidget* ventanaQt = zafqt::Current()->WidgetOf(ventana);
    Revisar(idioma, ventanaQt,
            {Fila(idioma, "VISUALIZADOR_FIEBDC", "VISUALIZADOR_FIEBDC"),
             Fila(idioma, "VISUALIZADOR_FIEBDC", "ETIQUETA_IMPORTE_FIEBDC"),
             Fila(idioma, "VISUALIZADOR_FIEBDC", "ETIQUETA_IMPORTE_CALCULADO"),
             Literal(idioma, "L_VALIDADOR_1"), Literal(idioma, "L_VALIDADOR_4")},
            "window");
    zafEventManager->Put(ZafEventStruct(10004, ventana));
    Repartir();
    zafEventManager->Put(ZafEventStruct(10003, ventana));
    Repartir();
    EXPECT_EQ(vistos, (std::vector<std::string>{"opciones", "aviso", "acerca", "opciones"}));
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
}

// The reader's progress window, the unit viewer and the run's other notices: a file of a version
// the validator does not check, and the options dialog accepted without a version.
TEST_F(IdiomasVentanaQtTest, TheProgressWindowTheViewerAndTheRefusalsSpeakTheUsersLanguage) {
  for (const Idioma& idioma : kIdiomas) {
    SCOPED_TRACE(std::string(idioma.idioma) + "_" + idioma.pais);
    Poner(idioma);
    VisorFalso visor(3);
    {
      ValidarFiebdc ventana;  // the window loads the texts of the language
      zafWindowManager->Add(&ventana);
      auto* progreso = new DialogoInteracion();
      QWidget* progresoQt = zafqt::Current()->WidgetOf(progreso);
      ASSERT_NE(progresoQt, nullptr);
      Revisar(idioma, progresoQt, {Literal(idioma, "L_AVISOVAL_6"), Literal(idioma, "L_AVISOVAL_8")},
              "progress");
      zafWindowManager->Subtract(progreso);
      delete progreso;

      // The unit viewer, loaded from the resource file.
      EditorUnidad visor(nullptr);
      zafWindowManager->Add(&visor);
      QWidget* visorQt = zafqt::Current()->WidgetOf(&visor);
      ASSERT_NE(visorQt, nullptr);
      Revisar(
          idioma, visorQt,
          {Fila(idioma, "EDITOR_UNIDAD", "EDITOR_UNIDAD"), Fila(idioma, "EDITOR_UNIDAD", "ETIQUETA_CODIGO"),
           Fila(idioma, "EDITOR_UNIDAD", "ETIQUETA_PRECIO"), Fila(idioma, "EDITOR_UNIDAD", "ETIQUETA_UM"),
           Literal(idioma, "L_VALIDADOR_24")},
          "unit viewer");
      // The unit of measure's abbreviation is the language's own: English does not write the
      // Spanish "U.M." (unidad de medida), in the label or in the column's title.
      if (std::string(idioma.idioma) == "en") {
        EXPECT_NE(Fila(idioma, "EDITOR_UNIDAD", "ETIQUETA_UM"),
                  Fila(kIdiomas[0], "EDITOR_UNIDAD", "ETIQUETA_UM"));
        EXPECT_NE(Literal(idioma, "L_VALIDADOR_24"),
                  QString::fromStdWString(BuscarLiteralAncho("L_VALIDADOR_24", "es")));
      }
      zafWindowManager->Subtract(&visor);

      std::vector<QString> avisos;
      G().dialogo = [&](ZafDialogWindow& d) {
        if (auto* caja = dynamic_cast<ZafMessageWindow*>(&d)) {
          avisos.push_back(QString::fromWCharArray(caja->Message()));
          if (QWidget* w = zafqt::Current()->WidgetOf(&d))
            Revisar(idioma, w, {Literal(idioma, "L_GENERAL_1")}, "notice");
        }
        zafEventManager->Put(
            ZafEventStruct(d.StringID() == std::wstring(L"DIALOGO_OPCIONES_FIEBDC") ? 10000 : ZAF_DIALOG_OK,
                           &d),
            Q_BEGIN);
        if (d.StringID() == std::wstring(L"DIALOGO_OPCIONES_FIEBDC"))
          zafEventManager->Put(ZafEventStruct(10001, &d));  // then cancelled
      };
      EscribirFichero("vieja.bc3", Cabecera(2012) + "~C|R##||Obra|10|010116|0|\r\n");
      ventana.ValidarFichero("vieja.bc3");
      DialogoOpciones sinVersion(0, PtString("EMPRESA"), PtString("PROGRAMA"), 0, PtString("ANSI"), nullptr,
                                 false);
      sinVersion.SetOwner(&ventana);
      sinVersion.Control();
      EXPECT_EQ(avisos,
                (std::vector<QString>{Literal(idioma, "L_AVISOVAL_2"), Literal(idioma, "L_AVISOVAL_4")}));
      zafWindowManager->Subtract(&ventana);
      Repartir();
    }
  }
}

// Qt's own texts in the file chooser: its words from Qt's translations, the dates and sizes of the
// files in the user's language and country, the file types' names in the user's language; the
// environment's locale (none here) plays no part.
TEST_F(IdiomasVentanaQtTest, TheFileChoosersOwnTextsDatesAndTypesFollowTheLanguage) {
  zafFileChooserHook = nullptr;  // the real chooser
  const fs::path obras = fs::current_path() / "Obras";
  fs::create_directories(obras);
  std::ofstream(obras / "notas.bc3") << std::string(3000, 'x');
  ObtenerConfiguracion()->PonerDirectorioFiebdc(obras.string());
  struct Esperado {
    const char* tipoTexto;     // the name of a plain text file's type
    const char* vistaDetalle;  // Qt's own word for the detail view
  };
  const Esperado esperados[] = {{"documento de texto sencillo", "Vista detallada"},
                                {"documento de texto sencillo", "Vista detallada"},
                                {"plain text document", "Detail View"},
                                {"documento em texto simples", "Vista detalhada"}};
  for (std::size_t i = 0; i < std::size(kIdiomas); ++i) {
    const Idioma& idioma = kIdiomas[i];
    SCOPED_TRACE(std::string(idioma.idioma) + "_" + idioma.pais);
    Poner(idioma);
    bool visto = false;
    const auto revisar = [&](QFileDialog* chooser) {
      auto* modelo = chooser->findChild<QFileSystemModel*>();
      auto* vista = chooser->findChild<QTreeView*>("treeView");
      ASSERT_TRUE(modelo && vista);
      QAbstractItemModel* mostrado = vista->model();
      const auto fila = [&] {
        const QModelIndex carpeta = modelo->index(QString::fromStdString(obras.string()));
        if (modelo->canFetchMore(carpeta)) modelo->fetchMore(carpeta);
        return modelo->rowCount(carpeta) >= 1;
      };
      ASSERT_TRUE(QTest::qWaitFor(fila, 60000));
      QTest::qWait(50);
      const QModelIndex fuente = modelo->index(QString::fromStdString((obras / "notas.bc3").string()));
      ASSERT_TRUE(fuente.isValid());
      const QModelIndex indice =
          chooser->proxyModel() ? chooser->proxyModel()->mapFromSource(fuente) : fuente;
      const QLocale local(QString::fromStdString(std::string(idioma.idioma) + "_" + idioma.pais));
      const QString fecha = mostrado->index(indice.row(), 3, indice.parent()).data().toString();
      EXPECT_EQ(fecha.toStdString(),
                local.toString(modelo->lastModified(fuente), QLocale::ShortFormat).toStdString());
      const QString tamano = mostrado->index(indice.row(), 1, indice.parent()).data().toString();
      EXPECT_EQ(tamano.toStdString(), local.formattedDataSize(3000).toStdString());
      EXPECT_EQ(mostrado->index(indice.row(), 2, indice.parent()).data().toString().toStdString(),
                esperados[i].tipoTexto);
      const std::string detalle = QCoreApplication::translate("QFileDialog", "Detail View").toStdString();
      if (esperados[i].vistaDetalle) {
        EXPECT_EQ(detalle, esperados[i].vistaDetalle);
      } else {
        EXPECT_NE(detalle, "Detail View");
      }
      // Qt's Portuguese is Brazilian; the chooser's words in its menus, tips and notices are the
      // European ones the program speaks.
      if (std::string(idioma.idioma) == "pt")
        for (const char* fuente :
             {"&Delete", "Show &hidden files", "List View", "Detail View", "Files of type:", "File &name:",
              "All Files (*)", "Are you sure you want to delete '%1'?", "Could not delete directory.",
              "Save As", "%1\nFile not found.\nPlease verify the correct file name was given."}) {
          const QString texto = QCoreApplication::translate("QFileDialog", fuente);
          EXPECT_NE(texto, fuente);
          for (const char* brasileno : {"rquivo", "xclu", "Exibi", "Salvar", "realmente"})
            EXPECT_FALSE(texto.contains(brasileno)) << texto.toStdString();
        }
      visto = true;
    };
    RevisarSelectorAbierto(revisar);
    EXPECT_TRUE(visto);
  }
  LiberarConfiguracion();
}

// The options dialog's twelve rows as its table draws them, and the word of the button that
// answers yes in the options dialog, "Acerca de..." and a notice: one word in each language.
TEST_F(IdiomasVentanaQtTest, TheOptionsRowsAndTheAnswerButtonSpeakTheUsersLanguage) {
  const char* const palabras[] = {"Aceptar", "Aceptar", "OK", "OK"};
  for (std::size_t i = 0; i < std::size(kIdiomas); ++i) {
    const Idioma& idioma = kIdiomas[i];
    SCOPED_TRACE(std::string(idioma.idioma) + "_" + idioma.pais);
    Poner(idioma);
    std::vector<QString> botones;  // the answer button of each dialog, as it reads
    const auto boton = [&](QWidget* dialogo, const QString& cancelar) {
      for (QPushButton* b : dialogo->findChildren<QPushButton*>())
        if (b->isVisible() && QString(b->text()).remove('&') != cancelar)
          botones.push_back(b->text().remove('&'));
    };
    std::vector<QString> filas;
    G().dialogo = [&](ZafDialogWindow& d) {
      QWidget* dialogo = zafqt::Current()->WidgetOf(&d);
      ASSERT_TRUE(dialogo && QTest::qWaitForWindowExposed(dialogo));
      if (d.StringID() == std::wstring(L"DIALOGO_OPCIONES_FIEBDC")) {
        auto* tabla = dialogo->findChild<QTableView*>();
        ASSERT_NE(tabla, nullptr);
        for (int f = 0; f < tabla->model()->rowCount(); ++f)
          filas.push_back(tabla->model()->index(f, 0).data().toString());
        boton(dialogo, Fila(idioma, "DIALOGO_OPCIONES_FIEBDC", "CANCELAR"));
        zafEventManager->Put(ZafEventStruct(10001, &d));
        return;
      }
      boton(dialogo, QString());
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &d), Q_BEGIN);
    };
    ValidarFiebdc* ventana = Abrir();
    Repartir();
    DecimalesFiebdc decimales(true);
    DialogoOpciones opciones(10000, PtString("EMPRESA"), PtString("PROGRAMA"), 2016, PtString("ANSI"),
                             &decimales, false);
    opciones.SetOwner(ventana);
    opciones.Control();
    zafEventManager->Put(ZafEventStruct(10004, ventana));
    Repartir();
    ZafMessageWindow aviso(L"Aviso", ZafIconKind::Information, ZAF_MSG_OK, ZAF_MSG_OK, L"texto", ventana);
    aviso.Control();

    ASSERT_EQ(filas.size(), static_cast<std::size_t>(kFilasDecimales));
    for (int f = 0; f < kFilasDecimales; ++f) {
      EXPECT_EQ(filas[f].toStdString(),
                Literal(idioma, ("L_DECIMALES_" + std::to_string(f + 1)).c_str()).toStdString());
      if (std::string(idioma.idioma) != "es") {
        EXPECT_NE(filas[f], Ancho(DescripcionesDecimales[f]));
      }
    }
    EXPECT_EQ(botones, std::vector<QString>(3, palabras[i]));
    zafWindowManager->Subtract(ventana);
    delete ventana;
  }
}

}  // namespace
