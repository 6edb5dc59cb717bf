#include "platform/toolkit/message_window.h"

#include <gtest/gtest.h>

#include "platform/toolkit/error_system.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/window_manager.h"

namespace {

std::vector<std::pair<ZafEventType, bool>> ButtonsOf(const ZafMessageWindow& box) {
  std::vector<std::pair<ZafEventType, bool>> out;
  for (int i = 0; i < box.Count(); ++i)
    if (auto* b = dynamic_cast<ZafButton*>(box.Get(i))) out.emplace_back(b->Value(), b->IsDefault());
  return out;
}

TEST(MessageWindowTest, ButtonFlagsGiveTheirButtonsAndAnswers) {
  ZafI18nSet("es", "ES");
  using V = std::vector<std::pair<ZafEventType, bool>>;
  ZafMessageWindow ok(L"Aviso", ZafIconKind::None, ZAF_MSG_OK, ZAF_MSG_OK, L"Texto");
  EXPECT_EQ(ButtonsOf(ok), (V{{ZAF_DIALOG_OK, true}}));
  EXPECT_STREQ(ok.FirstButton()->Text(), L"Aceptar");
  EXPECT_STREQ(ok.Text(), L"Aviso");
  ZafMessageWindow yesNo(L"Aviso", ZafIconKind::Information, ZAF_MSG_YES_NO, ZAF_MSG_NO, L"?");
  EXPECT_EQ(ButtonsOf(yesNo), (V{{ZAF_DIALOG_YES, false}, {ZAF_DIALOG_NO, true}}));
  EXPECT_NE(yesNo.GetObject(L"ICON"), nullptr);
  EXPECT_EQ(ok.GetObject(L"ICON"), nullptr);
  ZafMessageWindow three(L"Aviso", ZafIconKind::None, ZAF_MSG_YES_NO_CANCEL, 0, L"?");
  EXPECT_EQ(ButtonsOf(three),
            (V{{ZAF_DIALOG_YES, false}, {ZAF_DIALOG_NO, false}, {ZAF_DIALOG_CANCEL, false}}));
  ZafMessageWindow none(L"Aviso", ZafIconKind::None, 0, 0, L"?");
  EXPECT_EQ(ButtonsOf(none), (V{{ZAF_DIALOG_OK, false}}));
}

TEST(MessageWindowTest, MessageLinesSizeTheBoxAndAreNeverAFormat) {
  ZafMessageWindow box(L"Aviso", ZafIconKind::None, ZAF_MSG_OK, ZAF_MSG_OK,
                       L"primera linea\r\nsegunda linea mas larga %s %n\nfin");
  EXPECT_STREQ(box.Message(), L"primera linea\r\nsegunda linea mas larga %s %n\nfin");
  EXPECT_EQ(box.MessageObject()->Region().Height(), 3);
  EXPECT_EQ(box.MessageObject()->Region().Width(), 29);
  EXPECT_GE(box.Region().Width(), 33);
  EXPECT_GT(box.FirstButton()->Region().top, box.MessageObject()->Region().bottom);
}

TEST(MessageWindowTest, ModalRunAnswersOkOrCancelAndTheWindowIsGone) {
  zafEventManager->Clear();
  for (auto [event, answer] : {std::pair{ZafEventStruct(ZAF_DIALOG_OK), ZAF_DIALOG_OK},
                               std::pair{ZafEventStruct::Key(ZAF_KEY_ESCAPE), ZAF_DIALOG_CANCEL}}) {
    ZafMessageWindow box(L"Aviso", ZafIconKind::None, ZAF_MSG_OK, ZAF_MSG_OK, L"Texto");
    zafEventManager->Put(event);
    EXPECT_EQ(box.Control(), answer);
    EXPECT_EQ(zafWindowManager->Count(), 0);
  }
}

// A box that adds a button and a check box while it is initialised, as a derived box does.
class BoxWithMore : public ZafMessageWindow {
 public:
  BoxWithMore() : ZafMessageWindow(L"T", ZafIconKind::None, ZAF_MSG_OK, 0, L"uno\r\ndos") {}
  ZafEventType Event(const ZafEventStruct& event) override {
    if (event.type == S_INITIALIZE) {
      check = new ZafButton(0, 0, 10, 1, L"Opci\u00F3n");
      check->SetButtonKind(ZAF_CHECK_BOX);
      Add(check, MessageObject());
      SetUnderText(check);
      Add(new ZafButton(0, 0, 10, 1, L"Un texto bastante largo", -2499));
    }
    sizes += event.type == S_SIZE;
    return ZafMessageWindow::Event(event);
  }
  ZafButton* check = nullptr;
  int sizes = 0;
};

TEST(MessageWindowTest, ObjectsAddedBeforeShowingJoinTheLayout) {
  ZafI18nSet("es", "ES");
  BoxWithMore box;
  zafWindowManager->Add(&box);
  EXPECT_EQ(box.sizes, 1);
  // The check box follows the text in the window's order and stands on the line below it; both
  // buttons form the row, as wide as the widest text and 2 more.
  EXPECT_EQ(box.Get(1), box.check);
  EXPECT_EQ(box.check->Region().top, 3);
  ASSERT_EQ(box.RowButtonCount(), 2);
  EXPECT_EQ(box.RowButton(1)->Value(), -2499);
  EXPECT_EQ(box.RowButton(0)->Region().top, 5);
  EXPECT_EQ(box.RowButton(0)->Region().Width(), 25);
  EXPECT_EQ(box.RowButton(1)->Region().left, box.RowButton(0)->Region().right + 2);
  EXPECT_EQ(box.Region().Width(), 26 * 2 + 3);
  zafWindowManager->Subtract(&box);
  // The check box's state stays readable after the box leaves the screen.
  box.check->Press();
  EXPECT_TRUE(box.check->Selected());
}

TEST(ErrorSystemTest, ReportShowsAModalBoxWithTitleAndMessage) {
  zafEventManager->Clear();
  static std::wstring title, message;
  zafModalHook = [](ZafDialogWindow& dialog) {
    auto& box = dynamic_cast<ZafMessageWindow&>(dialog);
    title = box.Text();
    message = box.Message();
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK));
  };
  EXPECT_EQ(zafErrorSystem->ReportError(nullptr, L"Error", L"Falta %s"), ZAF_DIALOG_OK);
  zafModalHook = nullptr;
  EXPECT_EQ(title, L"Error");
  EXPECT_EQ(message, L"Falta %s");
}

}  // namespace
