// The event queue and the logical meaning of raw events.
#include "platform/toolkit/event.h"

#include <algorithm>

#include "platform/toolkit/display.h"

namespace {
ZafEventManager theEventManager;  // NOLINT(cert-err58-cpp): start-up allocation
}  // namespace

ZafEventManager* zafEventManager = &theEventManager;

ZafEventStruct ZafEventStruct::Key(int keyCode, ZafWindowObject* target) {
  ZafEventStruct e(E_KEY, target);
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
  if (where == Q_BEGIN)
    queue_.push_front(event);
  else
    queue_.push_back(event);
}

int ZafEventManager::Get(ZafEventStruct& event, ZafQueueFlags flags) {
  if (zafDisplay) zafDisplay->Pump(false);
  while (queue_.empty()) {
    if ((flags & Q_NO_BLOCK) || !zafDisplay || !zafDisplay->CanWait()) return -1;
    zafDisplay->Pump(true);
  }
  event = queue_.front();
  queue_.pop_front();
  return 0;
}

void ZafEventManager::Forget(const ZafWindowObject* object) {
  std::erase_if(queue_, [object](const ZafEventStruct& e) { return e.windowObject == object; });
}

void ZafEventManager::Add(ZafDevice* device) {
  if (device && std::find(devices_.begin(), devices_.end(), device) == devices_.end())
    devices_.push_back(device);
}

void ZafEventManager::Subtract(ZafDevice* device) { std::erase(devices_, device); }

ZafEventType ZafEventManager::Event(const ZafEventStruct& event, ZafDeviceType device) {
  ZafEventType answer = S_UNKNOWN;
  // A device may take itself out while it handles the event.
  const std::vector<ZafDevice*> devices = devices_;
  for (ZafDevice* d : devices)
    if (device == E_DEVICE || d->DeviceType() == device) answer = d->Event(event);
  return answer;
}
