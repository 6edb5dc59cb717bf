// Qt's own texts, dates and sizes in the toolkit's running language.
#pragma once

#include <QIdentityProxyModel>

namespace zafqt {

// Sets Qt's default locale to the toolkit's language and country ("en_GB", "es_MX") and loads Qt's
// translations of that language (see Display::TranslateQt); a language already followed changes
// nothing. Qt's file type names follow the default locale.
void FollowLanguage();

// The file list of Qt's file chooser with the sizes and the dates of its files written in the
// default locale (Qt writes them in the locale of the environment, which need not be the
// program's language). Other columns and roles are the file system model's own.
class LocalizedFileList : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace zafqt
