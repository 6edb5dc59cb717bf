// Qt's locale and translations following the toolkit's language, and the chooser's file list in it.
#include "platform/toolkit/qt/qt_language.h"

#include <string>

#include <QFileSystemModel>
#include <QLocale>

#include "platform/toolkit/i18n.h"
#include "platform/toolkit/qt/qt_display.h"

namespace zafqt {

namespace {
// The columns of Qt's file system model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;
}  // namespace

void FollowLanguage() {
  const std::string name = zafLanguage->Code() + "_" + zafLocale->Country();
  static std::string followed;
  if (name != followed) {
    followed = name;
    QLocale::setDefault(QLocale(QString::fromStdString(name)));
  }
  if (Display* display = Current()) display->TranslateQt();
}

QVariant LocalizedFileList::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (!files || role != Qt::DisplayRole || (index.column() != kSizeColumn && index.column() != kDateColumn))
    return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  const QLocale locale;
  if (index.column() == kDateColumn)
    return locale.toString(files->lastModified(source), QLocale::ShortFormat);
  if (files->isDir(source)) return QString();
  return locale.formattedDataSize(files->size(source));
}

}  // namespace zafqt
