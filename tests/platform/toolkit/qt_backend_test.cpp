/*
 * Tests the Qt backend: toolkit windows added to zafWindowManager get Qt widgets that follow later
 * changes to the toolkit objects. User actions on those widgets come back as toolkit events, read
 * from zafEventManager. Each fixture test starts the backend in SetUp, and TearDown removes every
 * window still managed, clears pending events and stops it. Drain empties the queue without
 * blocking, so checks see exactly the events that one action produced. Modal runs are driven
 * through zafModalHook or single-shot timers, while the process-entry and locale tests start and
 * stop the backend themselves.
 */
#include "platform/toolkit/qt/backend.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/draw.h"
#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/storage/zaf_storage.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window_manager.h"
#include "tests/support/tinta_celdas.h"

namespace {

// The progress dialog of the built resource file, as a long operation fills it.
std::unique_ptr<ZafDialogWindow> LoadedProgressDialog() {
  // Function-local statics open the built resource file once, read-only, and keep it and its
  // persistence for every later call.
  static ZafStorage storage(L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ);
  static ZafStorageResourceFile file(storage);
  static ZafObjectPersistence persist(file);
  // Loads by name; the EXPECT after it fails the calling test if the file has no such window.
  auto dialog = std::make_unique<ZafDialogWindow>(L"ESTADO_INTERACION", persist);
  EXPECT_STREQ(dialog->StringID(), L"ESTADO_INTERACION");
  dialog->SetText(L"Copiando la base de datos");
  // Each object is changed only when it was found, so a missing object fails the caller's own
  // checks and is not dereferenced here.
  if (auto* text = dialog->GetObject(L"TEXTO")) text->SetText(L"Leyendo conceptos");
  if (auto* name = dialog->GetObject(L"FICHERO")) name->SetText(L"obra.bc3");
  // WidgetsFollowTheModel expects this value, 40, on the bar's widget.
  if (auto* bar = dynamic_cast<ZafProgressBar*>(dialog->GetObject(L"BARRA"))) bar->SetCurrent(40);
  return dialog;
}

class QtBackendTest : public ::testing::Test {
 protected:
  // Every fixture test starts with a running backend and an empty queue, so events left by earlier
  // tests cannot be drained.
  void SetUp() override {
    ZafQtStart(0, nullptr);
    zafEventManager->Clear();
  }
  void TearDown() override {
    while (zafWindowManager->First()) zafWindowManager->Subtract(zafWindowManager->First());
    zafEventManager->Clear();
    ZafQtStop();
  }
  // Returns the Qt widget the backend made for a toolkit object, or null when it has none.
  static QWidget* Widget(const ZafWindowObject* object) { return zafqt::Current()->WidgetOf(object); }
  static std::vector<ZafEventStruct> Drain() {
    std::vector<ZafEventStruct> events;
    ZafEventStruct e;
    while (zafEventManager->Get(e, Q_NO_BLOCK) == 0) events.push_back(e);
    return events;
  }
};

TEST_F(QtBackendTest, ClickEscapeAndCloseBecomeToolkitEvents) {
  auto dialog = LoadedProgressDialog();
  zafWindowManager->Add(dialog.get());
  auto* button = qobject_cast<QPushButton*>(Widget(dialog->GetObject(L"CANCELAR")));
  ASSERT_NE(button, nullptr);
  // The label shows the hot key with Qt's ampersand mark.
  EXPECT_EQ(button->text(), "&Cancelar");

  // One click produces several events. The loop below looks for the two that matter without fixing
  // their count or order.
  QTest::mouseClick(button, Qt::LeftButton);
  std::vector<ZafEventStruct> events = Drain();
  bool cancel = false, press = false;
  for (const auto& e : events) {
    // The button's value, 10101 in the stored dialog, arrives as the event type with the button as
    // its object.
    cancel = cancel || (e.type == 10101 && e.windowObject == dialog->GetObject(L"CANCELAR"));
    press = press || (e.type == E_MOUSE && e.inputType == 30 && e.rawCode == ZAF_MOUSE_LEFT_PRESS);
  }
  EXPECT_TRUE(cancel);
  EXPECT_TRUE(press);

  // Escape on the button gives exactly one key event and no value event.
  QTest::keyClick(button, Qt::Key_Escape);
  events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].inputType, 10);
  EXPECT_EQ(events[0].key.value, 27);

  QWidget* top = Widget(dialog.get());
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isVisible());
  // Closing through Qt yields exactly one event, whose object is the dialog.
  top->close();
  events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, -11);
  EXPECT_EQ(events[0].windowObject, dialog.get());
  EXPECT_TRUE(top->isVisible());  // closing is the program's decision, through the event
}

TEST_F(QtBackendTest, WidgetsFollowTheModel) {
  auto dialog = LoadedProgressDialog();
  zafWindowManager->Add(dialog.get());
  auto* bar = qobject_cast<QProgressBar*>(Widget(dialog->GetObject(L"BARRA")));
  auto* text = qobject_cast<QLabel*>(Widget(dialog->GetObject(L"TEXTO")));
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(bar->value(), 40);
  EXPECT_EQ(Widget(dialog.get())->windowTitle(), "Copiando la base de datos");

  // Changes made on the toolkit objects after the widgets exist reach them at once; no events are
  // processed before the checks.
  static_cast<ZafProgressBar*>(dialog->GetObject(L"BARRA"))->SetCurrent(66);
  dialog->GetObject(L"TEXTO")->SetText(L"Unidades \u20AC");
  dialog->GetObject(L"CANCELAR")->SetDisabled(true);
  dialog->SetText(L"Otro t\u00EDtulo");
  EXPECT_EQ(bar->value(), 66);
  EXPECT_EQ(text->text(), QString::fromWCharArray(L"Unidades \u20AC"));
  EXPECT_FALSE(Widget(dialog->GetObject(L"CANCELAR"))->isEnabled());
  EXPECT_EQ(Widget(dialog.get())->windowTitle(), QString::fromWCharArray(L"Otro t\u00EDtulo"));

  // A button added while the dialog is shown gets its widget at once, and the check-box kind maps
  // to QCheckBox.
  auto* check = new ZafButton(2, 4, 20, 1, L"Opci\u00F3n", 0);
  check->SetButtonKind(ZAF_CHECK_BOX);
  dialog->Add(check);
  auto* box = qobject_cast<QCheckBox*>(Widget(check));
  ASSERT_NE(box, nullptr);
  // The click updates both the model and the widget.
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(check->Selected());
  EXPECT_TRUE(box->isChecked());

  // QPointer turns null when its widget is deleted, which shows that Subtract followed by delete
  // destroyed it.
  QPointer<QWidget> removed = box;
  delete dialog->Subtract(check);
  EXPECT_TRUE(removed.isNull());
  // A group deleted while shown takes the widgets of its objects along.
  auto* group = new ZafGroup(1, 1, 20, 3);
  auto* inside = new ZafButton(1, 1, 10, 1, L"Dentro", 5);
  group->Add(inside);
  dialog->Add(group);
  QPointer<QWidget> insideWidget = Widget(inside);
  ASSERT_FALSE(insideWidget.isNull());
  // Deleting the group itself, without subtracting it first, must still remove the inner button's
  // widget and the backend's record of it.
  delete group;
  EXPECT_TRUE(insideWidget.isNull());
  EXPECT_EQ(Widget(inside), nullptr);
  QPointer<QWidget> top = Widget(dialog.get());
  // Removing the dialog from the window manager destroys its top widget; the dialog itself stays
  // owned by the test.
  zafWindowManager->Subtract(dialog.get());
  EXPECT_TRUE(top.isNull());
}

// A read-only text longer than its field (a file's path in a narrow pane) shows its beginning and
// its end around an ellipsis, within the field, and the whole text as the field's tip; a text that
// fits shows whole with the object's own tip. The object keeps the whole text.
TEST_F(QtBackendTest, ReadOnlyTextsLongerThanTheirFieldKeepBothEndsAndTipTheWhole) {
  auto dialog = LoadedProgressDialog();
  zafWindowManager->Add(dialog.get());
  ZafWindowObject* fichero = dialog->GetObject(L"FICHERO");
  auto* label = qobject_cast<QLabel*>(Widget(fichero));
  ASSERT_NE(label, nullptr);
  fichero->SetQuickTip(L"Fichero le\u00EDdo");
  const std::wstring ruta =
      L"/una/carpeta/con/un/nombre/muy/largo/que/no/cabe/en/el/campo/de/la/ventana/"
      L"ni/aunque/la/ventana/sea/ancha/presupuesto-2016.bc3";
  fichero->SetText(ruta.c_str());
  const QString entera = QString::fromStdWString(ruta);
  const QString vista = label->text();
  // The shown text fits within the label's content width.
  EXPECT_LE(label->fontMetrics().horizontalAdvance(vista), label->contentsRect().width());
  EXPECT_NE(vista, entera);
  EXPECT_TRUE(vista.startsWith("/una/")) << vista.toStdString();
  EXPECT_TRUE(vista.endsWith(".bc3")) << vista.toStdString();
  EXPECT_TRUE(vista.contains(QChar(0x2026))) << vista.toStdString();
  // The tooltip carries the whole text in place of the quick tip set above.
  EXPECT_EQ(label->toolTip(), entera);
  EXPECT_EQ(std::wstring(fichero->Text()), ruta);
  // Wider, it shows more of the text; a short text shows whole with the object's tip.
  label->resize(label->width() * 3, label->height());
  EXPECT_GT(label->text().size(), vista.size());
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
  fichero->SetText(L"obra.bc3");
  EXPECT_EQ(label->text(), "obra.bc3");
  // A text that fits brings back the object's own quick tip.
  EXPECT_EQ(label->toolTip(), QString::fromWCharArray(L"Fichero le\u00EDdo"));
}

TEST_F(QtBackendTest, ModalMessageWindowAnswersAndIsGone) {
  // Two runs: an OK event answers OK, and an Escape key answers cancel.
  for (auto [event, answer] : {std::pair{ZafEventStruct(ZAF_DIALOG_OK), ZAF_DIALOG_OK},
                               std::pair{ZafEventStruct::Key(ZAF_KEY_ESCAPE), ZAF_DIALOG_CANCEL}}) {
    ZafMessageWindow box(L"Aviso", ZafIconKind::Information, ZAF_MSG_OK, ZAF_MSG_OK,
                         L"No se pudo cargar el fichero de recursos ravuzaz.znc");
    // Static so that the hook, which captures nothing, can reach it.
    static QPointer<QWidget> shown;
    // The hook is called with the dialog once it is shown modal, which is when its widget can be
    // checked.
    zafModalHook = [](ZafDialogWindow& dialog) {
      shown = zafqt::Current()->WidgetOf(&dialog);
      EXPECT_TRUE(shown && shown->isVisible());
      EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
    };
    // The event is queued before Control starts, so the modal loop reads it and ends.
    zafEventManager->Put(event);
    EXPECT_EQ(box.Control(), answer);
    zafModalHook = nullptr;
    // After Control returns, the dialog's widget is gone and no window is left managed.
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(zafWindowManager->Count(), 0);
  }
}

TEST_F(QtBackendTest, OkButtonClickedThroughQtAnswersTheModalRun) {
  ZafMessageWindow box(L"Aviso", ZafIconKind::None, ZAF_MSG_YES_NO, ZAF_MSG_YES, L"\u00BFSeguir?");
  zafModalHook = [](ZafDialogWindow& dialog) {
    // The hook finds the No button by its number ID and clicks it, so the answer comes from a real
    // Qt click.
    auto* no = dialog.GetObject(static_cast<ZafNumberID>(ZAF_MSG_NO));
    QTest::mouseClick(zafqt::Current()->WidgetOf(no), Qt::LeftButton);
  };
  EXPECT_EQ(box.Control(), ZAF_DIALOG_NO);
  zafModalHook = nullptr;
}

TEST_F(QtBackendTest, ProgressDialogRendersToPng) {
  auto dialog = LoadedProgressDialog();
  // KALVIO_PNG_DIR keeps the picture for a person to look at.
  const char* keep = std::getenv("KALVIO_PNG_DIR");
  // Without the variable, a directory named with the process ID keeps parallel runs apart, and it
  // is removed at the end.
  const auto dir = keep ? std::filesystem::path(keep)
                        : std::filesystem::temp_directory_path() / ("kalvio_png_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "estado_interacion.png").string();
  ASSERT_TRUE(ZafRenderWindowToPng(*dialog, path.c_str()));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  const int cw = zafqt::Current()->CellWidth(), ch = zafqt::Current()->CellHeight();
  // The width must be at least the region's cells, and the height strictly more because of the
  // title strip.
  EXPECT_GE(image.width(), dialog->Region().Width() * cw);
  EXPECT_GT(image.height(), dialog->Region().Height() * ch);  // the title strip above the client area
  // Not a blank picture: many colours are used (texts, bar, button).
  std::set<QRgb> colours;
  // Sampling every second pixel in each direction is enough to count distinct colours.
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 8u);
  if (!keep) std::filesystem::remove_all(dir);
  // A path in a directory that does not exist makes rendering return false.
  EXPECT_FALSE(ZafRenderWindowToPng(*dialog, "/nonexistent-dir/x.png"));
}

// An object that draws itself: a red square and a line of text.
class Swatch : public ZafWindowObject {
 public:
  // Placed at cell 1,1 with a width of 10 and a height of 3.
  Swatch() : ZafWindowObject(1, 1, 10, 3) {}
  // Returning true makes the backend paint the object through Draw, which draws counts.
  bool OwnerDrawn() const override { return true; }
  void Draw(ZafDrawContext& context) override {
    ++draws;
    // The fill covers the whole context, from 0,0 to the last pixel in each direction.
    context.FillRectangle(0, 0, context.Width() - 1, context.Height() - 1, ZAF_CLR_LIGHTRED);
    context.Text(2, 2, L"rojo", ZAF_CLR_BLACK);
    // A 2 by 2 bitmap at the swatch's top-left; the test checks its black pixel 0 and its
    // transparent pixel 1.
    static const ZafLogicalColor pixels[4] = {ZAF_CLR_BLACK, ZAF_CLR_TRANSPARENT, 15, 15};
    context.Bitmap(0, 0, ZafBitmapData(2, 2, pixels));
  }
  int draws = 0;
};

TEST_F(QtBackendTest, OwnerDrawnObjectsPaintThemselves) {
  ZafWindow window(0, 0, 20, 6);
  window.SetStringID(L"LIENZO");
  auto* swatch = new Swatch;
  window.Add(swatch);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kalvio_swatch_" + std::to_string(getpid()) + ".png"))
          .string();
  ASSERT_TRUE(ZafRenderWindowToPng(window, path.c_str()));
  QImage image(QString::fromStdString(path));
  std::filesystem::remove(path);
  EXPECT_GT(swatch->draws, 0);
  const int cw = zafqt::Current()->CellWidth(), ch = zafqt::Current()->CellHeight();
  // The rows above the window's six cell rows are the title strip.
  const int strip = image.height() - 6 * ch;
  // Five cells into the swatch, on its second cell row, the red fill shows.
  EXPECT_EQ(image.pixel(cw + 5 * cw, strip + ch + ch), qRgb(0xFF, 0, 0));
  EXPECT_EQ(image.pixel(cw, strip + ch), qRgb(0, 0, 0));         // bitmap pixel 0: black
  EXPECT_EQ(image.pixel(cw + 1, strip + ch), qRgb(0xFF, 0, 0));  // transparent: the red shows
}

TEST_F(QtBackendTest, FileChooserAnswersTheChosenFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("kalvio_choose_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // A file to choose; its contents do not matter.
  std::ofstream(dir / "obra.bc3") << "~V|";
  ZafFileRequest request;
  request.title = L"Seleccionar ficheros FIEBDC-3";
  request.folder = dir.wstring();
  request.filters = {{L"Formato FIEBDC-3", L"*.bc3"}, {L"Todos los archivos", L"*.*"}};
  // The timer fires once the chooser's modal loop runs; it picks the file and accepts.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile("obra.bc3");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const ZafFileAnswer answer = ZafChooseFile(request);
  EXPECT_EQ(answer.answer, ZAF_DIALOG_OK);
  ASSERT_EQ(answer.paths.size(), 1u);
  EXPECT_EQ(std::filesystem::path(answer.paths[0]), dir / "obra.bc3");
  // The answer reports the first of the request's filters.
  EXPECT_EQ(answer.filter, 0);
  // Closing without choosing answers cancel.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(ZafChooseFile(request).answer, ZAF_DIALOG_CANCEL);
  std::filesystem::remove_all(dir);
  // The wait pointer is Qt's override cursor, set here and then cleared.
  ZafShowWaitPointer(true);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ZafShowWaitPointer(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// What the chooser told its requester, in order.
std::vector<std::wstring>& Told() {
  // Kept across calls so the callback, which captures nothing, can record into it.
  static std::vector<std::wstring> told;
  return told;
}

TEST_F(QtBackendTest, FileChooserTakesLabelsExtensionChecksAndNotices) {
  const auto dir = std::filesystem::temp_directory_path() / ("kalvio_chooser_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "LEEME") << "x";
  Told().clear();
  ZafFileRequest request;
  request.title = L"Seleccionar";
  request.folder = dir.wstring();
  request.filters = {{L"Formato FIEBDC-3 (*.bc3)", L"*.bc3"}, {L"Todos los archivos (*.*)", L"*.*"}};
  // Filter 1 starts selected, so the dialog's selected filter reads back as the second name.
  request.filter = 1;
  request.defaultExtension = L"bc3";
  request.mustExist = false;
  request.folderMustExist = true;
  // Labels in Qt's order: file name, look in, file type, accept, reject.
  request.labels = {L"&Nombre:", L"Guar&dar en:", L"Tip&o:", L"&Guardar", L"Cancelar"};
  // The first name accepted is refused.
  request.callback = [](const ZafFileNotice& notice) {
    const wchar_t* kinds[] = {L"accept", L"folder", L"type", L"selection", L"close"};
    std::wstring line = kinds[static_cast<int>(notice.kind)];
    for (const auto& path : notice.paths) line += L" " + std::filesystem::path(path).filename().wstring();
    Told().push_back(line + L" " + std::to_wstring(notice.filter));
    // Told already holds this notice. The first accept therefore counts 1 and is refused, the
    // second counts 2 and passes, and every other kind passes.
    return notice.kind != ZafFileNoticeKind::Accept ||
           std::count_if(Told().begin(), Told().end(),
                         [](const std::wstring& t) { return t.starts_with(L"accept"); }) > 1;
  };
  // Static for the same reason as Told: the timer lambda captures nothing.
  static QStringList seen;
  seen.clear();
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Whatever fails below, the chooser does not stay open.
    const struct Closer {
      QFileDialog* dialog;
      // Runs when the lambda returns, also after a failed ASSERT returns early, so ZafChooseFile
      // never waits on a chooser left open.
      ~Closer() {
        if (!dialog->isVisible()) return;
        ADD_FAILURE() << "the chooser stayed open";
        dialog->reject();
      }
    } closer{dialog};
    // Qt's own dialog is needed for the widgets looked up by name below.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    for (auto label : {QFileDialog::FileName, QFileDialog::LookIn, QFileDialog::FileType, QFileDialog::Accept,
                       QFileDialog::Reject})
      seen << dialog->labelText(label);
    seen << dialog->nameFilters() << dialog->selectedNameFilter() << dialog->defaultSuffix();
    // "*.*" shows every file, also one without an extension.
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The "*.*" filter in force becomes "*", which also matches LEEME, a name without an
    // extension.
    EXPECT_EQ(model->nameFilters(), QStringList{"*"});
    const QString folder = dialog->directory().absolutePath();
    // The file model lists its folder asynchronously, so the test waits until LEEME appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(folder + "/LEEME").isValid(); }));
    auto* list = dialog->findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    // These two steps produce the "selection LEEME 1" and "selection 1" notices.
    list->setCurrentIndex(model->index(folder + "/LEEME"));  // the user points at a file
    list->selectionModel()->clear();                         // and at none
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    // Moving up from filter 1 selects filter 0 and produces the "type 0" notice.
    QTest::keyClick(types, Qt::Key_Up);  // the user picks the first filter
    EXPECT_EQ(model->nameFilters(), QStringList{"*.bc3"});
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(folder + "/sub");
    // Entering a folder produces the "folder 0" notice instead of an accept.
    QTest::keyClick(name, Qt::Key_Return);  // a folder: the chooser goes into it
    // A folder that does not exist: Qt's message, answered, and the chooser stays.
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box->accept();
    });
    // A name in a missing folder is answered by Qt's message box and sends no notice.
    dialog->selectFile("nada/obra");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    dialog->selectFile("obra");
    QTest::keyClick(name, Qt::Key_Return);  // refused by the requester
    EXPECT_TRUE(dialog->isVisible());
    // The second accept passes and closes the chooser, which then gives the "close" notice.
    QTest::keyClick(name, Qt::Key_Return);
  });
  const ZafFileAnswer answer = ZafChooseFile(request);
  EXPECT_EQ(seen, (QStringList{"&Nombre:", "Guar&dar en:", "Tip&o:", "&Guardar", "Cancelar",
                               "Formato FIEBDC-3 (*.bc3)", "Todos los archivos (*.*)",
                               "Todos los archivos (*.*)", "bc3"}));
  EXPECT_EQ(answer.answer, ZAF_DIALOG_OK);
  ASSERT_EQ(answer.paths.size(), 1u);
  EXPECT_EQ(std::filesystem::path(answer.paths[0]), dir / "sub" / "obra.bc3");  // the default extension added
  EXPECT_EQ(answer.filter, 0);
  // The full order of notices, each with its file names and the filter in force at the time.
  EXPECT_EQ(Told(),
            (std::vector<std::wstring>{L"selection LEEME 1", L"selection 1", L"type 0", L"folder 0",
                                       L"accept obra.bc3 0", L"accept obra.bc3 0", L"close obra.bc3 0"}));
  std::filesystem::remove_all(dir);
}

TEST_F(QtBackendTest, MenusAndNotebookPagesAreShownAndChosen) {
  ZafWindow window(0, 0, 40, 10);
  window.SetDestroyable(false);
  auto* bar = new ZafPullDownMenu;
  auto* file = new ZafPullDownItem(L"Archivo");
  // Hot key A at index 0 appears as "&Archivo" in the menu bar.
  file->SetHotKey(L'A', 0);
  auto* menu = new ZafPopUpMenu(0, 0);
  menu->Add(new ZafPopUpItem(L"Seleccionar", 10000));
  // An item with empty text becomes a separator.
  menu->Add(new ZafPopUpItem(L""));
  menu->Add(new ZafPopUpItem(L"Salir", S_CLOSE));
  file->SetMenu(menu);
  bar->Add(file);
  window.Add(bar);
  auto* notebook = new ZafNotebook(1, 1, 30, 6);
  notebook->Add(new ZafWindow(0, 0, 30, 5));
  notebook->Add(new ZafWindow(0, 0, 30, 5));
  window.Add(notebook);
  zafWindowManager->Add(&window);

  auto* menuBar = qobject_cast<QMenuBar*>(Widget(bar));
  ASSERT_NE(menuBar, nullptr);
  ASSERT_EQ(menuBar->actions().size(), 1);
  EXPECT_EQ(menuBar->actions()[0]->text(), "&Archivo");
  QMenu* shown = menuBar->actions()[0]->menu();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->actions().size(), 3);
  EXPECT_TRUE(shown->actions()[1]->isSeparator());
  // Triggering Salir queues one S_CLOSE whose object is the window, not the item.
  shown->actions()[2]->trigger();
  std::vector<ZafEventStruct> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, S_CLOSE);
  EXPECT_EQ(events[0].windowObject, &window);
  // A change of an item reaches the menu bar.
  menu->Get(0)->SetDisabled(true);
  EXPECT_FALSE(menuBar->actions()[0]->menu()->actions()[0]->isEnabled());

  // Tab titles can be set after the pages exist.
  notebook->SetTabText(1, L"Avanzado");
  auto* tabs = qobject_cast<QTabWidget*>(Widget(notebook));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "Avanzado");
  // A page added later gets a tab titled by its text, and widgets for its objects.
  auto* third = new ZafWindow(0, 0, 30, 5);
  third->SetText(L"Otra");
  third->Add(new ZafPrompt(1, 1, 10, L"Dentro"));
  notebook->Add(third);
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(2), "Otra");
  EXPECT_NE(qobject_cast<QLabel*>(Widget(third->Get(0))), nullptr);

  // A pop-up menu shown by the window manager sends its item's value to its owner.
  auto* popUp = new ZafPopUpMenu(5, 5);
  popUp->Add(new ZafPopUpItem(L"Ver descompuesto...", 10001));
  popUp->SetOwner(&window);
  // Adding the pop-up to the window manager shows it.
  zafWindowManager->Add(popUp);
  auto* qmenu = qobject_cast<QMenu*>(Widget(popUp));
  ASSERT_NE(qmenu, nullptr);
  EXPECT_TRUE(qmenu->isVisible());
  // Triggering the item sends its value to the owner, and hiding the menu then queues an S_CLOSE.
  qmenu->actions()[0]->trigger();
  qmenu->hide();
  events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, 10001);
  EXPECT_EQ(events[0].windowObject, &window);
  EXPECT_EQ(events[1].type, S_CLOSE);
  // Handing that event to the window manager leaves only the window managed.
  EXPECT_EQ(zafWindowManager->Event(events[1]), S_CLOSE);  // closes and destroys the pop-up menu
  EXPECT_EQ(zafWindowManager->Count(), 1);
}

TEST_F(QtBackendTest, SplitterTakesItsPanesAndShare) {
  ZafWindow window(0, 0, 60, 12);
  window.SetDestroyable(false);
  auto* split = new ZafSplitter(0, 0, 60, 12);
  split->SetStringID(L"SPLIT");
  window.Add(split);
  auto* origin = new ZafGroup(0, 0, 30, 12);
  origin->SetStringID(L"GRUPO_ORIGEN");
  origin->Add(new ZafPrompt(1, 1, 10, L"Importe"));
  window.Add(origin);
  auto* target = new ZafGroup(0, 0, 30, 12);
  target->SetStringID(L"GRUPO_DESTINO");
  window.Add(target);
  zafWindowManager->Add(&window);

  // SetPanes moves both groups from the window into the splitter, so afterwards the window holds
  // only the splitter.
  split->SetPanes(window.GetObject(L"GRUPO_ORIGEN"), window.GetObject(L"GRUPO_DESTINO"));
  split->SetPosition(25);
  EXPECT_EQ(split->Pane(0), origin);
  EXPECT_EQ(split->Pane(1), target);
  EXPECT_EQ(origin->Parent(), split);
  EXPECT_EQ(window.Count(), 1);
  auto* qsplit = qobject_cast<QSplitter*>(Widget(split));
  ASSERT_NE(qsplit, nullptr);
  ASSERT_EQ(qsplit->count(), 2);
  EXPECT_EQ(qsplit->widget(0), Widget(origin));
  EXPECT_EQ(qsplit->widget(1), Widget(target));
  EXPECT_NE(qobject_cast<QLabel*>(Widget(origin->Get(0))), nullptr);
  const QList<int> sizes = qsplit->sizes();
  // With position 25, the test expects the second pane to be about three times the first, within
  // 10%.
  EXPECT_NEAR(sizes[0] * 3.0, sizes[1], sizes[1] * 0.1);
}

// The row-fill function of the table test: each field shows its row and column.
ZafEventType LlenarFila(ZafWindowObject* registro, ZafEventStruct& evento, ZafEventType) {
  // The object passed in is the table's row template, and evento.value carries the number of the
  // row being filled.
  auto* plantilla = static_cast<ZafTableRecord*>(registro);
  for (int c = 0; c < plantilla->Count(); ++c)
    plantilla->Get(c)->SetText((L"f" + std::to_wstring(evento.value) + L"c" + std::to_wstring(c)).c_str());
  return 0;
}

TEST_F(QtBackendTest, TablesShowTheRowsTheirTemplateIsFilledWith) {
  ZafWindow window(0, 0, 60, 12);
  window.SetDestroyable(false);
  auto* table = new ZafTable(0, 0, 50, 10);
  table->Add(new ZafTableHeader(0, 0, 50, 2));
  table->AddColumn(new ZafString(0, 0, 10, L"", 20));
  table->AddColumn(new ZafString(10, 0, 20, L"", 20));
  table->Header()->Get(0)->SetText(L"CODIGO");
  table->Header()->Get(1)->SetText(L"RESUMEN");
  table->Record()->SetUserFunction(LlenarFila);
  // The last record has index 2, so the model has three rows.
  table->SetLastRecord(2);
  window.Add(table);
  zafWindowManager->Add(&window);

  auto* view = qobject_cast<QTableView*>(Widget(table));
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* model = view->model();
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->columnCount(), 2);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "RESUMEN");
  EXPECT_EQ(model->data(model->index(2, 1)).toString(), "f2c1");
  EXPECT_EQ(model->data(model->index(0, 0)).toString(), "f0c0");
  // Column widths come from the template field's region in pixels.
  EXPECT_EQ(view->columnWidth(1), ZafPixelRegion(table->Record()->Get(1)->Region()).Width());

  // The view follows the table: more rows, a column added, a title changed.
  table->AddColumn(new ZafString(30, 0, 5, L"", 5));
  table->Header()->Get(2)->SetText(L"UD");
  table->SetLastRecord(4);
  EXPECT_EQ(model->rowCount(), 5);
  EXPECT_EQ(model->columnCount(), 3);
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "UD");
  EXPECT_EQ(model->data(model->index(4, 2)).toString(), "f4c2");

  // A right press is the table's, relative to it, and never reaches the view.
  Drain();
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(7, 9));
  std::vector<ZafEventStruct> presses;
  for (const ZafEventStruct& e : Drain())
    if (e.windowObject == table && e.rawCode == ZAF_MOUSE_RIGHT_PRESS) presses.push_back(e);
  ASSERT_EQ(presses.size(), 1U);
  // The press is expected in the view's coordinates, so the viewport point is mapped to the view
  // for the comparison.
  const QPoint en = view->viewport()->mapTo(view, QPoint(7, 9));
  EXPECT_EQ(presses[0].position.column, en.x());
  EXPECT_EQ(presses[0].position.line, en.y());
}

// A table's cells as the user sees them: a number field's text ends at the cell's right edge, a
// text field's starts at its left; a field without border draws none, one with a border frames its
// cell. The pointer over a cell, or the focus on it, puts its field's help in the window's status
// line, and so does the pointer coming to a button.
TEST_F(QtBackendTest, TableCellsShowTheirFieldsJustificationBorderAndHelp) {
  ZafWindow window(0, 0, 60, 12);
  window.SetDestroyable(false);
  auto* line = static_cast<ZafStatusBar*>(window.Add(new ZafStatusBar));
  auto* table = new ZafTable(0, 0, 50, 8);
  table->Add(new ZafTableHeader(0, 0, 50, 1));
  auto* number = new ZafString(0, 0, 14, L"");
  number->SetHzJustify(ZAF_HZ_RIGHT);
  number->SetBordered(false);
  number->SetHelpObjectTip(L"Ver mediciones");
  auto* text = new ZafString(14, 0, 14, L"");
  text->SetBordered(false);
  auto* framed = new ZafString(28, 0, 14, L"");
  for (ZafString* field : {number, text, framed}) table->AddColumn(field);
  table->Record()->SetUserFunction(LlenarFila);
  table->SetLastRecord(3);
  window.Add(table);
  auto* button = static_cast<ZafButton*>(window.Add(new ZafButton(52, 1, 6, 1, L"Ver")));
  button->SetHelpObjectTip(L"Cerrar la obra");
  zafWindowManager->Add(&window);

  auto* view = qobject_cast<QTableView*>(Widget(table));
  auto* status = qobject_cast<QStatusBar*>(Widget(line));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(status, nullptr);
  // The window must be exposed before the viewport is grabbed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(&window)));
  QAbstractItemModel* model = view->model();
  const QImage image = view->viewport()->grab().toImage();
  // Row 2: not the current row, so drawn on the view's own background.
  const QRect right = view->visualRect(model->index(2, 0));
  const QRect left = view->visualRect(model->index(2, 1));
  // The ASSERTs that follow treat a negative first x as no ink found in the cell.
  const auto [rightFirst, rightLast] = TintaHorizontal(image, right);
  const auto [leftFirst, leftLast] = TintaHorizontal(image, left);
  ASSERT_GE(rightFirst, 0);
  ASSERT_GE(leftFirst, 0);
  // Right-justified text ends within 8 pixels of the cell's right edge and starts at least a third
  // of the way in; the left-justified cell is the mirror case.
  EXPECT_LE(right.right() - rightLast, 8);
  EXPECT_GE(rightFirst - right.left(), right.width() / 3);
  EXPECT_LE(leftFirst - left.left(), 8);
  EXPECT_GE(left.right() - leftLast, left.width() / 3);
  // The two unbordered cells have no border pixels, while the framed cell has more than a cell's
  // width of them.
  EXPECT_EQ(PixelesBorde(image, right), 0);
  EXPECT_EQ(PixelesBorde(image, left), 0);
  EXPECT_GT(PixelesBorde(image, view->visualRect(model->index(2, 2))), left.width());

  // Hovering the numeric cell puts its help in both the toolkit status bar and the Qt one.
  QTest::mouseMove(view->viewport(), right.center());
  EXPECT_STREQ(line->Text(), L"Ver mediciones");
  EXPECT_EQ(status->currentMessage(), "Ver mediciones");
  QTest::mouseMove(view->viewport(), left.center());
  EXPECT_STREQ(line->Text(), L"");
  EXPECT_TRUE(status->currentMessage().isEmpty());
  // Making a cell of the same column current shows its help too.
  view->setCurrentIndex(model->index(1, 0));
  EXPECT_EQ(status->currentMessage(), "Ver mediciones");
  // A Leave event on the viewport clears the status line; the same event object is reused for the
  // button below.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view->viewport(), &leave);
  EXPECT_TRUE(status->currentMessage().isEmpty());

  // Sending an enter event straight to the button's widget stands in for the pointer coming to it.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(Widget(button), &enter);
  EXPECT_EQ(status->currentMessage(), "Cerrar la obra");
  QApplication::sendEvent(Widget(button), &leave);
  EXPECT_TRUE(status->currentMessage().isEmpty());
}

// The palette hook of these tests: a text field without a text colour of its own writes in
// magenta; its own colours pass.
const ZafPaletteStruct& MagentaSinColor(const ZafPaletteStruct& palette, int /*kind*/,
                                        ZafWindowObject& /*object*/) {
  // The answer is returned by reference, so it must outlive the call, and each call overwrites it.
  static ZafPaletteStruct answer;
  answer = palette;
  // Only a default text colour is replaced; colours that were set pass through unchanged.
  if (answer.colorForeground == ZAF_CLR_DEFAULT) answer.colorForeground = 13;
  return answer;
}

// A table's cells paint the text and background colours of their field's palette: the colours set
// on the field, the window background for 252, and what the program's hook answers.
TEST_F(QtBackendTest, TableCellsPaintTheirFieldsTextAndBackgroundColours) {
  // The hook is installed before the widgets paint and removed after the grab, so later tests are
  // not tinted.
  zafPaletteHook = &MagentaSinColor;
  ZafWindow window(0, 0, 60, 12);
  window.SetDestroyable(false);
  auto* table = new ZafTable(0, 0, 50, 8);
  auto* own = new ZafString(0, 0, 14, L"");
  own->SetTextColor(12);
  own->SetBackgroundColor(14);
  auto* none = new ZafString(14, 0, 14, L"");
  auto* window252 = new ZafString(28, 0, 14, L"");
  window252->SetTextColor(9);
  window252->SetBackgroundColor(ZAF_CLR_BACKGROUND);
  for (ZafString* field : {own, none, window252}) {
    field->SetBordered(false);
    table->AddColumn(field);
  }
  table->Record()->SetUserFunction(LlenarFila);
  table->SetLastRecord(3);
  window.Add(table);
  zafWindowManager->Add(&window);
  auto* view = qobject_cast<QTableView*>(Widget(table));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(&window)));
  // RGB32 makes pixels comparable once the alpha byte is masked off with 0xFFFFFF.
  const QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  zafPaletteHook = nullptr;
  // How many pixels of a cell of row 2 (not the current row) are of that colour.
  const auto count = [&](int column, QRgb colour) {
    // Shrinking the cell by one pixel on each side leaves out the grid lines.
    const QRect cell = view->visualRect(view->model()->index(2, column)).adjusted(1, 1, -1, -1);
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == colour) ++n;
    // Returns the matching count and the cell's pixel count, for the half-area checks.
    return std::pair{n, cell.width() * cell.height()};
  };
  const QRgb window_ = QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFF;
  // Column 0 is expected to show pixels of 0xFF0000 from its text colour and to be mostly yellow
  // from its background.
  EXPECT_GT(count(0, 0xFF0000).first, 0);
  EXPECT_GT(count(0, 0xFFFF00).first, count(0, 0xFFFF00).second / 2);  // yellow behind the text
  // Column 1 has no text colour of its own, so the hook's magenta is expected, and no yellow.
  EXPECT_GT(count(1, 0xFF00FF).first, 0);                              // the hook's colour
  EXPECT_EQ(count(1, 0xFFFF00).first, 0);
  // Column 2 is expected to show blue text over the colour that ZAF_CLR_BACKGROUND maps to, the
  // application's window colour.
  EXPECT_GT(count(2, 0x0000FF).first, 0);
  EXPECT_GT(count(2, window_).first, count(2, window_).second / 2);
}

TEST_F(QtBackendTest, TreeListsShowTheirItemsAndTheirChildren) {
  ZafWindow window(0, 0, 40, 12);
  window.SetDestroyable(false);
  auto* list = new ZafTreeList(0, 0, 30, 10);
  window.Add(list);
  zafWindowManager->Add(&window);
  // Items added after the window is shown still reach the tree.
  list->Add(new ZafPrompt(0, 0, 10, L"OBRA"));
  // A window in the list becomes an item titled by its text, with its own objects as children.
  auto* capitulo = new ZafWindow(0, 1, 10, 1);
  capitulo->SetText(L"C01");
  capitulo->Add(new ZafPrompt(0, 0, 10, L"U001"));
  list->Add(capitulo);

  auto* tree = qobject_cast<QTreeWidget*>(Widget(list));
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "OBRA");
  ASSERT_EQ(tree->topLevelItem(1)->childCount(), 1);
  EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "U001");
  // Clear empties the tree as well.
  list->Clear();
  EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST(QtProcessEntryTest, MainRoutineRunsWithTheDisplayStarted) {
  char program[] = "kalvio";
  char* argv[] = {program, nullptr};
  // The routine runs with the backend started and the display set, and it receives the program's
  // arguments.
  const int code = ZafQtProcessEntry(1, argv, [](ZafApplication& application) {
    EXPECT_TRUE(ZafQtStarted());
    EXPECT_NE(zafDisplay, nullptr);
    EXPECT_EQ(application.Argument(0), "kalvio");
    // The loop ends at once when no window is shown.
    return zafWindowManager->Control() == S_UNKNOWN ? 3 : 4;
  });
  // After the routine returns, the process entry stops the backend and clears zafDisplay.
  EXPECT_EQ(code, 3);
  EXPECT_FALSE(ZafQtStarted());
  EXPECT_EQ(zafDisplay, nullptr);
}

// A platform that starts: the main routine runs, not the one for a start without a display.
TEST(QtProcessEntryTest, AReachablePlatformRunsTheMainRoutineAndNotTheOneWithoutDisplay) {
  char program[] = "kalvio";
  char* argv[] = {program, nullptr};
  // The second routine, the one for a start without a display, must not run, so 5 never comes
  // back.
  const int code = ZafQtProcessEntry(
      1, argv, [](ZafApplication&) { return ZafQtStarted() && QGuiApplication::primaryScreen() ? 3 : 4; },
      [](ZafApplication&) { return 5; });
  EXPECT_EQ(code, 3);
  EXPECT_FALSE(ZafQtStarted());
}

TEST(QtLocaleTest, NumbersStayClassicAfterTheBackendStarts) {
  // A locale with a comma decimal separator, which setlocale takes from the environment when given
  // an empty name.
  setenv("LC_ALL", "es_ES.UTF-8", 1);
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "es_ES.UTF-8 is not installed";
  // Starting the backend must set LC_NUMERIC and LC_CTYPE back to C, so strtod reads "1.5" with a
  // dot.
  ZafQtStart(0, nullptr);
  EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  ZafQtStop();
  // Restores the environment and the C locale for later tests.
  unsetenv("LC_ALL");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
