#include "platform/toolkit/combo_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <memory>
#include <string>

#include "platform/toolkit/builder/resource_source.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/qt/backend.h"
#include "platform/toolkit/qt/qt_display.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/window_manager.h"

namespace {

const char* const kVentana = R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <window class="ZafDialogWindow" id="D" left="1" top="1" width="40" height="6">
    <object class="ZafComboBox" id="LISTA" left="1" top="1" width="20" height="1" value="10002" viewonly="1">
      <object class="ZafButton" id="UNO" number="1" text="Uno"/>
      <object class="ZafButton" id="DOS" number="2" text="Dos" selected="1"/>
      <object class="ZafButton" id="TRES" number="3" text="Tres" selected="1"/>
    </object>
  </window>
</resources>
)";

std::unique_ptr<ZafWindow> Cargar(ZafMemoryResourceFile& file) {
  std::string error;
  auto source = ZafReadResourceSource(kVentana, error);
  EXPECT_NE(source, nullptr) << error;
  EXPECT_TRUE(source && ZafStoreResourceSource(*source, file, error)) << error;
  ZafObjectPersistence persist(file);
  return std::unique_ptr<ZafWindow>(persist.LoadWindow(L"D"));
}

std::vector<ZafEventStruct> Vaciar() {
  std::vector<ZafEventStruct> events;
  ZafEventStruct e;
  while (zafEventManager->Get(e, Q_NO_BLOCK) == 0) events.push_back(e);
  return events;
}

// Items, one current item, the text shown, the value sent, and what a combo that cannot be used
// refuses; read from the resource file and written back.
TEST(ComboBoxTest, ItemsCurrentTextAndChoice) {
  zafEventManager->Clear();
  ZafMemoryResourceFile file;
  auto window = Cargar(file);
  ASSERT_NE(window, nullptr);
  auto* combo = dynamic_cast<ZafComboBox*>(window->GetObject(L"LISTA"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->ItemCount(), 3);
  EXPECT_TRUE(combo->ViewOnly());
  // Of two selected items in the resource, the first stays current.
  ASSERT_NE(combo->Current(), nullptr);
  EXPECT_STREQ(combo->Current()->StringID(), L"DOS");
  EXPECT_FALSE(combo->ItemNamed(L"TRES")->Selected());
  EXPECT_STREQ(combo->Text(), L"Dos");
  EXPECT_EQ(window->GetObject(L"TRES"), combo->ItemNamed(L"TRES"));

  combo->Choose(combo->ItemNamed(L"TRES"));
  EXPECT_EQ(combo->Current()->NumberID(), 3);
  EXPECT_EQ(combo->CurrentIndex(), 2);
  EXPECT_STREQ(combo->Text(), L"Tres");
  auto events = Vaciar();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, 10002);
  EXPECT_EQ(events[0].windowObject, combo);

  // Refused: an object of another window, a disabled combo, one inside a non-current group.
  ZafButton stranger(0, 0, 1, 1, L"X");
  EXPECT_FALSE(combo->SetCurrent(&stranger));
  combo->Choose(&stranger);
  combo->SetDisabled(true);
  combo->Choose(combo->ItemNamed(L"UNO"));
  combo->SetDisabled(false);
  window->SetNoncurrent(true);
  combo->Choose(combo->ItemNamed(L"UNO"));
  window->SetNoncurrent(false);
  EXPECT_STREQ(combo->Current()->StringID(), L"TRES");
  EXPECT_TRUE(Vaciar().empty());

  // None current; the text of an item typed in the edit field makes it current when left.
  combo->SetCurrent(nullptr);
  EXPECT_EQ(combo->Current(), nullptr);
  EXPECT_EQ(combo->CurrentIndex(), -1);
  combo->SetText(L"Uno");
  EXPECT_EQ(combo->Event(ZafEventStruct(S_NON_CURRENT, combo)), S_NON_CURRENT);
  EXPECT_STREQ(combo->Current()->StringID(), L"UNO");
  combo->SetText(L"Ninguno");
  combo->Event(ZafEventStruct(S_NON_CURRENT, combo));
  EXPECT_STREQ(combo->Current()->StringID(), L"UNO");

  // Written back and read again, the settings and the current item are kept.
  combo->SetCurrent(combo->ItemNamed(L"TRES"));
  ZafObjectPersistence persist(file);
  ASSERT_TRUE(persist.StoreWindow(*window));
  std::unique_ptr<ZafWindow> again(persist.LoadWindow(L"D"));
  auto* copy = dynamic_cast<ZafComboBox*>(again->GetObject(L"LISTA"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Value(), 10002);
  EXPECT_TRUE(copy->ViewOnly());
  EXPECT_STREQ(copy->Current()->StringID(), L"TRES");
}

// The palette hook also decides combo boxes; the combo hook then changes the current text's
// colours.
const ZafPaletteStruct& Verde(const ZafPaletteStruct& palette, int kind, ZafWindowObject&) {
  static ZafPaletteStruct answer;
  answer = palette;
  if (kind == ZAF_PM_TEXT) answer.colorForeground = 2;
  if (kind == ZAF_PM_BACKGROUND) answer.colorBackground = ZAF_CLR_PLATFORM;
  return answer;
}

void FondoDelNumero(const ZafComboBox& combo, ZafComboTextColors& colors) {
  if (combo.Current()) colors.background = static_cast<ZafLogicalColor>(combo.Current()->NumberID());
}

TEST(ComboBoxTest, CurrentTextColoursPassThroughBothHooks) {
  ZafComboBox combo(0, 0, 10, 1);
  auto* item = new ZafButton(0, 0, 10, 1, L"Azul");
  item->SetNumberID(9);
  combo.Add(item);
  combo.SetTextColor(5);
  ZafComboTextColors colors = ZafComboCurrentTextColors(combo);
  EXPECT_EQ(colors.text, 5);
  EXPECT_EQ(colors.background, ZAF_CLR_DEFAULT);

  zafPaletteHook = &Verde;
  zafComboTextHook = &FondoDelNumero;
  colors = ZafComboCurrentTextColors(combo);
  EXPECT_EQ(colors.text, 2);
  EXPECT_EQ(colors.background, ZAF_CLR_PLATFORM);
  combo.SetCurrent(item);
  colors = ZafComboCurrentTextColors(combo);
  EXPECT_EQ(colors.background, 9);
  zafPaletteHook = nullptr;
  zafComboTextHook = nullptr;
}

// On the Qt display the combo is a QComboBox with the items as entries; choosing an entry
// through Qt chooses the item, and items added or removed later follow.
TEST(ComboBoxQtTest, EntriesFollowTheModelAndAChoiceReachesIt) {
  ZafQtStart(0, nullptr);
  zafEventManager->Clear();
  {
    ZafMemoryResourceFile file;
    auto window = Cargar(file);
    ASSERT_NE(window, nullptr);
    auto* combo = dynamic_cast<ZafComboBox*>(window->GetObject(L"LISTA"));
    zafWindowManager->Add(window.get());
    auto* box = qobject_cast<QComboBox*>(zafqt::Current()->WidgetOf(combo));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditable());
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), QString("Tres"));
    EXPECT_EQ(box->currentIndex(), 1);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_STREQ(combo->Current()->StringID(), L"TRES");
    auto events = Vaciar();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, 10002);

    combo->Add(new ZafButton(0, 0, 10, 1, L"Cuatro"));
    EXPECT_EQ(box->count(), 4);
    combo->SetCurrent(combo->Item(0));
    EXPECT_EQ(box->currentIndex(), 0);
    delete combo->Subtract(combo->Item(3));
    QApplication::processEvents();
    EXPECT_EQ(box->count(), 3);
    zafWindowManager->Subtract(window.get());
  }
  zafEventManager->Clear();
  ZafQtStop();
}

}  // namespace
