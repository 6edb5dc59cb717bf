// Runs the program's file selector and checks Qt's chooser once it is open: shared by the tests
// that read what the open chooser shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <functional>

#include "validator/dialogs/selector_archivos.h"

// Hands the chooser to `revisar` once it is the active modal window, then closes it whatever the
// checks found, so that a failed check ends the test instead of leaving the chooser waiting; a
// chooser that never opens fails the test. The selector ends cancelled.
inline void RevisarSelectorAbierto(const std::function<void(QFileDialog*)>& revisar) {
  int intentos = 0;
  std::function<void()> cuandoAbierto = [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    if (chooser == nullptr) {
      if (++intentos < 6000) {
        QTimer::singleShot(10, cuandoAbierto);
      } else {
        ADD_FAILURE() << "the file chooser never became the active modal window";
        if (modal != nullptr) modal->close();
      }
      return;
    }
    revisar(chooser);
    chooser->reject();
  };
  QTimer::singleShot(0, cuandoAbierto);
  SelectorArchivos selector(2, 1, "");
  EXPECT_EQ(selector.Ejecutar(), ZAF_DIALOG_CANCEL);
}
