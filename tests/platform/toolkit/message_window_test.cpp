#include "platform/toolkit/message_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/display.h"
#include "platform/toolkit/error_system.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/window_manager.h"
#include "tests/support/display_medido.h"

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

std::wstring Repeated(const std::wstring& piece, int times, const std::wstring& between = L"") {
  std::wstring text;
  for (int i = 0; i < times; ++i) text += (i ? between : L"") + piece;
  return text;
}

std::wstring NonBlank(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text)
    if (c != L' ' && c != L'\n' && c != L'\r') out += c;
  return out;
}

// A text, the screen (none: no display), the width in characters its lines keep to, and how many
// lines the box shows.
struct Wrapping {
  const char* name;
  std::wstring text;
  std::optional<ZafTextSize> screen;
  int columns;
  std::size_t lines;
};

void PrintTo(const Wrapping& w, std::ostream* out) { *out << w.name; }

class MessageWindowWrapTest : public ::testing::TestWithParam<Wrapping> {};

// Lines too wide for their room wrap at spaces, a word too wide alone (a path) breaks after a
// separator, and the box grows downwards; the text shown is the text given, every word of it in
// order, and the box lies inside the screen with its button below the text. On a 1024 x 768
// screen of cells 8 x 20 the text has 600 pixels (85 characters: two thirds of the screen less
// the margins and the icon); on 1920 x 1080 100 cells (114 characters); without a display 100
// characters.
TEST_P(MessageWindowWrapTest, LongLinesWrapInsideTheScreen) {
  const Wrapping& w = GetParam();
  std::optional<DisplayMedido> display;
  if (w.screen) display.emplace(20, *w.screen);
  zafDisplay = display ? &*display : nullptr;
  ZafMessageWindow box(L"Aviso", ZafIconKind::Error, ZAF_MSG_OK, ZAF_MSG_OK, w.text.c_str());
  zafDisplay = nullptr;
  EXPECT_STREQ(box.Message(), w.text.c_str());
  const std::vector<std::wstring>& lines = box.ShownLines();
  EXPECT_EQ(lines.size(), w.lines);
  std::wstring shown;
  int longest = 0;
  for (const std::wstring& line : lines) {
    EXPECT_LE(static_cast<int>(line.size()), w.columns) << std::string(line.begin(), line.end());
    shown += (shown.empty() ? L"" : L"\n") + line;
    longest = std::max(longest, static_cast<int>(line.size()));
  }
  EXPECT_EQ(shown, box.MessageObject()->Text());
  EXPECT_EQ(NonBlank(shown), NonBlank(w.text));
  // The text's object holds its longest line: 7 pixels a character in cells of 8, or a cell each.
  EXPECT_EQ(box.MessageObject()->Region().Height(), static_cast<int>(w.lines));
  EXPECT_GE(box.MessageObject()->Region().Width() * (w.screen ? 8 : 1), longest * (w.screen ? 7 : 1));
  if (w.screen) {
    EXPECT_LE(box.Region().Width() * 8, w.screen->width);
    EXPECT_LE(box.Region().Height() * 20, w.screen->height);
  }
  EXPECT_GT(box.FirstButton()->Region().top, box.MessageObject()->Region().bottom);
  EXPECT_LT(box.FirstButton()->Region().bottom, box.Region().Height());
}

const std::wstring kWords = Repeated(L"palabra", 30, L" ");  // 239 characters
const std::wstring kPath = L"/" + Repeated(L"carpeta_larga/", 20) + L"fiebdc.err";
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageWindowWrapTest,
    ::testing::Values(Wrapping{"short_lines_as_they_are", L"uno\r\ndos dos", ZafTextSize{1024, 768}, 7, 2},
                      Wrapping{"words_at_1024", kWords, ZafTextSize{1024, 768}, 85, 3},
                      Wrapping{"words_at_1920", kWords, ZafTextSize{1920, 1080}, 114, 3},
                      Wrapping{"words_headless", kWords, std::nullopt, 100, 3},
                      Wrapping{"path_at_1024", L"Falta:\n" + kPath, ZafTextSize{1024, 768}, 85, 5},
                      Wrapping{"path_headless", L"Falta: " + kPath, std::nullopt, 100, 4}),
    [](const ::testing::TestParamInfo<Wrapping>& info) { return std::string(info.param.name); });

// A path breaks after its last separator that fits the line.
TEST(MessageWindowTest, APathBreaksAfterASeparator) {
  ZafMessageWindow box(L"Aviso", ZafIconKind::None, ZAF_MSG_OK, ZAF_MSG_OK, kPath.c_str());
  const std::vector<std::wstring>& lines = box.ShownLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], L"/" + Repeated(L"carpeta_larga/", 7));
  EXPECT_EQ(lines[1], Repeated(L"carpeta_larga/", 7));
  EXPECT_EQ(lines[2], Repeated(L"carpeta_larga/", 6) + L"fiebdc.err");
}

// A text taller than the screen, even as wide as the screen: the box keeps its button on the
// screen; the lines that do not fit are left out and the last one shown ends in "...".
TEST(MessageWindowTest, ATextTallerThanTheScreenKeepsItsButtonsOnIt) {
  DisplayMedido display(20, {1024, 768});
  zafDisplay = &display;
  const std::wstring text = Repeated(L"linea", 200, L"\n");
  ZafMessageWindow box(L"Aviso", ZafIconKind::None, ZAF_MSG_YES_NO, ZAF_MSG_YES, text.c_str());
  zafDisplay = nullptr;
  // 768 pixels less two rows of frame and the box's four other rows: 32 rows of 20.
  const std::vector<std::wstring>& lines = box.ShownLines();
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[30], L"linea");
  EXPECT_EQ(lines[31], L"linea\u2026");
  EXPECT_LE((box.Region().Height() + 2) * 20, 768);
  for (int i = 0; i < box.RowButtonCount(); ++i) {
    EXPECT_GT(box.RowButton(i)->Region().top, box.MessageObject()->Region().bottom);
    EXPECT_LT(box.RowButton(i)->Region().bottom, box.Region().Height());
  }
  EXPECT_STREQ(box.Message(), text.c_str());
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
