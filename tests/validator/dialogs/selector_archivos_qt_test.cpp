// The file selector on the Qt display: the real chooser opens with the selector's title, filters,
// name and labels, and files chosen through QTest give the selector's path. KALVIO_PNG_DIR keeps
// the picture of the open chooser.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/conversiones.h"
#include "platform/toolkit/qt/backend.h"
#include "tests/validator/dialogs/selector_prueba.h"
#include "validator/dialogs/selector_archivos.h"

namespace {

namespace fs = std::filesystem;

// Fixture for the real Qt chooser: SetUp clears the chooser hook, starts Qt and fills an "Obras"
// folder under the current directory with three files; TearDown stops Qt before the base teardown,
// the reverse of SetUp.
class SelectorArchivosQtTest : public SelectorPrueba {
 protected:
  void SetUp() override {
    SelectorPrueba::SetUp();
    zafFileChooserHook = nullptr;  // the real chooser
    ZafQtStart(0, nullptr);
    obras_ = fs::current_path() / "Obras";
    fs::create_directories(obras_);
    // The ";" in "a;b.bc3" is the name that the refused-name test expects the selector to turn
    // down with a notice.
    for (const char* nombre : {"A.BC3", "b.bc3", "a;b.bc3"}) std::ofstream(obras_ / nombre) << "~V|";
  }
  void TearDown() override {
    ZafQtStop();
    SelectorPrueba::TearDown();
  }
  // Runs the user's part once the chooser is open; whatever fails there, the chooser is closed.
  static void AlAbrirse(void (*usuario)(QFileDialog* chooser)) {
    // A zero-delay timer only runs once the modal chooser's own event loop spins inside Ejecutar,
    // so AlAbrirse must be called before Ejecutar; a failed ASSERT leaves only this lambda and
    // skips the user's part.
    QTimer::singleShot(0, [usuario] {
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      usuario(chooser);
      // Rejecting a chooser still open lets Ejecutar return instead of waiting forever for the
      // user.
      if (chooser->isVisible()) {
        ADD_FAILURE() << "the chooser stayed open";
        chooser->reject();
      }
    });
  }
  static QLineEdit* NameBox(QFileDialog* chooser) { return chooser->findChild<QLineEdit*>("fileNameEdit"); }

  fs::path obras_;
};

// What the test read from the open chooser.
struct Visto {
  QString titulo;
  QStringList filtros;
  QString nombre;
  QString carpeta;
  QStringList etiquetas;
  bool png = false;
};
// Global because the lambdas given to AlAbrirse capture nothing and become plain function
// pointers; each test resets it with `visto = {}` first.
Visto visto;

void Leer(QFileDialog* chooser) {
  visto.titulo = chooser->windowTitle();
  visto.filtros = chooser->nameFilters();
  visto.nombre = chooser->findChild<QLineEdit*>("fileNameEdit")->text();
  visto.carpeta = chooser->directory().absolutePath();
  // Cleared so labels from an earlier read are not appended to again.
  visto.etiquetas.clear();
  // The five labels are read in a fixed order, the order the tests' expected lists follow.
  for (auto label : {QFileDialog::FileName, QFileDialog::LookIn, QFileDialog::FileType, QFileDialog::Accept,
                     QFileDialog::Reject})
    visto.etiquetas << chooser->labelText(label);
}

TEST_F(SelectorArchivosQtTest, ChooserShowsTheSelectorsTextsAndGivesTheChosenFiles) {
  // Pointing the FIEBDC folder at Obras makes the chooser open there; the last check sees the same
  // folder stored back after the choice.
  ObtenerConfiguracion()->PonerDirectorioFiebdc(ConvertirALocal(obras_.wstring().c_str()));
  visto = {};
  AlAbrirse([](QFileDialog* chooser) {
    // Once the folder is read: the picture, then both names typed at once and Enter.
    auto* modelo = chooser->findChild<QFileSystemModel*>();
    ASSERT_NE(modelo, nullptr);
    // Waits until the model lists the three files made in SetUp; reading or grabbing earlier would
    // show an empty folder.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return modelo->rowCount(modelo->index(chooser->directory().absolutePath())) >= 3; }));
    Leer(chooser);
    const char* guardar = std::getenv("KALVIO_PNG_DIR");
    const fs::path dir = guardar ? fs::path(guardar) : fs::current_path();
    fs::create_directories(dir);
    const fs::path png = dir / "selector_fiebdc.png";
    // True only when the save succeeds and the file passes 1000 bytes, which a blank picture is
    // not expected to reach.
    visto.png = chooser->grab().save(QString::fromStdString(png.string())) && fs::file_size(png) > 1000;
    QLineEdit* nombre = NameBox(chooser);
    // Both quoted names typed in one box select both files, which the selector joins with ";" into
    // its path.
    nombre->setText("\"A.BC3\" \"b.bc3\"");
    QTest::keyClick(nombre, Qt::Key_Return);
  });
  SelectorArchivos selector(2, 1, "");
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_OK);
  EXPECT_EQ(visto.titulo, "Seleccionar ficheros FIEBDC-3");
  EXPECT_EQ(visto.filtros, (QStringList{"Formato FIEBDC-3 (*.bc3)", "Todos los archivos (*.*)"}));
  // With an empty starting path the name box shows only the extension.
  EXPECT_EQ(visto.nombre, ".bc3");
  EXPECT_EQ(visto.carpeta, QString::fromStdWString(obras_.wstring()));
  // In Spanish the open mode keeps the chooser's own labels, in Spanish when Qt's translations
  // are installed (scripts/install-deps installs them).
  ASSERT_EQ(visto.etiquetas.size(), 5);
  EXPECT_NE(visto.etiquetas[0], "&Nombre:");
  EXPECT_NE(visto.etiquetas[0], "File &name:");
  EXPECT_TRUE(visto.png);
  const std::string obras = ConvertirALocal(obras_.wstring().c_str());
  EXPECT_EQ(selector.Ruta(), obras + "/A.BC3;" + obras + "/b.bc3");
  EXPECT_EQ(Carpeta(L"DIRECTORIO_FIEBDC"), obras);
}

TEST_F(SelectorArchivosQtTest, LabelsAreTheLanguagesTexts) {
  Idioma("en", "GB");
  visto = {};
  AlAbrirse([](QFileDialog* chooser) {
    Leer(chooser);
    chooser->reject();
  });
  // Starting from an existing b.bc3, the name box shows "b"; the chooser is then rejected, so the
  // path stays empty.
  SelectorArchivos selector(2, 1, ConvertirALocal((obras_ / "b.bc3").wstring().c_str()));
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_CANCEL);
  EXPECT_EQ(visto.titulo, "Select files FIEBDC-3");
  EXPECT_EQ(visto.filtros, (QStringList{"Format FIEBDC-3 (*.bc3)", "All files (*.*)"}));
  EXPECT_EQ(visto.etiquetas, (QStringList{"File &name:", "Look &in:", "Files of &type:", "&Open", "Cancel"}));
  EXPECT_EQ(visto.nombre, "b");
  EXPECT_EQ(selector.Ruta(), "");
}

TEST_F(SelectorArchivosQtTest, ARefusedNameKeepsTheChooserOpen) {
  // Static so the captureless lambda can set it; reset on every run.
  static bool abierto;
  abierto = false;
  AlAbrirse([](QFileDialog* chooser) {
    // The name with ";" is refused: the chooser stays open and one "Aviso" notice is shown, then
    // b.bc3 is accepted.
    chooser->selectFile("a;b.bc3");
    QTest::keyClick(NameBox(chooser), Qt::Key_Return);
    abierto = chooser->isVisible();
    chooser->selectFile("b.bc3");
    QTest::keyClick(NameBox(chooser), Qt::Key_Return);
  });
  // The starting x.bc3 does not exist; the path becomes the file accepted afterwards.
  SelectorArchivos selector(16, 7, ConvertirALocal((obras_ / "x.bc3").wstring().c_str()));
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_OK);
  EXPECT_TRUE(abierto);
  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Mensajes()[0].titulo, L"Aviso");
  EXPECT_TRUE(Mensajes()[0].texto.starts_with(L"El nombre de un fichero o de una carpeta no puede contener"));
  EXPECT_EQ(selector.Ruta(), ConvertirALocal((obras_ / "b.bc3").wstring().c_str()));
}

}  // namespace
