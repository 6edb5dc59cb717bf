// The message box: a title, an optional icon, a text of one or more lines and a row of standard
// buttons (OK, Yes, No, Cancel), run modally; it answers the code of the button pressed.
#pragma once

#include "platform/toolkit/controls.h"
#include "platform/toolkit/dialog.h"

// Standard buttons, also the values of the default-button flag.
constexpr int ZAF_MSG_OK = 0x01;
constexpr int ZAF_MSG_YES = 0x02;
constexpr int ZAF_MSG_NO = 0x04;
constexpr int ZAF_MSG_CANCEL = 0x08;
constexpr int ZAF_MSG_YES_NO = ZAF_MSG_YES | ZAF_MSG_NO;
constexpr int ZAF_MSG_YES_NO_CANCEL = ZAF_MSG_YES | ZAF_MSG_NO | ZAF_MSG_CANCEL;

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
  const ZafIChar* Message() const;
  ZafPrompt* MessageObject() const { return message_; }
  ZafButton* FirstButton() const { return firstButton_; }

 private:
  ZafIconKind icon_;
  int buttons_;
  int defaultButton_;
  ZafPrompt* message_ = nullptr;
  ZafButton* firstButton_ = nullptr;
};

// The text of a standard button in the running language.
const ZafIChar* ZafStandardButtonText(int button);
