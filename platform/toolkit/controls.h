// The plain window objects: title, text field, prompt, icon, button and progress bar.
#pragma once

#include "platform/toolkit/object.h"

// The title bar text of a window (a support object).
class ZafTitle : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 20;
  static constexpr const char* className = "ZafTitle";
  explicit ZafTitle(const ZafIChar* text);
  ZafTitle(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindowObject(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  bool IsSupportObject() const override { return true; }
};

// Horizontal justification of a text field's text and of a button's content.
constexpr int ZAF_HZ_LEFT = 0;
constexpr int ZAF_HZ_RIGHT = 1;
constexpr int ZAF_HZ_CENTER = 2;

// A one-line text field; a view-only field cannot be edited.
class ZafString : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 21;
  static constexpr const char* className = "ZafString";
  // maxLength -1: no limit.
  ZafString(int left, int top, int width, const ZafIChar* text, int maxLength = -1);
  ZafString(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;
  // A text longer than the maximum length is cut to it.
  void SetText(const ZafIChar* text) override;
  int MaxLength() const { return maxLength_; }
  bool ViewOnly() const { return viewOnly_; }
  void SetViewOnly(bool viewOnly);
  // Where the text stands across the field: ZAF_HZ_LEFT (the default), ZAF_HZ_RIGHT or
  // ZAF_HZ_CENTER; any other value is taken as left.
  int HzJustify() const { return hzJustify_; }
  void SetHzJustify(int justify);

 private:
  int maxLength_ = -1;
  bool viewOnly_ = false;
  int hzJustify_ = ZAF_HZ_LEFT;
};

// A fixed text (one or more lines) beside other objects.
class ZafPrompt : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 22;
  static constexpr const char* className = "ZafPrompt";
  ZafPrompt(int left, int top, int width, const ZafIChar* text);
  ZafPrompt(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindowObject(name, persist) {}
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
};

enum class ZafIconKind : int { None = 0, Information = 1, Question = 2, Error = 3, Warning = 4 };

// One of the platform's standard icons.
class ZafIcon : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 25;
  static constexpr const char* className = "ZafIcon";
  ZafIcon(int left, int top, ZafIconKind kind);
  ZafIcon(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;
  ZafIconKind Kind() const { return kind_; }

 private:
  ZafIconKind kind_ = ZafIconKind::None;
};

// Button kinds.
constexpr int ZAF_PUSH_BUTTON = 0;
constexpr int ZAF_CHECK_BOX = 2;
constexpr int ZAF_FLAT_BUTTON = 4;

// A button: pressing it queues its value as an event for its window (when it sends its value); a
// check box also turns its selected state over.
class ZafButton : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 23;
  static constexpr const char* className = "ZafButton";
  // A hot key index of -1 finds the hot key character in the text.
  ZafButton(int left, int top, int width, int height, const ZafIChar* text, ZafEventType value = 0,
            ZafIChar hotKey = 0, int hotKeyIndex = -1);
  ZafButton(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;

  // The user pressed the button: nothing when it is disabled.
  virtual void Press();
  ZafEventType Value() const { return value_; }
  virtual void SetValue(ZafEventType value) { value_ = value; }
  bool SendsValue() const { return sendsValue_; }
  void SetSendsValue(bool sends) { sendsValue_ = sends; }
  int ButtonKind() const { return kind_; }
  void SetButtonKind(int kind);
  bool Selected() const { return selected_; }
  virtual void SetSelected(bool selected);
  bool IsDefault() const { return default_; }
  void SetDefault(bool isDefault);
  int HzJustify() const { return hzJustify_; }
  // Refused (answers the former value) once the button is shown.
  virtual int SetHzJustify(int justify);

  // Whether the platform draws the button (the default). Switched off, the toolkit draws it
  // through Draw: its face, border and text (DrawFace), to which a class adds its own drawing.
  bool PlatformDrawn() const { return platformDrawn_; }
  void SetPlatformDrawn(bool platform);
  bool OwnerDrawn() const override { return !platformDrawn_; }
  void Draw(ZafDrawContext& context) override { DrawFace(context); }
  // The button's face in the button colour, a raised border and its text centred.
  void DrawFace(ZafDrawContext& context);

 protected:
  // Stores the justification whether the button is shown or not.
  void StoreHzJustify(int justify);

 private:
  bool platformDrawn_ = true;
  int hzJustify_ = ZAF_HZ_CENTER;
  ZafEventType value_ = 0;
  bool sendsValue_ = true;
  int kind_ = ZAF_PUSH_BUTTON;
  bool selected_ = false;
  bool default_ = false;
};

// The range a progress bar shows: minimum, maximum, current value and two step sizes.
struct ZafRangeData {
  ZafRangeData(double minimum_, double maximum_, double current_, double delta_ = 1, double delta2_ = 1)
      : minimum(minimum_), maximum(maximum_), current(current_), delta(delta_), delta2(delta2_) {}
  double minimum, maximum, current, delta, delta2;
};

class ZafProgressBar : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 24;
  static constexpr const char* className = "ZafProgressBar";
  ZafProgressBar(int left, int top, int width, int height, const ZafRangeData& range);
  ZafProgressBar(const ZafIChar* name, ZafObjectPersistence& persist);
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  void Write(ZafAttributes& out) const override;

  const ZafRangeData& RangeData() const { return range_; }
  // A value outside the range is held at its nearest end.
  void SetCurrent(double value);
  double Current() const { return range_.current; }
  void SetRange(double minimum, double maximum);

 private:
  ZafRangeData range_{0, 100, 0};
};
