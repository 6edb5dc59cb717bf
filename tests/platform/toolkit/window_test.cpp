#include "platform/toolkit/window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window_manager.h"

namespace {

// A window that counts its destruction.
class CountedWindow : public ZafWindow {
 public:
  explicit CountedWindow(int* destroyed) : ZafWindow(0, 0, 20, 5), destroyed_(destroyed) {}
  ~CountedWindow() override { ++*destroyed_; }
  ZafEventType Event(const ZafEventStruct& event) override {
    if (event.type == S_INITIALIZE) ++initialized;
    return ZafWindow::Event(event);
  }
  int* destroyed_;
  int initialized = 0;
};

ZafWindow* SampleWindow() {
  auto* window = new ZafWindow(1, 2, 40, 10);
  window->SetStringID(L"VENTANA");
  window->Add(new ZafTitle(L"Titulo"));
  auto* group = new ZafGroup(1, 1, 30, 5);
  group->SetStringID(L"GRUPO");
  window->Add(group);
  auto* text = new ZafString(1, 1, 20, L"uno");
  text->SetStringID(L"TEXTO");
  group->Add(text);
  auto* button = new ZafButton(1, 3, 10, 1, L"Cancelar", 10101, L'C');
  button->SetStringID(L"CANCELAR");
  window->Add(button);
  return window;
}

TEST(WindowTest, ObjectsAreFoundByIdentifierAtAnyDepth) {
  std::unique_ptr<ZafWindow> window(SampleWindow());
  ZafWindowObject* text = window->GetObject(L"TEXTO");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->ClassName(), "ZafString");
  EXPECT_EQ(text->RootWindow(), window.get());
  EXPECT_EQ(text->Parent(), window->GetObject(L"GRUPO"));
  EXPECT_STREQ(window->GetObject(L"CANCELAR")->ClassName(), "ZafButton");
  EXPECT_EQ(window->GetObject(L"NADA"), nullptr);
  EXPECT_EQ(window->GetObject(L""), nullptr);
  EXPECT_EQ(window->GetObject(static_cast<const ZafIChar*>(nullptr)), nullptr);
  // The title is a support object, apart from the ordinary objects.
  EXPECT_EQ(window->Count(), 2);
  EXPECT_EQ(window->SupportCount(), 1);
  EXPECT_STREQ(window->Text(), L"Titulo");
  window->SetText(L"Otro");
  EXPECT_STREQ(window->SupportGet(0)->Text(), L"Otro");
  EXPECT_EQ(window->Get(2), nullptr);
}

TEST(WindowTest, AddingTwiceSubtractingAndDeletingKeepTheTreeSound) {
  std::unique_ptr<ZafWindow> window(SampleWindow());
  ZafWindowObject* button = window->GetObject(L"CANCELAR");
  window->Add(button);
  EXPECT_EQ(window->Count(), 2);
  std::unique_ptr<ZafWindowObject> taken(window->Subtract(button));
  EXPECT_EQ(taken->Parent(), nullptr);
  EXPECT_EQ(window->GetObject(L"CANCELAR"), nullptr);
  EXPECT_EQ(window->Subtract(button), nullptr);
  delete window->GetObject(L"TEXTO");  // a deleted object leaves its window
  EXPECT_EQ(window->GetObject(L"TEXTO"), nullptr);
  EXPECT_EQ(static_cast<ZafWindow*>(window->GetObject(L"GRUPO"))->Count(), 0);
}

// What a caller may pass but the tree cannot take is refused and leaves everything as it was: a
// window added into itself or below itself, a menu that belongs elsewhere, a window with a parent
// given to the window manager.
TEST(WindowTest, CallsThatWouldBreakTheTreeAreRefused) {
  std::unique_ptr<ZafWindow> window(SampleWindow());
  auto* group = static_cast<ZafWindow*>(window->GetObject(L"GRUPO"));
  EXPECT_EQ(window->Add(window.get()), nullptr);
  EXPECT_EQ(group->Add(window.get()), nullptr);  // its ancestor
  EXPECT_EQ(window->Parent(), nullptr);
  EXPECT_EQ(group->Parent(), window.get());
  EXPECT_EQ(window->Count(), 2);

  auto* first = new ZafPullDownItem(L"Uno");
  auto* second = new ZafPullDownItem(L"Dos");
  std::unique_ptr<ZafPullDownMenu> bar(new ZafPullDownMenu);
  bar->Add(first);
  bar->Add(second);
  auto* menu = new ZafPopUpMenu(0, 0);
  first->SetMenu(menu);
  auto* own = new ZafPopUpMenu(0, 0);
  second->SetMenu(own);
  second->SetMenu(menu);  // belongs to the first item: refused, the second keeps its own
  EXPECT_EQ(second->Menu(), own);
  EXPECT_EQ(first->Menu(), menu);
  EXPECT_EQ(menu->Parent(), first);

  zafWindowManager->Add(group);
  EXPECT_FALSE(group->InWindowManager());
  EXPECT_EQ(zafWindowManager->Count(), 0);
}

TEST(WindowTest, MenuItemsAndNotebookPagesAreWalked) {
  ZafWindow window(0, 0, 40, 10);
  auto* bar = new ZafPullDownMenu;
  auto* file = new ZafPullDownItem(L"Archivo");
  file->SetStringID(L"ARCHIVO");
  auto* menu = new ZafPopUpMenu(0, 0);
  auto* exit = new ZafPopUpItem(L"Salir", S_CLOSE);
  exit->SetStringID(L"SALIR");
  menu->Add(exit);
  file->SetMenu(menu);
  bar->Add(file);
  window.Add(bar);
  auto* notebook = new ZafNotebook(0, 1, 30, 8);
  notebook->Add(new ZafWindow(0, 0, 30, 7));
  window.Add(notebook);
  EXPECT_EQ(window.SupportCount(), 1);
  EXPECT_EQ(window.GetObject(L"SALIR"), exit);
  EXPECT_EQ(exit->RootWindow(), &window);
  notebook->SetTabText(0, L"General");
  notebook->SetTabHotKey(0, L'G', 0);
  EXPECT_STREQ(notebook->TabText(0), L"General");
  EXPECT_STREQ(notebook->TabText(5), L"");
  // Choosing the item sends its value to the window that holds the menu.
  zafEventManager->Clear();
  exit->Press();
  ZafEventStruct e;
  ASSERT_EQ(zafEventManager->Get(e, Q_NO_BLOCK), 0);
  EXPECT_EQ(e.type, S_CLOSE);
  EXPECT_EQ(e.windowObject, &window);
}

TEST(WindowTest, SplitterPanesComeFromAnywhereInTheWindow) {
  ZafWindow window(0, 0, 40, 10);
  auto* split = static_cast<ZafSplitter*>(window.Add(new ZafSplitter(0, 0, 40, 10)));
  auto* a = window.Add(new ZafGroup(0, 0, 10, 10));
  auto* b = window.Add(new ZafGroup(0, 0, 10, 10));
  auto* extra = split->Add(new ZafPrompt(0, 0, 5, L"x"));
  split->SetPanes(a, b);
  EXPECT_EQ(split->Pane(0), a);
  EXPECT_EQ(split->Pane(1), b);
  EXPECT_EQ(split->Get(2), extra);
  EXPECT_EQ(window.Count(), 1);
  split->SetPosition(250);
  EXPECT_EQ(split->Position(), 100);
}

TEST(WindowManagerTest, AddTwiceIsOneWindowAndCloseDestroysADestroyableWindow) {
  zafEventManager->Clear();
  int destroyed = 0;
  auto* first = new CountedWindow(&destroyed);
  ZafWindow second(0, 0, 10, 5);
  zafWindowManager->Add(first);
  zafWindowManager->Add(&second);
  zafWindowManager->Add(first);
  EXPECT_EQ(zafWindowManager->Count(), 2);
  EXPECT_EQ(first->initialized, 1);
  EXPECT_EQ(zafWindowManager->First(), &second);
  // Each shown window has a screen identifier of its own; a hidden one has none.
  EXPECT_NE(first->ScreenID(), 0);
  EXPECT_NE(second.ScreenID(), 0);
  EXPECT_NE(first->ScreenID(), second.ScreenID());
  second.SetOwner(&second);
  EXPECT_EQ(second.Owner(), nullptr);
  second.SetOwner(first);

  // An event without object goes to the front window; S_CLOSE of a window closes it.
  EXPECT_EQ(zafWindowManager->Event(ZafEventStruct(S_CLOSE, first)), S_CLOSE);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(second.Owner(), nullptr);
  EXPECT_EQ(zafWindowManager->Count(), 1);
  second.SetDestroyable(false);
  zafWindowManager->Event(ZafEventStruct(S_CLOSE));
  EXPECT_EQ(zafWindowManager->Count(), 0);
  EXPECT_EQ(zafWindowManager->First(), nullptr);
  EXPECT_EQ(second.ScreenID(), 0);
}

TEST(WindowManagerTest, EventLoopEndsWhenNoWindowIsLeftOrOnExit) {
  zafEventManager->Clear();
  ZafWindow window(0, 0, 10, 5);
  window.SetDestroyable(false);
  zafWindowManager->Add(&window);
  zafEventManager->Put(ZafEventStruct(10000));
  zafEventManager->Put(ZafEventStruct(S_CLOSE));
  zafEventManager->Put(ZafEventStruct(20000));
  EXPECT_EQ(zafWindowManager->Control(), S_UNKNOWN);
  EXPECT_EQ(zafWindowManager->Count(), 0);
  EXPECT_EQ(zafEventManager->Count(), 1u);  // the loop stopped at the close
  zafWindowManager->Add(&window);
  zafEventManager->Clear();
  zafEventManager->Put(ZafEventStruct(L_EXIT));
  EXPECT_EQ(zafWindowManager->Control(), L_EXIT);
  zafWindowManager->Subtract(&window);
}

TEST(ControlsTest, ButtonsProgressBarsAndFieldsKeepTheirRules) {
  zafEventManager->Clear();
  ZafWindow window(0, 0, 20, 5);
  auto* button = static_cast<ZafButton*>(window.Add(new ZafButton(1, 1, 10, 1, L"Cancelar", 10101, L'C')));
  EXPECT_EQ(button->HotKeyChar(), L'C');
  EXPECT_EQ(button->HotKeyIndex(), 0);
  window.SetDisabled(true);
  button->Press();  // a button in a disabled window sends nothing
  EXPECT_TRUE(zafEventManager->Empty());
  window.SetDisabled(false);
  button->Press();
  ZafEventStruct e;
  ASSERT_EQ(zafEventManager->Get(e, Q_NO_BLOCK), 0);
  EXPECT_EQ(e.type, 10101);
  EXPECT_EQ(e.windowObject, button);

  auto* check = static_cast<ZafButton*>(window.Add(new ZafButton(1, 2, 10, 1, L"Opcion", 0)));
  check->SetButtonKind(ZAF_CHECK_BOX);
  check->Press();
  EXPECT_TRUE(check->Selected());
  EXPECT_TRUE(zafEventManager->Empty());  // value 0 sends nothing

  ZafProgressBar bar(0, 0, 10, 1, ZafRangeData(0, 100, 0));
  bar.SetCurrent(150);
  EXPECT_EQ(bar.Current(), 100);
  bar.SetCurrent(-3);
  EXPECT_EQ(bar.Current(), 0);
  bar.SetCurrent(33);
  EXPECT_EQ(bar.Current(), 33);
  bar.SetCurrent(std::nan(""));
  EXPECT_EQ(bar.Current(), 33);

  ZafString limited(0, 0, 10, L"abcdef", 3);
  EXPECT_STREQ(limited.Text(), L"abc");
  limited.SetText(nullptr);
  EXPECT_STREQ(limited.Text(), L"");
}

// The status line shows the help of the object the pointer or the focus came to, wherever the
// object sits in the window; an object without help empties it, and leaving an object takes away
// only its own help.
TEST(StatusBarTest, TheHelpOfTheObjectUnderThePointerFillsItsWindowsStatusLine) {
  ZafWindow window(0, 0, 40, 10);
  auto* line = static_cast<ZafStatusBar*>(window.Add(new ZafStatusBar));
  EXPECT_TRUE(line->IsSupportObject());
  EXPECT_EQ(ZafStatusBarOf(window), line);
  auto* group = static_cast<ZafGroup*>(window.Add(new ZafGroup(1, 1, 30, 5)));
  auto* measure = static_cast<ZafButton*>(group->Add(new ZafButton(1, 1, 3, 1, L"")));
  measure->SetHelpObjectTip(L"Ver mediciones");
  auto* plain = static_cast<ZafString*>(window.Add(new ZafString(1, 7, 10, L"")));

  ZafShowHelpObjectTip(*measure);
  EXPECT_STREQ(line->Text(), L"Ver mediciones");
  ZafHideHelpObjectTip(*plain);
  EXPECT_STREQ(line->Text(), L"Ver mediciones");
  ZafHideHelpObjectTip(*measure);
  EXPECT_STREQ(line->Text(), L"");
  ZafShowHelpObjectTip(*measure);
  ZafShowHelpObjectTip(*plain);
  EXPECT_STREQ(line->Text(), L"");

  // A window without status line, or an object in none, shows its help nowhere.
  ZafWindow bare(0, 0, 10, 5);
  auto* lone = static_cast<ZafButton*>(bare.Add(new ZafButton(0, 0, 3, 1, L"")));
  lone->SetHelpObjectTip(L"Ayuda");
  EXPECT_EQ(ZafStatusBarOf(*lone), nullptr);
  ZafShowHelpObjectTip(*lone);
  ZafHideHelpObjectTip(*lone);
  ZafButton loose(0, 0, 3, 1, L"");
  ZafShowHelpObjectTip(loose);
}

// With the grid on the grid separates the cells, so the table's columns, buttons as well, draw no
// border of their own; without grid they keep it. Text fields justify their text.
TEST(TableTest, ColumnsLoseTheirBorderToTheGridAndFieldsJustifyTheirText) {
  for (const bool grid : {false, true}) {
    ZafTable table(0, 0, 40, 10);
    table.SetGrid(grid);
    auto* number = new ZafString(0, 0, 8, L"");
    auto* button = new ZafButton(8, 0, 3, 1, L"");
    table.AddColumn(number);
    table.AddColumn(button);
    EXPECT_EQ(number->Bordered(), !grid);
    EXPECT_EQ(button->Bordered(), !grid);
  }
  ZafString field(0, 0, 8, L"");
  EXPECT_TRUE(field.Bordered());
  EXPECT_EQ(field.HzJustify(), ZAF_HZ_LEFT);
  for (const auto& [asked, kept] :
       {std::pair{ZAF_HZ_RIGHT, ZAF_HZ_RIGHT}, std::pair{ZAF_HZ_CENTER, ZAF_HZ_CENTER},
        std::pair{ZAF_HZ_LEFT, ZAF_HZ_LEFT}, std::pair{7, ZAF_HZ_LEFT}, std::pair{-1, ZAF_HZ_LEFT}}) {
    field.SetHzJustify(asked);
    EXPECT_EQ(field.HzJustify(), kept) << asked;
  }
}

}  // namespace
