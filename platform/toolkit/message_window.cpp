// The message box and its layout in cell units.
#include "platform/toolkit/message_window.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/display.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/text_wrap.h"

namespace {

// A line of the text is no wider than this many average characters, however wide the screen.
constexpr int kReadableCells = 100;
// The cells of the screen left for the frame a desktop draws round a box: its sides, and its title
// bar and bottom edge.
constexpr int kFrameCells = 1;
constexpr int kFrameRows = 2;
// The narrowest line a text wraps to, in cells, however small the screen.
constexpr int kLeastCells = 10;

// The text's measure: pixels of the display's font, or one a character without a display.
bool InPixels() { return zafDisplay && zafDisplay->CellWidth() > 0 && zafDisplay->CellHeight() > 0; }

int LineWidth(const std::wstring& line) {
  return InPixels() ? zafDisplay->TextSize(line.c_str()).width : static_cast<int>(line.size());
}

// The cells a line of text takes: its width in the display's font (one cell a character without
// a display), rounded up, so no line is cut at the box's edge.
int TextCells(const std::wstring& line) {
  const int characters = static_cast<int>(line.size());
  if (!InPixels()) return characters;
  return std::max(characters > 0 ? 1 : 0,
                  (LineWidth(line) + zafDisplay->CellWidth() - 1) / zafDisplay->CellWidth());
}

struct StandardButton {
  int flag;
  ZafEventType answer;
};
constexpr StandardButton kButtons[] = {{ZAF_MSG_OK, ZAF_DIALOG_OK},
                                       {ZAF_MSG_YES, ZAF_DIALOG_YES},
                                       {ZAF_MSG_NO, ZAF_DIALOG_NO},
                                       {ZAF_MSG_CANCEL, ZAF_DIALOG_CANCEL}};

}  // namespace

ZafMessageTextRoom ZafMessageTextSpace(int beside, int below) {
  ZafMessageTextRoom room{kReadableCells, kReadableCells, 0};
  if (!InPixels()) return room;
  const int cellWidth = zafDisplay->CellWidth(), cellHeight = zafDisplay->CellHeight();
  room.usual = room.widest = kReadableCells * cellWidth;
  const ZafTextSize screen = zafDisplay->ScreenSize();
  const int least = kLeastCells * cellWidth;
  if (screen.width > 0) {
    // Whole cells, so that a text rounded up to cells keeps inside.
    const auto cells = [cellWidth](int pixels) { return pixels / cellWidth * cellWidth; };
    room.widest = std::max(least, cells(screen.width - kFrameCells * cellWidth - beside));
    room.usual = std::min(room.usual, std::max(least, cells(screen.width * 2 / 3 - beside)));
  }
  if (screen.height > 0) room.height = std::max(cellHeight, screen.height - kFrameRows * cellHeight - below);
  return room;
}

const ZafIChar* ZafStandardButtonText(int button) {
  const std::string language = zafLanguage ? zafLanguage->Code() : "es";
  const bool en = language == "en", pt = language == "pt";
  switch (button) {
    case ZAF_MSG_OK:
      return en || pt ? L"OK" : L"Aceptar";
    case ZAF_MSG_YES:
      return en ? L"Yes" : pt ? L"Sim" : L"S\u00ED";
    case ZAF_MSG_NO:
      return pt ? L"N\u00E3o" : L"No";
    case ZAF_MSG_CANCEL:
      return en ? L"Cancel" : L"Cancelar";
    default:
      return L"";
  }
}

ZafMessageWindow::ZafMessageWindow(const ZafIChar* title, ZafIconKind icon, int buttons, int defaultButton,
                                   const ZafIChar* message, ZafWindow* owner)
    : ZafDialogWindow(0, 0, 1, 1),
      icon_(icon),
      buttons_(buttons & (ZAF_MSG_OK | ZAF_MSG_YES_NO_CANCEL)),
      defaultButton_(defaultButton) {
  if (!buttons_) buttons_ = ZAF_MSG_OK;
  SetCentered(true);
  SetOwner(owner);
  Add(new ZafTitle(title));

  if (icon_ != ZafIconKind::None) {
    iconObject_ = new ZafIcon(2, 1, icon_);
    iconObject_->SetStringID(L"ICON");
    Add(iconObject_);
  }
  text_ = message ? message : L"";
  message_ = new ZafPrompt(0, 1, 1, text_.c_str());
  message_->SetStringID(L"MESSAGE");
  Add(message_);

  for (const auto& b : kButtons) {
    if (!(buttons_ & b.flag)) continue;
    auto* button = new ZafButton(0, 0, 10, 1, ZafStandardButtonText(b.flag), b.answer);
    button->SetNumberID(static_cast<ZafNumberID>(b.flag));
    if (b.flag == defaultButton_) button->SetDefault(true);
    Add(button);
    if (!firstButton_) firstButton_ = button;
  }
  Layout();
}

const ZafIChar* ZafMessageWindow::Message() const { return text_.c_str(); }

void ZafMessageWindow::SetMessage(const ZafIChar* message) {
  text_ = message ? message : L"";
  Layout();
}

const std::vector<std::wstring>& ZafMessageWindow::WrapMessage(const ZafMessageTextRoom& room,
                                                               int lineHeight) {
  const int maxLines = room.height > 0 && lineHeight > 0 ? std::max(1, room.height / lineHeight) : 0;
  ZafWrappedText wrapped = ZafWrapText(text_, room.usual, LineWidth, maxLines);
  // Too tall for the screen at the usual width: as wide as the screen lets it before any is left out.
  if (wrapped.cut && room.widest > room.usual) wrapped = ZafWrapText(text_, room.widest, LineWidth, maxLines);
  lines_ = std::move(wrapped.lines);
  std::wstring shown;
  for (std::size_t i = 0; i < lines_.size(); ++i) shown += (i ? L"\n" : L"") + lines_[i];
  if (shown != message_->Text()) message_->SetText(shown.c_str());
  return lines_;
}

int ZafMessageWindow::RowButtonCount() const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) {
    const auto* button = dynamic_cast<const ZafButton*>(Get(i));
    if (button && button->ButtonKind() != ZAF_CHECK_BOX) ++count;
  }
  return count;
}

ZafButton* ZafMessageWindow::RowButton(int index) const {
  for (int i = 0; i < Count(); ++i) {
    auto* button = dynamic_cast<ZafButton*>(Get(i));
    if (button && button->ButtonKind() != ZAF_CHECK_BOX && index-- == 0) return button;
  }
  return nullptr;
}

ZafEventType ZafMessageWindow::Event(const ZafEventStruct& event) {
  if (ZafLogicalEvent(event) == S_SIZE && (!event.windowObject || event.windowObject == this)) {
    Layout();
    return S_SIZE;
  }
  return ZafDialogWindow::Event(event);
}

void ZafMessageWindow::Layout() {
  const int iconWidth = iconObject_ ? 6 : 0;
  const int iconHeight = iconObject_ ? 2 : 0;
  // The text keeps to the screen: two cells of margin on each side and the icon beside it; the row
  // above it, the object under it, the button row with a free row above and below it.
  const int cellWidth = InPixels() ? zafDisplay->CellWidth() : 1;
  const int cellHeight = InPixels() ? zafDisplay->CellHeight() : 1;
  const std::vector<std::wstring>& lines = WrapMessage(
      ZafMessageTextSpace((4 + iconWidth) * cellWidth, (4 + (underText_ ? 1 : 0)) * cellHeight), cellHeight);
  int textWidth = 1;
  for (const auto& line : lines) textWidth = std::max(textWidth, TextCells(line));
  const int textHeight = static_cast<int>(lines.size()) + (underText_ ? 1 : 0);

  const int count = RowButtonCount();
  int buttonWidth = 10;
  for (int i = 0; i < count; ++i)
    buttonWidth = std::max(buttonWidth, static_cast<int>(std::wcslen(RowButton(i)->Text())) + 2);
  const int width = std::max(textWidth + 4 + iconWidth, (buttonWidth + 1) * count + 3);
  const int buttonLine = std::max(textHeight, iconHeight) + 2;
  SetRegion({0, 0, width - 1, buttonLine + 1, ZafCoordinate::Cell});

  if (iconObject_) iconObject_->SetRegion({2, 1, 5, 2, ZafCoordinate::Cell});
  const int lineCount = static_cast<int>(lines.size());
  message_->SetRegion({2 + iconWidth, 1, 2 + iconWidth + textWidth - 1, lineCount, ZafCoordinate::Cell});
  if (underText_)
    underText_->SetRegion(
        {2 + iconWidth, 1 + lineCount, 2 + iconWidth + textWidth - 1, 1 + lineCount, ZafCoordinate::Cell});

  int x = (width + 1 - (buttonWidth + 1) * count) / 2;
  for (int i = 0; i < count; ++i) {
    RowButton(i)->SetRegion({x, buttonLine, x + buttonWidth - 1, buttonLine, ZafCoordinate::Cell});
    x += buttonWidth + 1;
  }
}
