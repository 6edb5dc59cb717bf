// Renewal of the native data of windows that Qt closed but the program keeps.
#include "platform/toolkit/qt/qt_surface.h"

#include <QWidget>
#include <QWindow>

namespace zafqt {

namespace {

// Reaches QWidget::destroy, which drops a widget's native window together with its drawing buffer.
struct NativeData : QWidget {
  using QWidget::destroy;
};

}  // namespace

void RenewSurface(QWidget* window) {
  if (!window || !window->isWindow() || window->isVisible()) return;
  const QWindow* native = window->windowHandle();
  if (!native || native->handle()) return;
  (window->*&NativeData::destroy)(true, true);
}

}  // namespace zafqt
