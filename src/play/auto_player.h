#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/input_event.h"
#include "play/game_mode.h"
#include "play/game_round_data.h"

class GameManager;
class Tile;
class TileRow;

// The figures of a round as the result receives them, plus what scripts compare.
struct RoundSummary {
  GameRoundData round;
  int rows = 0;  // the clear-row cursor: rows cleared
  bool resultOpened = false;
};

// A perfect player for the round on screen: it presses the start button of its
// mode, touches every target of the row to clear when the row reaches the hit
// line, holds long tiles until they complete and takes every bonus tile. It
// touches through the event system, as a finger does, one pointer per lane.
// Put it on an object that outlives the game scene; it follows every round.
class AutoPlayer : public engine::Component {
 public:
  GameMode mode = GameMode::Normal;
  // Height above the board's foot at which a row's lower edge is touched.
  float hitLine = 285;
  // Where its touches go: the event system at once unless set, e.g. to the
  // engine's input queue, which hands them on in the next frame as a finger's.
  std::function<void(const engine::InputEvent&)> deliver;

  // The last round's figures, kept after its scene is gone.
  const RoundSummary& summary() const { return summary_; }

 protected:
  void Update() override;

 private:
  static constexpr std::int64_t kFirstPointer = 100;
  void Send(engine::InputEvent::Type type, std::int64_t pointer, engine::Vec2 world);
  void PressStart(GameManager& game);
  void TouchDueRows(GameManager& game);
  void TouchBonusRows(GameManager& game);
  void Touch(Tile& tile, int lane);
  void ReleaseCompletedHolds();
  void Snapshot(const GameManager& game);

  std::array<engine::Ref<Tile>, 4> holds_;
  engine::Ref<GameManager> round_;
  RoundSummary summary_;
};
