// The file chooser and the wait pointer on Qt. The chooser is Qt's own file dialog (never the
// desktop's), so that labels, the accept check and the notices work everywhere, also offscreen.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <cstring>

#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/handler_failure.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/qt/qt_language.h"
#include "platform/toolkit/window.h"

namespace zafqt {

namespace {

QString FromWide(const std::wstring& text) { return QString::fromStdWString(text); }

// The patterns of a filter, as Qt separates them (by blanks).
QStringList Patterns(const std::wstring& patterns) {
  QStringList list;
  for (const QString& p : FromWide(patterns).split(';', Qt::SkipEmptyParts))
    if (!p.trimmed().isEmpty()) list << p.trimmed();
  return list;
}

// Qt's form of a filter: the display text, then the patterns in brackets. A display text that
// already ends with its patterns in brackets keeps its words.
QString QtFilter(const std::wstring& text, const std::wstring& patterns) {
  QString shown = FromWide(text);
  const QString bracketed = "(" + FromWide(patterns) + ")";
  if (shown.endsWith(bracketed)) shown = shown.left(shown.size() - bracketed.size()).trimmed();
  return shown + " (" + Patterns(patterns).join(' ') + ")";
}

// A text without its mnemonic marks, as a label with no widget to give the keyboard to must show
// it: "&&" is one "&", any other "&" goes.
QString WithoutMnemonics(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

class Chooser : public QFileDialog {
 public:
  Chooser(QWidget* parent, const ZafFileRequest& request)
      : QFileDialog(parent, FromWide(request.title), FromWide(request.folder)), request_(request) {
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new LocalizedFileList(this));
    // The program asks its own question before replacing a file.
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(request.multiple    ? QFileDialog::ExistingFiles
                : request.mustExist ? QFileDialog::ExistingFile
                                    : QFileDialog::AnyFile);
    for (const auto& [text, patterns] : request.filters) filters_ << QtFilter(text, patterns);
    setNameFilters(filters_);
    if (request.filter >= 0 && request.filter < filters_.size()) selectNameFilter(filters_[request.filter]);
    MatchEveryFile();
    if (!request.defaultExtension.empty()) setDefaultSuffix(FromWide(request.defaultExtension).left(3));
    if (!request.name.empty()) selectFile(FromWide(request.name));
    const std::pair<QFileDialog::DialogLabel, const std::wstring*> labels[] = {
        {QFileDialog::FileName, &request.labels.fileName},
        {QFileDialog::LookIn, &request.labels.lookIn},
        {QFileDialog::FileType, &request.labels.fileType},
        {QFileDialog::Accept, &request.labels.accept},
        {QFileDialog::Reject, &request.labels.reject}};
    for (const auto& [label, text] : labels)
      if (!text->empty()) setLabelText(label, FromWide(*text));
    ShowMnemonics();
    FitPlaces();

    // Every way into another folder (typed, double-clicked, the parent button, the folder list)
    // sets the model's root.
    if (auto* model = findChild<QFileSystemModel*>()) {
      connect(model, &QFileSystemModel::rootPathChanged, this,
              [this](const QString& folder) { Tell(ZafFileNoticeKind::FolderChange, {}, folder); });
      // The columns of the file list as wide as their titles and their widest entry.
      if (auto* view = findChild<QTreeView*>("treeView")) {
        view->header()->setStretchLastSection(false);
        view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Once the list is laid out after a folder read or new details (sizes, dates) of its files.
        fit_.setSingleShot(true);
        fit_.setInterval(0);
        connect(&fit_, &QTimer::timeout, this, [this] { FitColumns(); });
        connect(model, &QFileSystemModel::directoryLoaded, &fit_, qOverload<>(&QTimer::start));
        connect(model, &QFileSystemModel::dataChanged, &fit_, qOverload<>(&QTimer::start));
      }
    }
    connect(this, &QFileDialog::filterSelected, this, [this](const QString&) {
      MatchEveryFile();
      Tell(ZafFileNoticeKind::TypeChange, {}, directory().absolutePath());
    });
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
      Tell(ZafFileNoticeKind::SelectionChange, path.isEmpty() ? QStringList() : QStringList{path},
           directory().absolutePath());
    });
  }

  int Filter() const { return static_cast<int>(filters_.indexOf(selectedNameFilter())); }

  // A file list wider than its view widens the chooser, up to the screen's width; beyond it the
  // list scrolls sideways.
  void FitColumns() {
    auto* view = findChild<QTreeView*>("treeView");
    if (!view || !view->isVisible()) return;
    const int missing = view->header()->length() - view->viewport()->width();
    if (missing <= 0) return;
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const int room = shown ? shown->availableGeometry().width() : width() + missing;
    const int wanted = std::min(room, width() + missing + 2);
    if (wanted > width()) resize(wanted, height());
    Centre();
  }

  // Centred over the window it belongs to, or on its screen without one, and kept on the screen.
  void Centre() {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect over = owner ? owner->frameGeometry() : shown ? shown->availableGeometry() : QRect();
    if (over.isEmpty()) return;
    const QRect frame = frameGeometry();
    QPoint corner = over.center() - QPoint(frame.width() / 2, frame.height() / 2);
    if (shown) {
      const QRect free = shown->availableGeometry();
      corner.setX(std::max(free.left(), std::min(corner.x(), free.right() + 1 - frame.width())));
      corner.setY(std::max(free.top(), std::min(corner.y(), free.bottom() + 1 - frame.height())));
    }
    move(pos() + corner - frame.topLeft());
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    Centre();
  }

  // Qt's own checks ran (the file exists, in the modes that ask it); then the folder check and the
  // requester's check, either of which keeps the chooser open.
  void done(int result) override {
    if (result == QDialog::Accepted) {
      const QStringList files = selectedFiles();
      if (request_.folderMustExist) {
        for (const QString& file : files) {
          const QString folder = QFileInfo(file).absolutePath();
          if (!QFileInfo(folder).isDir()) {
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                                 "correct directory name was given.")
                                     .arg(folder));
            activateWindow();  // the chooser, still open, takes the keyboard back from the notice
            return;
          }
        }
      }
      if (!Tell(ZafFileNoticeKind::Accept, files, directory().absolutePath())) return;
    }
    QFileDialog::done(result);
  }

 private:
  bool Tell(ZafFileNoticeKind kind, const QStringList& paths, const QString& folder) {
    if (!request_.callback) return true;
    ZafFileNotice notice;
    notice.kind = kind;
    for (const QString& path : paths) notice.paths.push_back(path.toStdWString());
    notice.folder = folder.toStdWString();
    notice.filter = Filter();
    // A callback that fails refuses what it was told: an accepted choice keeps the chooser open.
    bool answer = false;
    ZafGuardedCall("file chooser", [&] { answer = request_.callback(notice); });
    return answer;
  }

  // A label's mnemonic works when the label has the widget it names; Qt's chooser gives only the
  // file name's label one, so the folder's and the type's get theirs, and any other label shows
  // its text without the marks instead of a literal "&".
  void ShowMnemonics() {
    const std::pair<const char*, const char*> buddies[] = {{"lookInLabel", "lookInCombo"},
                                                           {"fileTypeLabel", "fileTypeCombo"},
                                                           {"fileNameLabel", "fileNameEdit"}};
    for (const auto& [label, buddy] : buddies) {
      auto* shown = findChild<QLabel*>(label);
      auto* target = findChild<QWidget*>(buddy);
      if (shown && target && !shown->buddy()) shown->setBuddy(target);
    }
    for (QLabel* label : findChildren<QLabel*>())
      if (!label->buddy() && label->textFormat() != Qt::RichText && label->text().contains('&'))
        label->setText(WithoutMnemonics(label->text()));
  }

  // The list of places as wide as its widest entry (the folder names and the computer's, in the
  // language's words).
  void FitPlaces() {
    auto* places = findChild<QListView*>("sidebar");
    if (!places || !places->model()) return;
    const QFontMetrics metrics(places->font());
    int widest = 0;
    for (int row = 0; row < places->model()->rowCount(); ++row) {
      const QModelIndex index = places->model()->index(row, 0);
      const int picture = index.data(Qt::DecorationRole).isNull() ? 0 : places->iconSize().width() + 4;
      widest = std::max(widest, metrics.horizontalAdvance(index.data().toString()) + picture);
    }
    const int frame = places->width() - places->viewport()->width();
    const int scrollBar = places->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    places->setMinimumWidth(widest + 2 * kPlaceMargin + std::max(frame, 0) + scrollBar);
  }

  static constexpr int kPlaceMargin = 8;

  // "*.*" stands for every file, also those without an extension, which the pattern alone would
  // hide on this file system.
  void MatchEveryFile() {
    const int index = Filter();
    if (index < 0 || index >= static_cast<int>(request_.filters.size())) return;
    if (!Patterns(request_.filters[index].second).contains("*.*")) return;
    if (auto* model = findChild<QFileSystemModel*>()) model->setNameFilters({"*"});
  }

  const ZafFileRequest& request_;
  QStringList filters_;
  QTimer fit_;
};

// Qt ships its Portuguese texts in Brazilian Portuguese only; the program speaks European
// Portuguese, so the chooser's words that differ are given in it, ahead of Qt's file.
class EuropeanPortuguese : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    struct Word {
      const char* context;
      const char* source;
      const char* text;
    };
    static constexpr Word kWords[] = {
        {"QFileDialog", "&Delete", "&Eliminar"},
        {"QFileDialog", "Show &hidden files", "Mostrar ficheiros &ocultos"},
        {"QFileDialog", "List View", "Vista de lista"},
        {"QFileDialog", "Detail View", "Vista detalhada"},
        {"QFileDialog", "Change to list view mode", "Mudar para a vista de lista"},
        {"QFileDialog", "Change to detail view mode", "Mudar para a vista detalhada"},
        {"QFileDialog", "File &name:", "&Nome do ficheiro:"},
        {"QFileDialog", "Files of type:", "Ficheiros do tipo:"},
        {"QFileDialog", "Files", "Ficheiros"},
        {"QFileDialog", "File", "Ficheiro"},
        {"QFileDialog", "File Folder", "Pasta de ficheiros"},
        {"QFileDialog", "All Files (*)", "Todos os ficheiros (*)"},
        {"QFileDialog", "Save As", "Guardar como"},
        {"QFileDialog", "Are you sure you want to delete '%1'?", "Tem a certeza de que quer eliminar '%1'?"},
        {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
         "'%1' est\u00E1 protegido contra escrita.\nQuer elimin\u00E1-lo mesmo assim?"},
        {"QFileDialog", "Could not delete directory.", "N\u00E3o foi poss\u00EDvel eliminar a pasta."},
        {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
         "%1\nFicheiro n\u00E3o encontrado.\nVerifique se foi indicado o nome correto do ficheiro."},
        {"QFileSystemModel", "Invalid filename", "Nome de ficheiro inv\u00E1lido"},
    };
    for (const Word& word : kWords)
      if (std::strcmp(context, word.context) == 0 && std::strcmp(source, word.source) == 0)
        return QString::fromUtf8(word.text);
    return {};
  }
};

EuropeanPortuguese& European() {
  static EuropeanPortuguese european;
  return european;
}

}  // namespace

void Display::TranslateQt() {
  const std::string language = zafLanguage->Code();
  if (language == translatorLanguage_) return;
  translatorLanguage_ = language;
  translator_.reset();
  QCoreApplication::removeTranslator(&European());
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // "qtbase_es.qm"; for a language without a file of its own, one of its countries' ("pt_BR").
  const QStringList files = QDir(folder).entryList({"qtbase_" + QString::fromStdString(language) + "*.qm"},
                                                   QDir::Files, QDir::Name);
  if (files.isEmpty()) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(files.first(), folder)) return;
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
  // Installed last, so asked first.
  if (language == "pt") QCoreApplication::installTranslator(&European());
}

ZafFileAnswer Display::ChooseFile(const ZafFileRequest& request, ZafWindow* owner) {
  // Qt's texts, dates and sizes in the program's language before the chooser is built.
  FollowLanguage();
  const QWidget* active = QApplication::activeWindow();
  ZafFileAnswer answer;
  {
    Chooser dialog(owner ? WidgetOf(owner) : nullptr, request);
    if (dialog.exec() == QDialog::Accepted) {
      answer.answer = ZAF_DIALOG_OK;
      for (const QString& path : dialog.selectedFiles()) answer.paths.push_back(path.toStdWString());
      answer.filter = dialog.Filter();
    }
  }
  // The window that had the keyboard before has it again.
  ActivateFront(nullptr, active);
  return answer;
}

void Display::WaitPointer(bool wait) {
  if (wait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

}  // namespace zafqt
