// The message box: a title, an optional icon, a text of one or more lines and a row of standard
// buttons (OK, Yes, No, Cancel), run modally; it answers the code of the button pressed. A derived
// box may add buttons to the row and one object (a check box) below the text before it is shown;
// the box lays itself out in cell units when the window manager asks for its size, its text
// wrapped to keep it inside the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"

// Standard buttons, also the values of the default-button flag.
constexpr int ZAF_MSG_OK = 0x01;
constexpr int ZAF_MSG_YES = 0x02;
constexpr int ZAF_MSG_NO = 0x04;
constexpr int ZAF_MSG_CANCEL = 0x08;
constexpr int ZAF_MSG_YES_NO = ZAF_MSG_YES | ZAF_MSG_NO;
constexpr int ZAF_MSG_YES_NO_CANCEL = ZAF_MSG_YES | ZAF_MSG_NO | ZAF_MSG_CANCEL;

// The room a message box's text has, in the display's pixels (characters without a display), beside
// `beside` pixels of margins and icon and above and below `below` pixels of the box's other rows:
// `usual`, the width its lines wrap to (100 average characters at most, and two thirds of the
// screen's width less what stands beside); `widest`, the width a text too tall at the usual width
// takes (the screen's, less its frame and what stands beside); `height`, what its lines may take
// (the screen's, less the frame and the other rows); 0 when the display knows no screen.
struct ZafMessageTextRoom {
  int usual;
  int widest;
  int height;
};
ZafMessageTextRoom ZafMessageTextSpace(int beside, int below);

class ZafMessageWindow : public ZafDialogWindow {
 public:
  static constexpr ZafClassID classID = 12;
  static constexpr const char* className = "ZafMessageWindow";

  // The message is shown as it is (it is never a format). Without buttons the box has OK. The
  // default button is the one whose flag equals defaultButton.
  ZafMessageWindow(const ZafIChar* title, ZafIconKind icon, int buttons, int defaultButton,
                   const ZafIChar* message, ZafWindow* owner = nullptr);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }

  ZafIconKind IconKind() const { return icon_; }
  int Buttons() const { return buttons_; }
  int DefaultButton() const { return defaultButton_; }
  // The message as it was given; the message object shows it broken into the lines of the layout.
  const ZafIChar* Message() const;
  ZafPrompt* MessageObject() const { return message_; }
  // The lines the message object shows, as the last layout broke them.
  const std::vector<std::wstring>& ShownLines() const { return lines_; }
  ZafButton* FirstButton() const { return firstButton_; }
  // The icon object; null without icon.
  ZafIcon* IconObject() const { return iconObject_; }
  // Replaces the message text and lays the box out again.
  void SetMessage(const ZafIChar* message);
  // The object laid out on the line below the text, spanning its width; null: none.
  ZafWindowObject* UnderText() const { return underText_; }
  void SetUnderText(ZafWindowObject* object) { underText_ = object; }
  // The buttons of the row, in order: every push button of the window.
  int RowButtonCount() const;
  ZafButton* RowButton(int index) const;

  // The size request lays the box out (Layout); everything else is the dialog's.
  ZafEventType Event(const ZafEventStruct& event) override;
  // Places the icon, the text, the object below it and the button row, in cell units, and sizes
  // the window to them. The text's lines wrap to the usual width of ZafMessageTextSpace, the box
  // growing in height; a text taller than the screen's room wraps to the widest width, and what
  // still does not fit is left out, its last line shown ending in "…", so that the buttons stay on
  // the screen.
  void Layout();

 protected:
  // Breaks the message into the lines the message object shows, as Layout does, each no wider than
  // the room's usual width (its widest where the usual width leaves lines out), as many as
  // `lineHeight` (of the same measure) fits in its height; answers them.
  const std::vector<std::wstring>& WrapMessage(const ZafMessageTextRoom& room, int lineHeight);

 private:
  ZafIconKind icon_;
  int buttons_;
  int defaultButton_;
  std::wstring text_;
  std::vector<std::wstring> lines_;
  ZafPrompt* message_ = nullptr;
  ZafButton* firstButton_ = nullptr;
  ZafIcon* iconObject_ = nullptr;
  ZafWindowObject* underText_ = nullptr;
};

// The text of a standard button in the running language.
const ZafIChar* ZafStandardButtonText(int button);
