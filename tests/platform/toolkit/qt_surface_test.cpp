// On a platform that composes the windows itself (Qt's VNC server), a menu that Qt closed and the
// program keeps reaches the screen when it opens again.
#include "platform/toolkit/qt/qt_surface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/toolkit/menus.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"
#include "tests/support/pantalla_compuesta.h"

namespace {

class ComposedScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* before = std::getenv("QT_QPA_PLATFORM")) previous_ = before;
    // Port 0: the server listens where the system finds a free port.
    setenv("QT_QPA_PLATFORM", "vnc:port=0:size=800x600", 1);
    ZafQtStart(0, nullptr);
    ASSERT_EQ(QGuiApplication::platformName(), "vnc");
  }
  void TearDown() override {
    while (zafWindowManager->First()) zafWindowManager->Subtract(zafWindowManager->First());
    zafEventManager->Clear();
    ZafQtStop();
    if (previous_)
      setenv("QT_QPA_PLATFORM", previous_->c_str(), 1);
    else
      unsetenv("QT_QPA_PLATFORM");
  }
  std::optional<std::string> previous_;  // the platform the tests started with
};

// A menu of the bar and its sub-menu, both open, closed by a press outside them (Qt closes every
// open popup then), opened again: the screen shows both, each time.
TEST_F(ComposedScreenTest, MenusClosedByAPressOutsideReachTheScreenWhenTheyOpenAgain) {
  ZafWindow window(0, 0, 60, 12);
  window.SetDestroyable(false);
  auto* bar = new ZafPullDownMenu;
  auto* file = new ZafPullDownItem(L"Archivo");
  auto* menu = new ZafPopUpMenu(0, 0);
  auto* recent = new ZafPopUpItem(L"Recientes");
  auto* sub = new ZafPopUpMenu(0, 0);
  sub->Add(new ZafPopUpItem(L"obra.bc3", 10001));
  sub->Add(new ZafPopUpItem(L"banco.bc3", 10002));
  recent->SetMenu(sub);
  menu->Add(new ZafPopUpItem(L"Seleccionar", 10000));
  menu->Add(recent);
  menu->Add(new ZafPopUpItem(L"Salir", S_CLOSE));
  file->SetMenu(menu);
  bar->Add(file);
  window.Add(bar);
  zafWindowManager->Add(&window);
  auto* menuBar = qobject_cast<QMenuBar*>(zafqt::Current()->WidgetOf(bar));
  ASSERT_NE(menuBar, nullptr);
  QWidget* top = menuBar->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  QMenu* shown = menuBar->actions()[0]->menu();
  ASSERT_NE(shown, nullptr);
  QMenu* subShown = shown->actions()[1]->menu();
  ASSERT_NE(subShown, nullptr);
  for (int time = 0; time < 3; ++time) {
    SCOPED_TRACE(time);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      menuBar->mapTo(top, menuBar->actionGeometry(menuBar->actions()[0]).center()));
    // Each menu is checked before the next one covers part of it.
    for (QMenu* open : {shown, subShown}) {
      if (open == subShown)
        QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {},
                          shown->actionGeometry(shown->actions()[1]).center());
      ASSERT_TRUE(QTest::qWaitForWindowExposed(open));
      const bool onScreen = QTest::qWaitFor([open] { return PixelesDistintos(open) == 0; });
      EXPECT_TRUE(onScreen) << PixelesDistintos(open) << " pixels unlike the screen";
    }
    // A press on the window, below the menus, closes both.
    const QPoint outside(top->width() - 10, top->height() - 10);
    QTest::mouseClick(subShown->windowHandle(), Qt::LeftButton, {},
                      subShown->mapFromGlobal(top->mapToGlobal(outside)));
    QApplication::processEvents();
    ASSERT_FALSE(shown->isVisible());
    ASSERT_FALSE(subShown->isVisible());
  }
}

}  // namespace
