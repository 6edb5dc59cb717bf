// Start and stop of the Qt display, its process entry, and rendering a window to a PNG file.
#include "platform/toolkit/qt/backend.h"

#include <clocale>
#include <csignal>
#include <cstdio>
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
#include <QScreen>
#include <QString>
#include <QtGlobal>

#include "platform/toolkit/display_failure.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/platform_settings.h"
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

// What names a platform for Qt: its arguments ("-platform", "-display", also with two dashes)
// and the environment, as "NAME=value" and "-name value", joined by ", ".
std::string PlatformNamed(int argc, char** argv) {
  std::string named;
  const auto add = [&named](const std::string& part) { named += (named.empty() ? "" : ", ") + part; };
  for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) add(std::string(name) + "=" + value);
  for (int i = 1; argv && i + 1 < argc; ++i) {
    const std::string given = argv[i] ? argv[i] : "";
    const std::string option = given.rfind("--", 0) == 0 ? given.substr(1) : given;
    if ((option == "-platform" || option == "-display") && argv[i + 1]) add(given + " " + argv[i + 1]);
  }
  return named;
}

// The platform setting Qt will read: the last "-platform" argument (also with two dashes), else
// QT_QPA_PLATFORM.
std::string PlatformSetting(int argc, char** argv) {
  std::string setting;
  if (const char* value = std::getenv("QT_QPA_PLATFORM")) setting = value;
  for (int i = 1; argv && i + 1 < argc; ++i)
    if (argv[i] && argv[i + 1] &&
        (std::string(argv[i]) == "-platform" || std::string(argv[i]) == "--platform"))
      setting = argv[i + 1];
  return setting;
}

// While Qt's application object is built, Qt's messages are held back: a fatal one (no platform
// could start) ends the process with the program's own message instead of Qt's abort. A start
// that ends with no screen, or with Qt's VNC server unable to listen, ends it the same way.
struct Guard {
  int argc = 0;
  char** argv = nullptr;
  ZafMainRoutine withoutDisplay = nullptr;
  QtMessageHandler previous = nullptr;
  struct Held {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
  };
  std::vector<Held> held;
};
Guard* guard = nullptr;

[[noreturn]] void EndWithoutDisplay() {
  ZafSetDisplayFailure(PlatformNamed(guard->argc, guard->argv));
  const int code = ZafProcessEntry(guard->argc, guard->argv, guard->withoutDisplay);
  std::fflush(stdout);
  std::fflush(stderr);
  // Qt is half built: nothing of it may run any more.
  std::_Exit(code);
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) EndWithoutDisplay();
  guard->held.push_back({type, context.file, context.function, context.category, context.line, text});
}

// Whether a held message says the platform cannot be reached although it was built.
bool Unreachable(const Guard::Held& message) {
  return message.text.startsWith(QLatin1String("QVncServer could not connect"));
}

// Builds Qt's application object and the display; with `withoutDisplay`, a platform that cannot
// start ends the process with that routine's exit code (see Guard).
void StartQt(int argc, char** argv, ZafMainRoutine withoutDisplay) {
  if (display) return;
  if (!QApplication::instance()) {
    qtArguments.clear();
    for (int i = 0; i < argc; ++i) qtArguments.emplace_back(argv && argv[i] ? argv[i] : "");
    if (qtArguments.empty()) qtArguments.emplace_back("kalvio");
    qtArgv.clear();
    for (auto& a : qtArguments) qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    qtArgc = static_cast<int>(qtArguments.size());
    Guard starting;
    starting.argc = argc;
    starting.argv = argv;
    starting.withoutDisplay = withoutDisplay;
    if (withoutDisplay) {
      guard = &starting;
      starting.previous = qInstallMessageHandler(HoldWhileStarting);
    }
    ownApplication = new QApplication(qtArgc, qtArgv.data());
    if (withoutDisplay) {
      // A platform's server starts listening once the queued start-up calls run.
      QCoreApplication::sendPostedEvents();
      bool reachable = QGuiApplication::primaryScreen() != nullptr;
      for (const Guard::Held& message : starting.held) reachable = reachable && !Unreachable(message);
      if (!reachable) EndWithoutDisplay();
      qInstallMessageHandler(starting.previous);
      guard = nullptr;
      for (const Guard::Held& m : starting.held)
        starting.previous(m.type,
                          QMessageLogContext(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                             m.function.isNull() ? nullptr : m.function.constData(),
                                             m.category.isNull() ? nullptr : m.category.constData()),
                          m.text);
    }
    StopAtFirstWait();
  }
  // Qt adopts the environment's locale; numbers and character classes must not follow it.
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_CTYPE, "C");
  display = new zafqt::Display;
  zafDisplay = display;
}

}  // namespace

void ZafQtStart(int argc, char** argv) { StartQt(argc, argv, nullptr); }

void ZafQtStop() {
  if (!display) return;
  zafDisplay = nullptr;
  delete display;
  display = nullptr;
  delete ownApplication;
  ownApplication = nullptr;
}

bool ZafQtStarted() { return display != nullptr; }

bool ZafQtPlatformAvailable() { return !PlatformNamed(0, nullptr).empty(); }

int ZafQtProcessEntry(int argc, char** argv, ZafMainRoutine routine, ZafMainRoutine withoutDisplay) {
  if (withoutDisplay && PlatformNamed(argc, argv).empty()) {
    ZafSetDisplayFailure({});
    return ZafProcessEntry(argc, argv, withoutDisplay);
  }
  // A number Qt would cut or skip (a port past 65535, a size it cannot read) is refused before
  // Qt starts anything with another one.
  if (const std::string option = ZafUnusablePlatformOption(PlatformSetting(argc, argv));
      withoutDisplay && !option.empty()) {
    ZafSetDisplayFailure(PlatformNamed(argc, argv), option);
    return ZafProcessEntry(argc, argv, withoutDisplay);
  }
  StartQt(argc, argv, withoutDisplay);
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
