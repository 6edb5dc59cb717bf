// The file chooser and the wait pointer on Qt.
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>

#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/window.h"

namespace zafqt {

namespace {
QString FromWide(const std::wstring& text) { return QString::fromStdWString(text); }
}  // namespace

ZafFileAnswer Display::ChooseFile(const ZafFileRequest& request, ZafWindow* owner) {
  QFileDialog dialog(owner ? WidgetOf(owner) : nullptr, FromWide(request.title), FromWide(request.folder));
  QStringList filters;
  for (const auto& [text, patterns] : request.filters)
    filters << FromWide(text) + " (" + FromWide(patterns).replace(';', ' ') + ")";
  dialog.setNameFilters(filters);
  if (request.filter >= 0 && request.filter < filters.size())
    dialog.selectNameFilter(filters[request.filter]);
  if (!request.name.empty()) dialog.selectFile(FromWide(request.name));
  dialog.setAcceptMode(request.mustExist ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.multiple    ? QFileDialog::ExistingFiles
                     : request.mustExist ? QFileDialog::ExistingFile
                                         : QFileDialog::AnyFile);
  // The program asks its own question before replacing a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  ZafFileAnswer answer;
  if (dialog.exec() != QDialog::Accepted) return answer;
  answer.answer = ZAF_DIALOG_OK;
  for (const QString& path : dialog.selectedFiles()) answer.paths.push_back(path.toStdWString());
  answer.filter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return answer;
}

void Display::WaitPointer(bool wait) {
  if (wait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

}  // namespace zafqt
