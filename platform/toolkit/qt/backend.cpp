// Start and stop of the Qt display, its process entry, and rendering a window to a PNG file.
#include "platform/toolkit/qt/backend.h"

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QString>

#include "platform/toolkit/i18n.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/window.h"

namespace {

// Qt keeps references to the argument count and vector for its whole life.
int qtArgc = 0;
std::vector<std::string> qtArguments;
std::vector<char*> qtArgv;
QApplication* ownApplication = nullptr;
zafqt::Display* display = nullptr;

// With KALVIO_STOP_AT_FIRST_WAIT set, the process stops itself (SIGSTOP) the first time the main
// thread is about to wait for events: a start-up benchmark reads its figures from outside then.
// Continued, it goes on as usual.
void StopAtFirstWait() {
  const char* set = std::getenv("KALVIO_STOP_AT_FIRST_WAIT");
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!set || !*set || !dispatcher) return;
  QObject::connect(
      dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] { std::raise(SIGSTOP); },
      Qt::SingleShotConnection);
}

}  // namespace

void ZafQtStart(int argc, char** argv) {
  if (display) return;
  if (!QApplication::instance()) {
    qtArguments.clear();
    for (int i = 0; i < argc; ++i) qtArguments.emplace_back(argv && argv[i] ? argv[i] : "");
    if (qtArguments.empty()) qtArguments.emplace_back("kalvio");
    qtArgv.clear();
    for (auto& a : qtArguments) qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    qtArgc = static_cast<int>(qtArguments.size());
    ownApplication = new QApplication(qtArgc, qtArgv.data());
    StopAtFirstWait();
  }
  // Qt adopts the environment's locale; numbers and character classes must not follow it.
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_CTYPE, "C");
  display = new zafqt::Display;
  zafDisplay = display;
}

void ZafQtStop() {
  if (!display) return;
  zafDisplay = nullptr;
  delete display;
  display = nullptr;
  delete ownApplication;
  ownApplication = nullptr;
}

bool ZafQtStarted() { return display != nullptr; }

bool ZafQtPlatformAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

int ZafQtProcessEntry(int argc, char** argv, ZafMainRoutine routine, ZafMainRoutine withoutDisplay) {
  if (withoutDisplay && !ZafQtPlatformAvailable()) return ZafProcessEntry(argc, argv, withoutDisplay);
  ZafQtStart(argc, argv);
  const int code = ZafProcessEntry(argc, argv, routine);
  ZafQtStop();
  return code;
}

bool ZafRenderWindowToPng(ZafWindow& window, const char* path) {
  if (!display || !path) return false;
  std::unique_ptr<QWidget> detached;
  QWidget* widget = display->WidgetOf(&window);
  if (!widget) {
    detached.reset(display->BuildDetached(&window));
    widget = detached.get();
  }
  widget->ensurePolished();
  // A shown window is drawn at the size it has; one built for the picture at its natural size.
  if (detached) widget->adjustSize();
  const QPixmap client = widget->grab();
  // The window manager draws the title bar on a desktop; the picture carries its own strip.
  const QPalette palette = QApplication::palette();
  const int strip = QFontMetrics(QApplication::font()).height() + 10;
  QImage image(client.width(), client.height() + strip, QImage::Format_RGB32);
  image.fill(palette.color(QPalette::Window));
  QPainter painter(&image);
  painter.fillRect(0, 0, image.width(), strip, palette.color(QPalette::Highlight));
  painter.setPen(palette.color(QPalette::HighlightedText));
  painter.drawText(QRect(8, 0, image.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromWCharArray(window.Text()));
  painter.drawPixmap(0, strip, client);
  painter.end();
  return image.save(QString::fromUtf8(path), "PNG");
}
