#pragma once
#include <cstdint>
#include <random>

#include "engine/core/ref.h"

namespace engine {
class Engine;
}
class AutoPlayer;
class GameManager;

// Now and then a round is played well for a while, so that a random run also
// reaches tier points, bonus time and results that pay jewels: from the round's
// start a perfect player touches its rows through the engine's input queue,
// the random player resting for the first stretch; it plays until the round
// first stops (a failure or the result), the random player's touches mixed in
// once its rest is over.
class MonkeySkilledPlay {
 public:
  MonkeySkilledPlay(std::uint32_t seed, engine::Engine& engine);

  // Before each frame, at `seconds` into the run; true while the random player rests.
  bool Update(double seconds);
  std::int64_t rounds() const { return rounds_; }

 private:
  AutoPlayer& Player();

  std::mt19937 random_;
  engine::Engine& engine_;
  engine::Ref<AutoPlayer> player_;
  engine::Ref<GameManager> round_;
  bool decided_ = false;  // whether this round is played well has been drawn
  bool playing_ = false;  // the perfect player is at it
  double restUntil_ = 0;
  std::int64_t rounds_ = 0;
};
