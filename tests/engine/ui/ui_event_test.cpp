/*
 * Checks that an event calls the listeners it had when Invoke began: b clears the list and adds c,
 * yet d still runs in that round and c is first heard in the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_event.h"

namespace engine {
namespace {

TEST(UiEventTest, ListenersChangedDuringAnInvocationTakeEffectNextTime) {
  UiEvent<int> event;
  std::string heard;
  event.AddListener([&](int v) { heard += "a" + std::to_string(v); });
  event.AddListener([&](int) {
    heard += "b";
    event.RemoveAllListeners();
    event.AddListener([&](int) { heard += "c"; });
  });
  event.AddListener([&](int) { heard += "d"; });
  event.Invoke(1);
  EXPECT_EQ(heard, "a1bd");
  EXPECT_EQ(event.ListenerCount(), 1u);
  event.Invoke(2);
  EXPECT_EQ(heard, "a1bdc");
  event.RemoveAllListeners();
  event.Invoke(3);
  EXPECT_EQ(heard, "a1bdc");
}

}  // namespace
}  // namespace engine
