#include "platform/toolkit/event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/toolkit/controls.h"

namespace {

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { zafEventManager->Clear(); }
  void TearDown() override { zafEventManager->Clear(); }
};

TEST_F(EventTest, NoWaitGetAnswersZeroOnlyWhenAnEventWasDelivered) {
  ZafEventStruct e;
  EXPECT_EQ(zafEventManager->Get(e, Q_NO_BLOCK), -1);
  EXPECT_EQ(zafEventManager->Get(e, Q_BLOCK), -1);  // no display: nothing can ever come
  zafEventManager->Put(ZafEventStruct(10101));
  zafEventManager->Put(ZafEventStruct(-11), Q_BEGIN);
  ASSERT_EQ(zafEventManager->Get(e, Q_NO_BLOCK), 0);
  EXPECT_EQ(e.type, -11);
  ASSERT_EQ(zafEventManager->Get(e, Q_NO_BLOCK), 0);
  EXPECT_EQ(e.type, 10101);
  EXPECT_TRUE(zafEventManager->Empty());
}

TEST_F(EventTest, EventsOfADestroyedObjectAreDropped) {
  auto* button = new ZafButton(0, 0, 10, 1, L"Cancelar", 10101);
  button->Press();
  zafEventManager->Put(ZafEventStruct(5));
  ASSERT_EQ(zafEventManager->Count(), 2u);
  delete button;
  ZafEventStruct e;
  ASSERT_EQ(zafEventManager->Get(e, Q_NO_BLOCK), 0);
  EXPECT_EQ(e.type, 5);
  EXPECT_EQ(zafEventManager->Get(e, Q_NO_BLOCK), -1);
}

// A device that keeps the events sent to it.
class Device : public ZafDevice {
 public:
  explicit Device(ZafDeviceType type) : type_(type) {}
  ZafDeviceType DeviceType() const override { return type_; }
  ZafEventType Event(const ZafEventStruct& event) override {
    received.push_back(event.type);
    return event.type;
  }
  std::vector<ZafEventType> received;

 private:
  ZafDeviceType type_;
};

TEST_F(EventTest, DeviceEventsReachTheDevicesOfTheirKindOrAll) {
  EXPECT_EQ(zafEventManager->Event(ZafEventStruct(-3520)), S_UNKNOWN);  // no device
  Device keyboard(E_KEY), mouse(E_MOUSE);
  zafEventManager->Add(&keyboard);
  zafEventManager->Add(&keyboard);
  zafEventManager->Add(&mouse);
  EXPECT_EQ(zafEventManager->Event(ZafEventStruct(-3520), E_DEVICE), -3520);
  EXPECT_EQ(zafEventManager->Event(ZafEventStruct(-3521), E_MOUSE), -3521);
  zafEventManager->Subtract(&mouse);
  zafEventManager->Event(ZafEventStruct(-3522));
  zafEventManager->Subtract(&keyboard);
  EXPECT_EQ(keyboard.received, (std::vector<ZafEventType>{-3520, -3522}));
  EXPECT_EQ(mouse.received, (std::vector<ZafEventType>{-3520, -3521}));
  EXPECT_TRUE(zafEventManager->Empty());  // device events are not queued
}

// Without a display, a blocking Get waits for the repeated calls still to be made instead of
// answering that nothing can come: it hands out what a call queued, and answers -1 once no call is
// left. A call that looks at the queue itself (a modal window it shows) is not made inside itself,
// while the other calls are; a call that raises is not made again and the others go on.
TEST_F(EventTest, WithoutADisplayABlockingGetWaitsForTheRepeatedCalls) {
  using std::chrono::milliseconds;
  int veces = 0;
  zafEventManager->Repeat(milliseconds(2), [&veces] {
    if (++veces < 3) return true;
    zafEventManager->Put(ZafEventStruct(10101));
    return false;
  });
  EXPECT_TRUE(zafEventManager->Repeating());
  ZafEventStruct e;
  EXPECT_EQ(zafEventManager->Get(e, Q_NO_BLOCK), -1);  // not yet due
  ASSERT_EQ(zafEventManager->Get(e, Q_BLOCK), 0);
  EXPECT_EQ(e.type, 10101);
  EXPECT_EQ(veces, 3);
  EXPECT_FALSE(zafEventManager->Repeating());
  EXPECT_EQ(zafEventManager->Get(e, Q_BLOCK), -1);

  std::vector<std::string> hechas;
  int dentro = 0;
  zafEventManager->Repeat(milliseconds(1), [&] {
    hechas.push_back("modal");
    ZafEventStruct otro;
    // The modal window's loop: the other call comes, this one not again.
    while (zafEventManager->Get(otro, Q_BLOCK) == 0) ++dentro;
    return false;
  });
  zafEventManager->Repeat(milliseconds(1), [&] {
    hechas.push_back("otra");
    zafEventManager->Put(ZafEventStruct(-11));
    return false;
  });
  EXPECT_EQ(zafEventManager->Get(e, Q_BLOCK), -1);
  EXPECT_EQ(hechas, (std::vector<std::string>{"modal", "otra"}));
  EXPECT_EQ(dentro, 1);

  zafEventManager->Repeat(milliseconds(1), []() -> bool { throw std::runtime_error("fallo"); });
  zafEventManager->Repeat(milliseconds(1), [&] {
    hechas.push_back("sigue");
    return false;
  });
  EXPECT_THROW(zafEventManager->Get(e, Q_BLOCK), std::runtime_error);
  EXPECT_EQ(zafEventManager->Get(e, Q_BLOCK), -1);
  EXPECT_EQ(hechas, (std::vector<std::string>{"modal", "otra", "sigue"}));
}

TEST(ZafLogicalEventTest, RawInputHasItsLogicalMeaning) {
  struct Case {
    ZafEventStruct event;
    ZafEventType logical;
  } cases[] = {
      {ZafEventStruct::Key(ZAF_KEY_ESCAPE), L_CANCEL},
      {ZafEventStruct::Key('a'), E_KEY},
      {ZafEventStruct::Mouse(ZAF_MOUSE_LEFT_PRESS, 1, 1), L_BEGIN_SELECT},
      {ZafEventStruct::Mouse(ZAF_MOUSE_LEFT_DRAG, 1, 1), L_CONTINUE_SELECT},
      {ZafEventStruct::Mouse(ZAF_MOUSE_LEFT_RELEASE, 1, 1), L_END_SELECT},
      {ZafEventStruct::Mouse(ZAF_MOUSE_RIGHT_PRESS, 1, 1), L_BEGIN_ALTERNATE_SELECT},
      {ZafEventStruct(-11), -11},
      {ZafEventStruct(10101), 10101},
  };
  for (const auto& c : cases) EXPECT_EQ(ZafLogicalEvent(c.event), c.logical) << c.event.type;
  const ZafEventStruct escape = ZafEventStruct::Key(ZAF_KEY_ESCAPE);
  EXPECT_EQ(escape.inputType, 10);
  EXPECT_EQ(escape.key.value, 27);
}

}  // namespace
