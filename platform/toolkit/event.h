// Toolkit events and the one process-wide event queue (put, and get with or without waiting),
// and the calls the event loop repeats while it waits.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/toolkit/types.h"

class ZafWindowObject;

struct ZafEventStruct {
  ZafEventStruct() = default;
  explicit ZafEventStruct(ZafEventType type_, ZafWindowObject* target = nullptr)
      : type(type_), windowObject(target) {}

  ZafEventType type = S_UNKNOWN;
  int inputType = 0;  // E_KEY or E_MOUSE for raw device events, else 0
  int rawCode = 0;    // mouse action (ZAF_MOUSE_...) of a mouse event
  struct {
    int value = 0;
    int shiftState = 0;
  } key;                                    // key code of a key event
  ZafPositionStruct position;               // pointer position, pixels from the window's client origin
  ZafWindowObject* windowObject = nullptr;  // the object the event is for; null: the front window
  long value = 0;                           // row number of a row-fill event, or other event data
  void* data = nullptr;

  // A key event of the given key code.
  static ZafEventStruct Key(int keyCode, ZafWindowObject* target = nullptr);
  // A mouse event of the given action at a position.
  static ZafEventStruct Mouse(int action, int column, int line, ZafWindowObject* target = nullptr);
};

// The logical meaning of an event: Escape is L_CANCEL, mouse actions are the select events,
// everything else is its own type code.
ZafEventType ZafLogicalEvent(const ZafEventStruct& event);

// An input device: what turns raw input into events. It takes the events sent to devices.
class ZafDevice {
 public:
  virtual ~ZafDevice() = default;
  // The kind of input (E_KEY, E_MOUSE, ...) that the device serves.
  virtual ZafDeviceType DeviceType() const = 0;
  virtual ZafEventType Event(const ZafEventStruct& event) = 0;
};

class ZafEventManager {
 public:
  // Queues the event at the end (Q_END) or at the front (Q_BEGIN).
  void Put(const ZafEventStruct& event, ZafQueueFlags where = Q_END);
  // Takes the next event. Answers 0 when one was delivered, -1 when none is queued and none can
  // come (Q_NO_BLOCK, or no display that could deliver one and no repeated call to wait for).
  // Waiting lets the display deliver input; each look at the queue first makes the repeated calls
  // that are due.
  int Get(ZafEventStruct& event, ZafQueueFlags flags = Q_BLOCK);
  // Calls `call` from the event loop about every `interval` until it answers false: from the
  // display's wait for input, which the call's time ends, or without a display from a blocking
  // Get, which then sleeps until the call is due. A call is made where a loop looks at the queue
  // (a window's, a dialog's, a run's poll for a cancel), never twice at once; it should be short,
  // and may show a modal window. A call that raises is not made again.
  void Repeat(std::chrono::milliseconds interval, std::function<bool()> call);
  // Whether a repeated call is still to be made.
  bool Repeating() const { return !repeats_.empty() || runningRepeats_ > 0; }
  // How long until the next repeated call is due (zero when one is); empty without one.
  std::optional<std::chrono::milliseconds> NextRepeat() const;
  bool Empty() const { return queue_.empty(); }
  std::size_t Count() const { return queue_.size(); }
  void Clear() { queue_.clear(); }
  // Drops the queued events of an object that is being destroyed.
  void Forget(const ZafWindowObject* object);

  // The input devices, which the caller keeps; adding one twice changes nothing.
  void Add(ZafDevice* device);
  void Subtract(ZafDevice* device);
  // Sends an event to the devices of one kind, or to every device with E_DEVICE; answers the last
  // device's answer, S_UNKNOWN when no device took it. The headless model has no device.
  ZafEventType Event(const ZafEventStruct& event, ZafDeviceType device = E_DEVICE);

 private:
  struct RepeatedCall {
    std::chrono::milliseconds interval;
    std::chrono::steady_clock::time_point due;
    std::function<bool()> call;
  };
  // Makes the repeated calls that are due; those that go on are due again an interval later.
  void RunRepeats();

  std::deque<ZafEventStruct> queue_;
  std::vector<ZafDevice*> devices_;
  std::vector<RepeatedCall> repeats_;
  int runningRepeats_ = 0;  // calls being made now (out of `repeats_` meanwhile)
};

extern ZafEventManager* zafEventManager;
