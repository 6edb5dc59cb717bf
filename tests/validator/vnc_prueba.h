// The validator's window on Qt's VNC platform, the screen composed by Qt as a user's VNC client
// sees it: input goes in as a user's (clicks on the windows, keys to the window with the focus) and
// the tests read what the screen shows.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "tests/support/pantalla_compuesta.h"
#include "tests/validator/entrada_qt_prueba.h"
#include "tests/validator/ventana_prueba.h"
#include "validator/controls/combo_color.h"
#include "validator/controls/filtrar_paleta.h"

// A click as the desktop delivers it: to the top window, at the widget's point.
inline void Clic(QWidget* widget, QPoint punto) {
  QWidget* ventana = widget->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, widget->mapTo(ventana, punto));
}

// A key as a VNC client delivers it: to the window that has the focus.
inline void Tecla(int tecla, Qt::KeyboardModifiers modificadores = {}) {
  QWindow* foco = QGuiApplication::focusWindow();
  ASSERT_NE(foco, nullptr) << "no window has the focus";
  QTest::keyClick(foco, static_cast<Qt::Key>(tecla), modificadores);
}

// Once `listo` finds its window shown with the focus, the user answers it with `responder`;
// polled while the program's loop waits for input.
inline void CuandoEsteListo(const std::function<QWidget*()>& listo, const std::function<void()>& responder) {
  auto* espera = new QTimer;
  QObject::connect(espera, &QTimer::timeout, espera, [espera, listo, responder] {
    QWidget* ventana = listo();
    if (!ventana || !ventana->isVisible() || QGuiApplication::focusWindow() != ventana->windowHandle())
      return;
    espera->stop();
    espera->deleteLater();
    responder();
  });
  espera->start(5);
}

// Lets Qt deliver what is pending, then hands out every queued toolkit event.
inline void Entregar() {
  QApplication::processEvents();
  entrada_qt::RepartirEventos();
  QApplication::processEvents();
}

// The validator's window on Qt's VNC platform, every dialog answered with Return.
class PantallaVncQtTest : public VentanaPrueba {
 protected:
  void SetUp() override {
    VentanaPrueba::SetUp();
    if (const char* antes = std::getenv("QT_QPA_PLATFORM")) anterior_ = antes;
    // Port 0: the server listens where the system finds a free port.
    setenv("QT_QPA_PLATFORM", "vnc:port=0:size=1024x768", 1);
    ZafQtStart(0, nullptr);
    ASSERT_EQ(QGuiApplication::platformName(), "vnc");
    // The program's palette hook and combo swatches, as its main routine installs them.
    InstalarFiltroPaleta();
    InstalarMuestrasColor();
    // Every dialog of the toolkit is answered as a user does: Return on its default button.
    G().dialogo = [](ZafDialogWindow& dialogo) {
      QPointer<QWidget> ventana = zafqt::Current()->WidgetOf(&dialogo);
      CuandoEsteListo([ventana] { return ventana.data(); }, [] { Tecla(Qt::Key_Return); });
    };
  }
  void TearDown() override {
    VentanaPrueba::TearDown();
    zafPaletteHook = nullptr;
    zafComboTextHook = nullptr;
    ZafQtStop();
    if (anterior_)
      setenv("QT_QPA_PLATFORM", anterior_->c_str(), 1);
    else
      unsetenv("QT_QPA_PLATFORM");
  }
  // The menu (or window) is open and the screen shows it as it draws itself.
  static void ComprobarMostrado(QWidget* menu) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const bool mostrado = QTest::qWaitFor([menu] { return PixelesDistintos(menu) == 0; });
    EXPECT_TRUE(mostrado) << PixelesDistintos(menu) << " pixels differ, of "
                          << menu->width() * menu->height();
  }

  std::optional<std::string> anterior_;  // the platform the tests started with
};
