// Title, text field, prompt, icon, button and progress bar.
#include "platform/toolkit/controls.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "platform/toolkit/draw.h"
#include "platform/toolkit/persistence.h"

namespace {
// Counts wide characters; a null text counts 0.
int TextWidth(const ZafIChar* text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }

// Any value but right or centre becomes left; for example 5 gives ZAF_HZ_LEFT.
int ZafKnownHzJustify(long justify) {
  return justify == ZAF_HZ_RIGHT || justify == ZAF_HZ_CENTER ? static_cast<int>(justify) : ZAF_HZ_LEFT;
}
}  // namespace

// The title is one row high and as wide as its text: "Open" gives width 4.
ZafTitle::ZafTitle(const ZafIChar* text) : ZafWindowObject(0, 0, TextWidth(text), 1) {
  ZafWindowObject::SetText(text);
}

ZafWindowObject* ZafTitle::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafTitle(name, persist);
}

ZafString::ZafString(int left, int top, int width, const ZafIChar* text, int maxLength)
    : ZafWindowObject(left, top, width, 1), maxLength_(maxLength) {
  // maxLength_ is already set by the initializer, so the text is cut to it here.
  ZafString::SetText(text);
}

ZafString::ZafString(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindowObject(name, persist) {
  const ZafAttributes& a = persist.Attributes();
  // Values below -1 become -1 (no limit) and values above 32767 become 32767; for example -5 gives
  // -1.
  maxLength_ = static_cast<int>(std::clamp(a.Int(L"maxlength", -1), -1L, 32767L));
  viewOnly_ = a.Int(L"viewonly", 0) != 0;
  hzJustify_ = ZafKnownHzJustify(a.Int(L"hzjustify", ZAF_HZ_LEFT));
  // The text the base constructor read is set again through this class so the limit just read
  // applies; it is copied first so SetText never reads the text it replaces.
  const std::wstring text = ZafWindowObject::Text();
  ZafString::SetText(text.c_str());
}

ZafWindowObject* ZafString::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafString(name, persist);
}

void ZafString::Write(ZafAttributes& out) const {
  ZafWindowObject::Write(out);
  // An unlimited field writes nothing, and a missing attribute reads back as -1.
  if (maxLength_ >= 0) out.SetInt(L"maxlength", maxLength_);
  if (viewOnly_) out.SetInt(L"viewonly", 1);
  if (hzJustify_ != ZAF_HZ_LEFT) out.SetInt(L"hzjustify", hzJustify_);
}

void ZafString::SetText(const ZafIChar* text) {
  // A null text becomes empty; with a maximum length of 3, "hello" becomes "hel".
  std::wstring value = text ? text : L"";
  if (maxLength_ >= 0 && value.size() > static_cast<std::size_t>(maxLength_))
    value.resize(static_cast<std::size_t>(maxLength_));
  ZafWindowObject::SetText(value.c_str());
}

void ZafString::SetViewOnly(bool viewOnly) {
  viewOnly_ = viewOnly;
  Changed();
}

void ZafString::SetHzJustify(int justify) {
  hzJustify_ = ZafKnownHzJustify(justify);
  Changed();
}

ZafPrompt::ZafPrompt(int left, int top, int width, const ZafIChar* text)
    : ZafWindowObject(left, top, width, 1) {
  ZafWindowObject::SetText(text);
}

ZafWindowObject* ZafPrompt::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafPrompt(name, persist);
}

ZafIcon::ZafIcon(int left, int top, ZafIconKind kind) : ZafWindowObject(left, top, 4, 2), kind_(kind) {}

ZafIcon::ZafIcon(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindowObject(name, persist) {
  const long kind = persist.Attributes().Int(L"icon", 0);
  // Any value outside 0 to 4 becomes None.
  kind_ = kind >= 0 && kind <= 4 ? static_cast<ZafIconKind>(kind) : ZafIconKind::None;
}

ZafWindowObject* ZafIcon::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafIcon(name, persist);
}

void ZafIcon::Write(ZafAttributes& out) const {
  ZafWindowObject::Write(out);
  out.SetInt(L"icon", static_cast<long>(kind_));
}

ZafButton::ZafButton(int left, int top, int width, int height, const ZafIChar* text, ZafEventType value,
                     ZafIChar hotKey, int hotKeyIndex)
    : ZafWindowObject(left, top, width, height), value_(value) {
  ZafWindowObject::SetText(text);
  // The search runs only for a nonzero hot key, a negative index and a text; it ignores case and
  // takes the first match, so "Open" with 'p' gives index 1. With no match the index stays
  // negative.
  if (hotKey && hotKeyIndex < 0 && text)
    for (int i = 0; text[i]; ++i)
      if (std::towlower(static_cast<wint_t>(text[i])) == std::towlower(static_cast<wint_t>(hotKey))) {
        hotKeyIndex = i;
        break;
      }
  if (hotKey) SetHotKey(hotKey, hotKeyIndex);
}

ZafButton::ZafButton(const ZafIChar* name, ZafObjectPersistence& persist) : ZafWindowObject(name, persist) {
  const ZafAttributes& a = persist.Attributes();
  value_ = static_cast<ZafEventType>(a.Int(L"value", 0));
  // A missing attribute counts as 1, so the button sends its value.
  sendsValue_ = a.Int(L"sendsvalue", 1) != 0;
  kind_ = static_cast<int>(a.Int(L"kind", ZAF_PUSH_BUTTON));
  selected_ = a.Int(L"selected", 0) != 0;
  default_ = a.Int(L"default", 0) != 0;
}

ZafWindowObject* ZafButton::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafButton(name, persist);
}

void ZafButton::Write(ZafAttributes& out) const {
  ZafWindowObject::Write(out);
  // The value is always written, even when it is 0.
  out.SetInt(L"value", value_);
  if (!sendsValue_) out.SetInt(L"sendsvalue", 0);
  if (kind_ != ZAF_PUSH_BUTTON) out.SetInt(L"kind", kind_);
  if (selected_) out.SetInt(L"selected", 1);
  if (default_) out.SetInt(L"default", 1);
}

void ZafButton::Press() {
  if (!Usable()) return;
  // A check box turns over before its value is queued, so the handler sees the new state; other
  // kinds keep their selection.
  if (kind_ == ZAF_CHECK_BOX) SetSelected(!selected_);
  // A value of 0 queues nothing, even when the button sends its value.
  if (sendsValue_ && value_ != 0) zafEventManager->Put(ZafEventStruct(value_, this));
}

void ZafButton::SetButtonKind(int kind) {
  kind_ = kind;
  Changed();
}

void ZafButton::SetSelected(bool selected) {
  // An unchanged state does not call Changed.
  if (selected_ == selected) return;
  selected_ = selected;
  Changed();
}

void ZafButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  Changed();
}

int ZafButton::SetHzJustify(int justify) {
  // Once the button is shown the call changes nothing; the answer is the stored value, so a caller
  // can tell whether it was taken.
  if (!Shown()) StoreHzJustify(justify);
  return hzJustify_;
}

void ZafButton::StoreHzJustify(int justify) {
  hzJustify_ = justify;
  Changed();
}

void ZafButton::SetPlatformDrawn(bool platform) {
  platformDrawn_ = platform;
  Changed();
}

void ZafButton::DrawFace(ZafDrawContext& context) {
  // right and bottom are the last pixel's coordinates; a context with no width or height gives -1
  // and draws nothing.
  const int right = context.Width() - 1, bottom = context.Height() - 1;
  if (right < 0 || bottom < 0) return;
  context.FillRectangleRGB(0, 0, right, bottom, context.SystemColor(ZafSystemColor::ButtonFace));
  const ZafColorRef light = ZafRGB(255, 255, 255), dark = ZafRGB(160, 160, 160);
  // Light top and left edges with dark bottom and right edges make the face look raised.
  context.LineRGB(0, bottom, 0, 0, light);
  context.LineRGB(0, 0, right, 0, light);
  context.LineRGB(right, 0, right, bottom, dark);
  context.LineRGB(right, bottom, 0, bottom, dark);
  if (!*Text()) return;
  const ZafColorRef ink = context.SystemColor(Usable() ? ZafSystemColor::MenuText : ZafSystemColor::GrayText);
  // The text is centred: a face 80 wide with a text 30 wide puts it at x 25.
  context.TextAt((right + 1 - context.TextWidth(Text())) / 2, (bottom + 1 - context.TextHeight(Text())) / 2,
                 Text(), ink, ZafTextAlign::Left);
}

ZafProgressBar::ZafProgressBar(int left, int top, int width, int height, const ZafRangeData& range)
    : ZafWindowObject(left, top, width, height), range_(range) {}

ZafProgressBar::ZafProgressBar(const ZafIChar* name, ZafObjectPersistence& persist)
    : ZafWindowObject(name, persist) {
  const ZafAttributes& a = persist.Attributes();
  // The minimum is held within plus or minus 1e9, and the maximum is never below it: a minimum of
  // 50 with a maximum of 10 gives a maximum of 50. The current value defaults to the minimum and
  // is held within the range.
  const long minimum = std::clamp(a.Int(L"minimum", 0), -1000000000L, 1000000000L);
  const long maximum = std::clamp(a.Int(L"maximum", 100), minimum, 1000000000L);
  range_ = ZafRangeData(static_cast<double>(minimum), static_cast<double>(maximum),
                        static_cast<double>(std::clamp(a.Int(L"current", minimum), minimum, maximum)));
}

ZafWindowObject* ZafProgressBar::Read(const ZafIChar* name, ZafObjectPersistence& persist) {
  return new ZafProgressBar(name, persist);
}

void ZafProgressBar::Write(ZafAttributes& out) const {
  ZafWindowObject::Write(out);
  // Written as whole numbers, so fractions set through SetCurrent or SetRange are cut off.
  out.SetInt(L"minimum", static_cast<long>(range_.minimum));
  out.SetInt(L"maximum", static_cast<long>(range_.maximum));
  out.SetInt(L"current", static_cast<long>(range_.current));
}

void ZafProgressBar::SetCurrent(double value) {
  // Only a NaN is unequal to itself.
  if (value != value) return;  // not a number: keep the bar as it is
  // The upper bound is never below the minimum, as std::clamp requires.
  value = std::clamp(value, range_.minimum, std::max(range_.minimum, range_.maximum));
  // An unchanged value does not call Changed.
  if (value == range_.current) return;
  range_.current = value;
  Changed();
}

void ZafProgressBar::SetRange(double minimum, double maximum) {
  range_.minimum = minimum;
  // A maximum below the minimum is raised to it, and the current value is pulled into the new
  // range.
  range_.maximum = std::max(minimum, maximum);
  range_.current = std::clamp(range_.current, range_.minimum, range_.maximum);
  Changed();
}
