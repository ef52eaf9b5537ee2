#pragma once
#include "engine/ui/ui_event.h"
#include "play/game_round_data.h"

// A round that is over, as the layers above hear it.
struct RoundEnded {
  GameRoundData round;      // its tier as the result shows it, -1 to 5
  int bestScoreBefore = 0;  // the song's best before this round
  bool givenUp = false;     // given up at the continue offer, rather than played out or out of continues
};

// The one way from "round over" to the result: whoever listens (registered at
// start-up: the daily quests, the result, the app events) hears the round, then
// the lobby loads beneath what they opened.
class RoundEnd {
 public:
  static inline engine::UiEvent<const RoundEnded&> onEnded;

  static void End(const GameRoundData& round, bool givenUp);
};
