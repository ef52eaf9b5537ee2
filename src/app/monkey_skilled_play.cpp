#include "app/monkey_skilled_play.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "play/auto_player.h"
#include "play/game_manager.h"

namespace {

// The share of rounds played well, and how long the random player rests in one.
constexpr double kShare = 0.2;
constexpr double kShortestRest = 10, kLongestRest = 120;

}  // namespace

MonkeySkilledPlay::MonkeySkilledPlay(std::uint32_t seed, engine::Engine& engine) : random_(seed), engine_(engine) {}

// On a scene of its own, so that it outlives every round; made again when the game
// starts over (erasing the progress unloads every scene).
AutoPlayer& MonkeySkilledPlay::Player() {
  if (!player_) {
    player_ = engine_.world().CreateScene("MonkeySkilledPlay").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player_->deliver = [&engine = engine_](const engine::InputEvent& event) { engine.Inject(event); };
  }
  return *player_;
}

bool MonkeySkilledPlay::Update(double seconds) {
  GameManager* game = GameManager::Exists() ? GameManager::Inst() : nullptr;
  if (game != round_.Get()) {
    round_ = game;
    decided_ = false;
    playing_ = false;
  }
  const bool underWay = game && game->isPlaying && !game->isRoundOver;
  if (underWay && !decided_) {
    decided_ = true;
    playing_ = std::bernoulli_distribution(kShare)(random_);
    restUntil_ = seconds + std::uniform_real_distribution<double>(kShortestRest, kLongestRest)(random_);
    rounds_ += playing_;
  }
  // A continued round is the random player's again.
  if (!underWay) playing_ = false;
  Player().SetEnabled(playing_);
  return playing_ && seconds < restUntil_;
}
