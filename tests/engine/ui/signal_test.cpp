/*
 * Checks a signal that ties each listener to a game object: the listener ends with its owner, and
 * listeners may connect others or destroy objects while the signal is being emitted. Each one adds
 * a letter to a shared string, which shows who was called and in what order.
 */
#include "engine/ui/signal.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A listener whose owner has gone is never called, even when the owner's slot is reused.
TEST(SignalTest, AListenerGoesWithItsOwner) {
  World world;
  Scene& scene = world.CreateScene("S");
  GameObject* first = scene.CreateObject("first");
  GameObject* second = scene.CreateObject("second");
  Signal<int> signal;
  std::string heard;
  signal.Connect(*first, [&](int v) { heard += "a" + std::to_string(v); });
  signal.Connect(*second, [&](int v) { heard += "b" + std::to_string(v); });
  signal.Emit(1);
  EXPECT_EQ(heard, "a1b1");

  world.DestroyImmediate(first);
  GameObject* reused = scene.CreateObject("reused");  // may take the first one's slot
  // A listener matched to its owner by slot alone would add "a2" here if the slot was reused.
  signal.Emit(2);
  EXPECT_EQ(heard, "a1b1b2");
  signal.Connect(*reused, [&](int) { heard += "r"; });
  signal.Emit(3);
  EXPECT_EQ(heard, "a1b1b2b3r");
}

TEST(SignalTest, AListenerMayDestroyItsOwnerOrConnectAnotherWhileHeard) {
  World world;
  Scene& scene = world.CreateScene("S");
  GameObject* owner = scene.CreateObject("owner");
  Signal<> signal;
  std::string heard;
  signal.Connect(*owner, [&] {
    heard += "a";
    signal.Connect(*scene.CreateObject("late"), [&] { heard += "l"; });
    world.DestroyImmediate(owner);
  });
  signal.Connect(*scene.CreateObject("other"), [&] { heard += "b"; });
  // The listener connected during this call waits for the next one; by then owner is gone, so the
  // second call adds only "bl".
  signal.Emit();
  EXPECT_EQ(heard, "ab");
  signal.Emit();
  EXPECT_EQ(heard, "abbl");
  signal.DisconnectAll();
  signal.Emit();
  EXPECT_EQ(heard, "abbl");
}

}  // namespace
}  // namespace engine
