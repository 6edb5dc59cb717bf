// Basic types and event codes of the window toolkit: the numbers that windows, events and the
// program's code exchange.
#pragma once

#include <cstdint>

using ZafIChar = wchar_t;
using ZafEventType = int;
using ZafNumberID = std::uint16_t;
using ZafClassID = int;
using ZafLogicalColor = std::uint8_t;
using ZafQueueFlags = int;
using ZafDeviceType = int;

// Raw input kinds, also the type code of a raw device event.
constexpr ZafEventType E_KEY = 10;
constexpr ZafEventType E_MOUSE = 30;

// Device selector of an event sent to the input devices: every device.
constexpr ZafDeviceType E_DEVICE = 99;

// Key codes carried by key events.
constexpr int ZAF_KEY_ESCAPE = 27;
constexpr int ZAF_KEY_ENTER = 13;

// Mouse actions carried by mouse events (ZafEventStruct::rawCode).
constexpr int ZAF_MOUSE_MOVE = 0;
constexpr int ZAF_MOUSE_LEFT_PRESS = 1;
constexpr int ZAF_MOUSE_LEFT_DRAG = 2;
constexpr int ZAF_MOUSE_LEFT_RELEASE = 3;
constexpr int ZAF_MOUSE_RIGHT_PRESS = 4;
constexpr int ZAF_MOUSE_RIGHT_RELEASE = 5;

// System and logical events.
constexpr ZafEventType S_CONTINUE = -3;
constexpr ZafEventType S_UNKNOWN = 0;
constexpr ZafEventType S_INITIALIZE = -9;
// The window manager asks a window for its size just after initialising it, before showing it.
constexpr ZafEventType S_SIZE = -201;
constexpr ZafEventType S_CLOSE = -11;
constexpr ZafEventType S_REDISPLAY_REGION = -16;
constexpr ZafEventType S_REDISPLAY = -17;
constexpr ZafEventType S_COMPUTE_SIZE = -3504;
constexpr ZafEventType S_CURRENT = -3502;
constexpr ZafEventType S_NON_CURRENT = -3503;
constexpr ZafEventType S_MOUSE_LEAVE = -3510;
constexpr ZafEventType S_ROW_FILL = -421;
constexpr ZafEventType L_EXIT = 1000;
constexpr ZafEventType L_SELECT = 1002;
constexpr ZafEventType L_BEGIN_SELECT = 1003;
constexpr ZafEventType L_CONTINUE_SELECT = 1004;
constexpr ZafEventType L_END_SELECT = 1005;
constexpr ZafEventType L_BEGIN_ALTERNATE_SELECT = 1006;
constexpr ZafEventType L_CANCEL = 1010;

// Answers of a modal dialog. Every code from ZAF_DIALOG_FIRST to ZAF_DIALOG_LAST ends a modal run.
constexpr ZafEventType ZAF_DIALOG_OK = -2999;
constexpr ZafEventType ZAF_DIALOG_YES = -2998;
constexpr ZafEventType ZAF_DIALOG_NO = -2997;
constexpr ZafEventType ZAF_DIALOG_CANCEL = -2993;
constexpr ZafEventType ZAF_DIALOG_FIRST = -2999;
constexpr ZafEventType ZAF_DIALOG_LAST = -2400;
constexpr bool ZafIsDialogAnswer(ZafEventType code) {
  return code >= ZAF_DIALOG_FIRST && code <= ZAF_DIALOG_LAST;
}

// Event queue: where Put places an event, and how Get waits.
constexpr ZafQueueFlags Q_BEGIN = 1;
constexpr ZafQueueFlags Q_END = 2;
constexpr ZafQueueFlags Q_BLOCK = 0;
constexpr ZafQueueFlags Q_NO_BLOCK = 1;

// Logical colours: 0..15 the ordinary colours; the top values are reserved.
constexpr ZafLogicalColor ZAF_CLR_BLACK = 0;
constexpr ZafLogicalColor ZAF_CLR_LIGHTRED = 12;
constexpr ZafLogicalColor ZAF_CLR_BACKGROUND = 252;
constexpr ZafLogicalColor ZAF_CLR_PLATFORM = 253;
constexpr ZafLogicalColor ZAF_CLR_DEFAULT = 254;
constexpr ZafLogicalColor ZAF_CLR_TRANSPARENT = 255;

// Where an object stands in its parent: cell units unless the coordinate type says pixels.
enum class ZafCoordinate : std::uint8_t { Cell, Pixel };
struct ZafRegionStruct {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  ZafCoordinate coordinateType = ZafCoordinate::Cell;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};
struct ZafPositionStruct {
  int column = 0;
  int line = 0;
};
