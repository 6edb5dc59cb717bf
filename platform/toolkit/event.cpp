// The event queue and the logical meaning of raw events.
#include "platform/toolkit/event.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/toolkit/display.h"

namespace {
ZafEventManager theEventManager;  // NOLINT(cert-err58-cpp): start-up allocation
}  // namespace

ZafEventManager* zafEventManager = &theEventManager;

ZafEventStruct ZafEventStruct::Key(int keyCode, ZafWindowObject* target) {
  ZafEventStruct e(E_KEY, target);
  // inputType marks the event as raw key input, as the field's rule asks for device events.
  e.inputType = E_KEY;
  e.key.value = keyCode;
  return e;
}

ZafEventStruct ZafEventStruct::Mouse(int action, int column, int line, ZafWindowObject* target) {
  ZafEventStruct e(E_MOUSE, target);
  e.inputType = E_MOUSE;
  e.rawCode = action;
  e.position = {column, line};
  return e;
}

// Only Escape, Enter and four mouse actions get logical codes; other keys and mouse actions stay
// E_KEY or E_MOUSE, and any other type passes through as it stands.
ZafEventType ZafLogicalEvent(const ZafEventStruct& event) {
  if (event.type == E_KEY) {
    if (event.key.value == ZAF_KEY_ESCAPE) return L_CANCEL;
    if (event.key.value == ZAF_KEY_ENTER) return L_SELECT;
    return E_KEY;
  }
  if (event.type == E_MOUSE) {
    switch (event.rawCode) {
      case ZAF_MOUSE_LEFT_PRESS:
        return L_BEGIN_SELECT;
      case ZAF_MOUSE_LEFT_DRAG:
        return L_CONTINUE_SELECT;
      case ZAF_MOUSE_LEFT_RELEASE:
        return L_END_SELECT;
      case ZAF_MOUSE_RIGHT_PRESS:
        return L_BEGIN_ALTERNATE_SELECT;
      default:
        return E_MOUSE;
    }
  }
  return event.type;
}

void ZafEventManager::Put(const ZafEventStruct& event, ZafQueueFlags where) {
  // Q_BEGIN makes the event the next one Get takes; any other flag appends it.
  if (where == Q_BEGIN)
    queue_.push_front(event);
  else
    queue_.push_back(event);
}

int ZafEventManager::Get(ZafEventStruct& event, ZafQueueFlags flags) {
  // Pending input and due repeated calls are taken in before the queue is checked, so even a
  // Q_NO_BLOCK call sees input that has already arrived.
  if (zafDisplay) zafDisplay->Pump(false);
  RunRepeats();
  while (queue_.empty()) {
    if (flags & Q_NO_BLOCK) return -1;
    // A display that can wait blocks in Pump; otherwise the loop sleeps until the next repeated
    // call and makes it; with neither, -1 ends the wait.
    if (zafDisplay && zafDisplay->CanWait()) {
      zafDisplay->Pump(true);
    } else if (const std::optional<std::chrono::milliseconds> next = NextRepeat()) {
      // No input can come, but a repeated call may still queue something.
      std::this_thread::sleep_for(*next);
    } else {
      return -1;
    }
    RunRepeats();
  }
  event = queue_.front();
  queue_.pop_front();
  return 0;
}

void ZafEventManager::Repeat(std::chrono::milliseconds interval, std::function<bool()> call) {
  repeats_.push_back({interval, std::chrono::steady_clock::now() + interval, std::move(call)});
}

std::optional<std::chrono::milliseconds> ZafEventManager::NextRepeat() const {
  if (repeats_.empty()) return std::nullopt;
  // Finds the earliest due time; an overdue call gives zero, otherwise the remainder is rounded up
  // so a sleep never wakes early, e.g. 2.3 ms left gives 3 ms.
  auto due = repeats_.front().due;
  for (const RepeatedCall& r : repeats_) due = std::min(due, r.due);
  const auto now = std::chrono::steady_clock::now();
  if (due <= now) return std::chrono::milliseconds(0);
  return std::chrono::ceil<std::chrono::milliseconds>(due - now);
}

void ZafEventManager::RunRepeats() {
  if (repeats_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  // The search starts over after each call because a call may add or remove entries; a call put
  // back is due an interval after it ended, so with a positive interval it is not made again in
  // this pass.
  for (;;) {
    const auto it =
        std::find_if(repeats_.begin(), repeats_.end(), [now](const RepeatedCall& r) { return r.due <= now; });
    if (it == repeats_.end()) return;
    // The call leaves the list while it is made: one that opens a modal window (whose loop looks
    // at the queue again) is not made again inside itself, while the others are.
    RepeatedCall r = std::move(*it);
    repeats_.erase(it);
    ++runningRepeats_;
    bool again = false;
    try {
      again = r.call();
    } catch (...) {
      --runningRepeats_;
      throw;
    }
    --runningRepeats_;
    // A call answering false is dropped; one answering true goes to the end of the list.
    if (again) {
      r.due = std::chrono::steady_clock::now() + r.interval;
      repeats_.push_back(std::move(r));
    }
  }
}

void ZafEventManager::Forget(const ZafWindowObject* object) {
  // Every event queued so far for the object is removed, so none of them can hand out its pointer
  // after it is gone.
  std::erase_if(queue_, [object](const ZafEventStruct& e) { return e.windowObject == object; });
}

void ZafEventManager::Add(ZafDevice* device) {
  // Null and duplicate devices are ignored, so one Subtract call removes a device completely.
  if (device && std::find(devices_.begin(), devices_.end(), device) == devices_.end())
    devices_.push_back(device);
}

void ZafEventManager::Subtract(ZafDevice* device) { std::erase(devices_, device); }

ZafEventType ZafEventManager::Event(const ZafEventStruct& event, ZafDeviceType device) {
  ZafEventType answer = S_UNKNOWN;
  // A device may take itself out while it handles the event.
  const std::vector<ZafDevice*> devices = devices_;
  // Each matching device gets the event and overwrites the answer, so the last one's answer is
  // returned; with no match it stays S_UNKNOWN.
  for (ZafDevice* d : devices)
    if (device == E_DEVICE || d->DeviceType() == device) answer = d->Event(event);
  return answer;
}
