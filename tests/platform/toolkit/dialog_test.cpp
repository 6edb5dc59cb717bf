/*
 * Tests the modal run of ZafDialogWindow against the global event queue and window manager.
 * Control() shows the dialog, takes queued events until one answers it, then leaves the window
 * manager and returns that answer. zafModalHook runs once the dialog is shown, so a test can queue
 * its answer there. The fixture empties the queue around each test and clears the hook. The file
 * chooser tests cover the headless path: ZafChooseFile cancels unless zafFileChooserHook answers,
 * and it reports Accept and Close notices to the request's callback.
 */
#include "platform/toolkit/dialog.h"

#include <gtest/gtest.h>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/window_manager.h"

namespace {

class DialogTest : public ::testing::Test {
 protected:
  // Events left queued by an earlier test would otherwise answer this test's first run.
  void SetUp() override { zafEventManager->Clear(); }
  void TearDown() override {
    zafEventManager->Clear();
    // The hook is global, so a hook left set would answer every later dialog.
    zafModalHook = nullptr;
  }
};

// A dialog built in code as the reader's progress window is: cell positions and sizes.
std::unique_ptr<ZafDialogWindow> ProgressDialog() {
  auto dialog = std::make_unique<ZafDialogWindow>(34, 10, 54, 7);
  dialog->Add(new ZafTitle(L"Comprobando fichero FIEBDC"));
  dialog->Add(new ZafString(11, 1, 30, L""));
  dialog->Add(new ZafProgressBar(5, 2, 43, 1, ZafRangeData(0, 100, 0, 1, 1)));
  dialog->Add(new ZafButton(22, 4, 11, 1, L"Cancelar", ZAF_DIALOG_CANCEL, L'C', 0));
  return dialog;
}

TEST_F(DialogTest, ModalRunAnswersTheQueuedAnswerAndLeavesTheWindowManager) {
  // Escape and S_CLOSE both answer cancel, and a negative custom type such as -2499 answers with
  // itself.
  struct Case {
    ZafEventStruct event;
    ZafEventType answer;
  } cases[] = {
      {ZafEventStruct(ZAF_DIALOG_OK), ZAF_DIALOG_OK},
      {ZafEventStruct::Key(ZAF_KEY_ESCAPE), ZAF_DIALOG_CANCEL},
      {ZafEventStruct(S_CLOSE), ZAF_DIALOG_CANCEL},
      {ZafEventStruct(-2499), -2499},
  };
  for (const auto& c : cases) {
    auto dialog = ProgressDialog();
    zafEventManager->Put(ZafEventStruct(10000));  // not an answer: handled and passed by
    zafEventManager->Put(c.event);
    // This event is queued after the answer; the count of 1 at the end shows the run stops taking
    // events once answered.
    zafEventManager->Put(ZafEventStruct(12345));
    EXPECT_EQ(dialog->Control(), c.answer) << c.event.type;
    EXPECT_FALSE(dialog->InWindowManager());
    EXPECT_FALSE(dialog->Modal());
    EXPECT_EQ(zafEventManager->Count(), 1u);  // events after the answer stay queued
    // Drops the leftover event so it cannot reach the next case's dialog.
    zafEventManager->Clear();
  }
}

TEST_F(DialogTest, ButtonPressAnswersAndAnEmptyQueueCannotHang) {
  auto dialog = ProgressDialog();
  // Press queues the cancel button's answer, which the first run then takes as its answer.
  static_cast<ZafButton*>(dialog->Get(2))->Press();
  EXPECT_EQ(dialog->Control(), ZAF_DIALOG_CANCEL);
  // Nothing queued and no display: the run gives up as cancelled instead of waiting forever.
  EXPECT_EQ(dialog->Control(), ZAF_DIALOG_CANCEL);
  // Neither run leaves the dialog in the window manager.
  EXPECT_EQ(zafWindowManager->Count(), 0);
}

TEST_F(DialogTest, EventsOfOtherWindowsGoToThemDuringAModalRun) {
  // The window is never deleted here: the S_CLOSE queued for it destroys it during the run.
  auto* other = new ZafWindow(0, 0, 10, 5);
  auto* otherButton = other->Add(new ZafButton(0, 0, 5, 1, L"OK", ZAF_DIALOG_OK));
  zafWindowManager->Add(other);
  auto dialog = ProgressDialog();
  // The event is addressed to the other window's button, so the run hands it on instead of taking
  // ZAF_DIALOG_OK as its own answer.
  zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, otherButton));  // not this dialog's answer
  zafEventManager->Put(ZafEventStruct(S_CLOSE, other));              // closes and destroys it
  zafEventManager->Put(ZafEventStruct::Key(ZAF_KEY_ESCAPE));
  EXPECT_EQ(dialog->Control(), ZAF_DIALOG_CANCEL);
  EXPECT_EQ(zafWindowManager->Count(), 0);
}

// A run started while the dialog is already running answers at once; the running one goes on.
TEST_F(DialogTest, ANestedRunOfTheSameDialogAnswersAtOnce) {
  // The hooks capture nothing, so they pass their results out through statics, which are reset
  // before each use.
  static ZafEventType nested;
  nested = 0;
  // Calling Control() from the hook is the nested run; it answers cancel at once, and the OK
  // queued afterwards then answers the outer run.
  zafModalHook = [](ZafDialogWindow& dialog) {
    nested = dialog.Control();
    EXPECT_TRUE(dialog.Modal());
    EXPECT_TRUE(dialog.InWindowManager());
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK));
  };
  auto dialog = ProgressDialog();
  EXPECT_EQ(dialog->Control(), ZAF_DIALOG_OK);
  EXPECT_EQ(nested, ZAF_DIALOG_CANCEL);
  EXPECT_FALSE(dialog->Modal());
}

TEST_F(DialogTest, ModalHookSeesTheShownDialogAndAnswersIt) {
  static ZafDialogWindow* seen;
  seen = nullptr;
  zafModalHook = [](ZafDialogWindow& dialog) {
    seen = &dialog;
    EXPECT_TRUE(dialog.InWindowManager());
    // The shown dialog is the window manager's first window.
    EXPECT_EQ(zafWindowManager->First(), &dialog);
    zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK));
  };
  auto dialog = ProgressDialog();
  EXPECT_EQ(dialog->Control(), ZAF_DIALOG_OK);
  EXPECT_EQ(seen, dialog.get());
}

}  // namespace

#include "platform/toolkit/file_chooser.h"

namespace {

TEST(FileChooserTest, HeadlessRequestsAreCancelledUnlessAHookAnswers) {
  ZafFileRequest request;
  request.title = L"Seleccionar";
  // With no hook and no display the request is cancelled.
  EXPECT_EQ(ZafChooseFile(request).answer, ZAF_DIALOG_CANCEL);
  zafFileChooserHook = [](const ZafFileRequest& r) {
    ZafFileAnswer a;
    a.answer = ZAF_DIALOG_OK;
    // The answered path is built from the request's title, so "Seleccionar" gives
    // "Seleccionar.bc3".
    a.paths = {r.title + L".bc3"};
    return a;
  };
  const ZafFileAnswer answer = ZafChooseFile(request);
  zafFileChooserHook = nullptr;
  EXPECT_EQ(answer.answer, ZAF_DIALOG_OK);
  EXPECT_EQ(answer.paths, std::vector<std::wstring>{L"Seleccionar.bc3"});
  ZafShowWaitPointer(true);  // nothing to show without a display
  ZafShowWaitPointer(false);
}

TEST(FileChooserTest, RefusedAnswersKeepTheChooserOpenAndClosingIsToldOnce) {
  static std::vector<std::wstring> told;
  static int asked;
  told.clear();
  asked = 0;
  ZafFileRequest request;
  request.folder = L"/obras";
  request.callback = [](const ZafFileNotice& notice) {
    if (notice.kind == ZafFileNoticeKind::Close) {
      told.push_back(L"close " + std::to_wstring(notice.paths.size()));
      return true;
    }
    EXPECT_EQ(notice.kind, ZafFileNoticeKind::Accept);
    told.push_back(L"accept " + notice.paths.at(0));
    // Returning false refuses the path, and ZafChooseFile asks the hook again, which is why asked
    // ends at 2.
    return notice.paths.at(0) != L"/obras/no.bc3";
  };
  zafFileChooserHook = [](const ZafFileRequest&) {
    ZafFileAnswer a;
    a.answer = ZAF_DIALOG_OK;
    // The first ask gives the refused path and every later ask gives the accepted one.
    a.paths = {++asked == 1 ? L"/obras/no.bc3" : L"/obras/si.bc3"};
    a.filter = 1;
    return a;
  };
  const ZafFileAnswer answer = ZafChooseFile(request);
  EXPECT_EQ(answer.paths, std::vector<std::wstring>{L"/obras/si.bc3"});
  EXPECT_EQ(answer.filter, 1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(told, (std::vector<std::wstring>{L"accept /obras/no.bc3", L"accept /obras/si.bc3", L"close 1"}));

  // A cancel is not checked; closing is still told.
  told.clear();
  // A default ZafFileAnswer reads as cancel with no paths, so the Close notice reports 0 paths.
  zafFileChooserHook = [](const ZafFileRequest&) { return ZafFileAnswer{}; };
  EXPECT_EQ(ZafChooseFile(request).answer, ZAF_DIALOG_CANCEL);
  EXPECT_EQ(told, std::vector<std::wstring>{L"close 0"});
  zafFileChooserHook = nullptr;
}

}  // namespace
