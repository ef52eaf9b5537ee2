#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/mono_singleton.h"
#include "engine/base/clock.h"
#include "support/headless_engine.h"

// The reward managers on the real store, with a small quest sheet of one quest
// per group (so every draw is known) and reward amounts of their own. Each
// Run() is a fresh start of the game on the same database.
class RewardStoreTest : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  // Group 1: PLAY_SONG ×2 for 10; group 2: GET_SONG_STAR_COUNT ×3 for 20;
  // group 3: GET_SONG_CROWN_COUNT ×3 for 30. Daily bonus 10 then 20; all clear 30.
  RewardStoreTest();
  ~RewardStoreTest() override;

  // Quits the running game, if any, and starts a new one; runs its first frame.
  void Run();
  void SetClock(const engine::CalendarTime& local) { engine::Clock::Set(engine::FromLocal(local)); }
  testing_support::HeadlessEngine& h() { return *harness_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<testing_support::HeadlessEngine> harness_;
};
