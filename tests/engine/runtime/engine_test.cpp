/*
 * Runs a whole engine built by a test helper and checks what comes out at its far ends: button
 * clicks, app events, the global service pointers and a delayed sound. Each test makes its own
 * engine, feeds it input or time, then looks at the result. The service pointers are global, so
 * they follow the engine's lifetime and become null with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/sound_manager.h"
#include "engine/core/game_object.h"
#include "engine/runtime/services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/headless_engine.h"

namespace engine {
namespace {

using testing_support::HeadlessEngine;

TEST(EngineTest, PointerInputReachesTheTopmostButton) {
  HeadlessEngine h;
  GameObject* root = h.world().CreateScene("Test").CreateObject("Button");
  root->transform().size = {200, 100};
  root->AddComponent<Image>();
  int clicks = 0;
  root->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  h.Tap({50, 20});
  h.Tap({300, 300});  // outside
  EXPECT_EQ(clicks, 1);
}

TEST(EngineTest, AppEventsGoToTheHandlerAndBackQuitsWithoutOne) {
  HeadlessEngine h;
  h.Back();
  EXPECT_TRUE(h.engine().QuitRequested());

  // A second engine, because the first has already been asked to quit. With a handler set, Back is
  // handed over like the other events and no quit follows.
  HeadlessEngine g;
  std::vector<InputEvent::Type> seen;
  g.engine().SetAppEventHandler([&](const InputEvent& e) { seen.push_back(e.type); });
  g.Pause();
  g.Resume();
  g.Back();
  g.Key(SDLK_d);
  EXPECT_FALSE(g.engine().QuitRequested());
  EXPECT_EQ(seen, (std::vector<InputEvent::Type>{InputEvent::Type::Pause, InputEvent::Type::Resume,
                                                 InputEvent::Type::Back, InputEvent::Type::KeyDown}));
}

TEST(EngineTest, ServicesLiveAsLongAsTheEngine) {
  {
    HeadlessEngine h;
    EXPECT_EQ(Services::sound, &h.engine().sound());
    EXPECT_EQ(EventSystem::Current(), &h.engine().events());
  }
  EXPECT_EQ(Services::sound, nullptr);
  EXPECT_EQ(Services::web, nullptr);
}

TEST(EngineTest, DelayedSoundsFollowFrameTime) {
  HeadlessEngine h;
  h.engine().clips().AddSynthesized("blip", "effects", [](SynthBuffer& b) { b.Add(Tone(Waveform::Sine, 660).For(0.05f)); });
  h.engine().sound().PlaySfx("blip", false, 0.5f);
  h.StepSeconds(0.4f);
  EXPECT_TRUE(h.audio().Plays().empty());
  // The first step stops at 0.4 s, short of the 0.5 s delay; this one reaches 0.6 s, so the sound
  // starts here.
  h.StepSeconds(0.2f);
  EXPECT_EQ(h.audio().ClipNames(), (std::vector<std::string>{"blip"}));
}

}  // namespace
}  // namespace engine
