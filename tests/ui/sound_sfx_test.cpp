/*
 * Plays effects and notes through a real SoundManager whose backend records them, and checks which
 * clips started, when, and whether they looped. The fixture fills the library with short clips
 * under the names in the effects table, then publishes the manager through Services::sound. Time
 * moves when Run() steps the world and the manager together, which is how delays come due and
 * clips end. The last test leaves the global empty to cover a game without sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/runtime/services.h"
#include "play/get_jewel_sound.h"
#include "ui/sound_sfx.h"

namespace {

// The start sounds follow GameStartButton_0 in a row, so base plus 5 is voice 5.
SFXIndex Offset(SFXIndex base, int by) { return static_cast<SFXIndex>(static_cast<int>(base) + by); }

// Every effect and two notes as quarter-second clips, heard through a recording
// backend that the game reaches as its sound manager.
class SoundSFXTest : public ::testing::Test {
 protected:
  SoundSFXTest() {
    // The names come from the table itself, so the tests show which name an index leads to, not
    // that a sound file exists for it.
    for (const auto& [index, clip] : SoundSFX::dicString()) AddClip(clip, "effects");
    AddClip("E4", std::string(engine::ClipLibrary::kNotesGroup));
    AddClip("C1", std::string(engine::ClipLibrary::kNotesGroup));
    sounds = std::make_unique<engine::SoundManager>(backend, library);
    // A plain pointer; the fixture remains the owner of the manager.
    engine::Services::sound = sounds.get();
  }
  // Runs before the members are destroyed, so the global never points to a dead manager, and a
  // later test can rely on finding it null.
  ~SoundSFXTest() override { engine::Services::sound = nullptr; }

  void AddClip(const std::string& name, std::string group) {
    // A frame holds one sample for each channel, hence the product in the size of the vector
    // below.
    const auto frames = static_cast<std::size_t>(0.25 * engine::AudioClip::kSampleRate);
    library.Add(engine::AudioClip{name, std::vector<std::int16_t>(frames * engine::AudioClip::kChannels, 500)},
                std::move(group));
  }
  // Frames of world time, with the sound manager counting the same seconds.
  void Run(float seconds) {
    // Time moves in steps of 0.05 s and may overshoot by one. The tests therefore look well to
    // either side of a deadline: at about 0.4 s and 0.6 s for a delay of 0.5 s.
    for (float passed = 0; passed < seconds; passed += 0.05f) {
      world.Frame(0.05f);
      sounds->Update(0.05f);
    }
  }
  std::vector<std::string> Heard() const { return backend.ClipNames(); }

  engine::World world;
  engine::RecordingBackend backend;
  engine::ClipLibrary library;
  // Declared last and so destroyed first, before the backend and the library it was built on.
  std::unique_ptr<engine::SoundManager> sounds;
};

TEST_F(SoundSFXTest, EveryIndexHasAClip) {
  const auto& clips = SoundSFX::dicString();
  // An added effect has to raise this number, and also the unknown index 34 used further down.
  ASSERT_EQ(clips.size(), 34u);
  EXPECT_EQ(clips.begin()->first, SFXIndex::Click);
  EXPECT_EQ(clips.rbegin()->first, SFXIndex::LobbySignal);
}

TEST_F(SoundSFXTest, PlaysTheClipOfTheIndexOnce) {
  struct Case {
    SFXIndex index;
    const char* clip;
  };
  const Case cases[] = {
      {SFXIndex::BonusTimeStart, "lumo_ingame_bonus_time_start"},
      {Offset(SFXIndex::GameStartButton_0, 5), "lumo_ingame_start_hamster"},  // a skin with voice 5
      {Offset(SFXIndex::GameStartButton_0, 16), "lumo_ingame_start_bird"},
      {SFXIndex::Click, "lumo_common_click"},
      {SFXIndex::LobbySignal, "lumo_lobby_signal"},
  };
  for (const Case& c : cases) {
    // Empties the record, so that Plays()[0] belongs to this case.
    backend.Clear();
    EXPECT_TRUE(SoundSFX::Play(c.index, false, 0, nullptr));
    Run(1);
    EXPECT_EQ(Heard(), std::vector<std::string>{c.clip});
    EXPECT_FALSE(backend.Plays()[0].loop);
  }
}

TEST_F(SoundSFXTest, PassesLoopDelayAndEndCallback) {
  int ended = 0;
  const engine::AudioSource source = SoundSFX::Play(SFXIndex::Click, false, 0.5f, [&ended] { ++ended; });
  Run(0.4f);
  EXPECT_TRUE(Heard().empty());
  Run(0.2f);
  EXPECT_EQ(Heard(), std::vector<std::string>{"lumo_common_click"});
  // The quarter-second clip began at about 0.5 s and is over by now, so the callback has run once
  // and the handle has turned false.
  Run(0.5f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(source);

  const engine::AudioSource looped = SoundSFX::Play(SFXIndex::GetBonusJewel, true);
  // Four times the length of the clip, so only a loop can still be playing.
  Run(1);
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_TRUE(backend.Plays().back().loop);
}

TEST_F(SoundSFXTest, NotesPlayByTheirClipName) {
  SoundSFX::Play("E4");
  SoundSFX::Play("C1");
  engine::LogCapture capture;
  EXPECT_FALSE(SoundSFX::Play("Q9"));  // no such clip: the manager's case
  EXPECT_EQ(Heard(), (std::vector<std::string>{"E4", "C1"}));
}

TEST_F(SoundSFXTest, AnUnknownIndexPlaysNothing) {
  engine::LogCapture capture;
  EXPECT_FALSE(SoundSFX::Play(static_cast<SFXIndex>(34)));
  EXPECT_FALSE(SoundSFX::PlayCap(static_cast<SFXIndex>(-1)));
  Run(1);
  EXPECT_EQ(capture.Count("not set sound index"), 2);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(SoundSFXTest, PlayCapLimitsTheSoundsOfOneId) {
  sounds->SetCap("effects", 1);  // the clips' group, the id of an empty cappedId
  sounds->SetCap("jewels", 1);
  const engine::AudioSource first = SoundSFX::PlayCap(SFXIndex::Click);
  const engine::AudioSource jewel = SoundSFX::PlayCap(SFXIndex::GetJewelInShop1, "jewels");
  // Given no id, this sound falls under "effects" with the first one, and at a cap of 1 the older
  // gives way. The record still lists all three, because each had started.
  const engine::AudioSource second = SoundSFX::PlayCap(SFXIndex::UseJewelInLobby);
  EXPECT_FALSE(first.IsPlaying());  // cut by the newer sound of its group
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_TRUE(jewel.IsPlaying());   // another id
  EXPECT_EQ(Heard(), (std::vector<std::string>{"lumo_common_click", "lumo_lobby_jewel_get_01", "lumo_lobby_use_jewel"}));
}

TEST_F(SoundSFXTest, PlayCapDelayWaitsOnItsOwner) {
  engine::GameObject* owner = world.CreateScene("Game").CreateObject("Owner");
  // The wait needs some component as its owner; what this one does plays no part here.
  auto* jewel = owner->AddComponent<GetJewelSound>();
  SoundSFX::PlayCapDelay(jewel, 0.5f, SFXIndex::ResultPopupStar1);
  SoundSFX::PlayCapDelay(jewel, 0.5f, SFXIndex::ResultPopupStar2, "stars");
  Run(0.4f);
  EXPECT_TRUE(Heard().empty());
  Run(0.2f);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"lumo_result_popup_star_01", "lumo_result_popup_star_02"}));

  // Stopped with its owner.
  SoundSFX::PlayCapDelay(jewel, 0.5f, SFXIndex::ResultPopupStar3);
  // Comes before the 0.5 s are up; a full second later the record still holds the two sounds from
  // above.
  owner->SetActive(false);
  Run(1);
  EXPECT_EQ(Heard().size(), 2u);

  engine::LogCapture capture;
  EXPECT_FALSE(SoundSFX::PlayCapDelay(nullptr, 0.5f, SFXIndex::Click).IsRunning());
  EXPECT_TRUE(capture.Contains("needs a component"));
}

TEST_F(SoundSFXTest, GetJewelSoundPlaysOneOfTheThreeJewelSounds) {
  auto* jewel = world.CreateScene("Lobby").CreateObject("Jewel")->AddComponent<GetJewelSound>();
  // Out of order on purpose, to show that the index picks the clip and not the number of calls so
  // far.
  for (int index : {1, 0, 2}) jewel->PlaySoundGetJewel(index);
  engine::LogCapture capture;
  jewel->PlaySoundGetJewel(3);  // would be UseJewelInLobby
  jewel->PlaySoundGetJewel(-1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"lumo_lobby_jewel_get_02", "lumo_lobby_jewel_get_01",
                                               "lumo_lobby_jewel_get_03"}));
  EXPECT_EQ(capture.Count("not set sound index"), 2);
}

TEST(SoundSFXWithoutSoundTest, NothingPlaysAndNothingBreaks) {
  engine::World world;
  ASSERT_EQ(engine::Services::sound, nullptr);
  EXPECT_FALSE(SoundSFX::Play(SFXIndex::Click, false, 0, [] { FAIL() << "no sound, no callback"; }));
  EXPECT_FALSE(SoundSFX::Play("E4"));
  EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::Click));
  auto* owner = world.CreateScene("Game").CreateObject("Owner")->AddComponent<GetJewelSound>();
  SoundSFX::PlayCapDelay(owner, 0.1f, SFXIndex::Click);
  owner->PlaySoundGetJewel(0);
  // Ten frames make 0.5 s, so the 0.1 s delay does run out and the late play also meets a missing
  // manager.
  for (int i = 0; i < 10; ++i) world.Frame(0.05f);
}

}  // namespace
