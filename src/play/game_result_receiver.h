#pragma once
#include "play/game_mode.h"

// Implemented by the result popup: what a finished round hands it.
class GameResultReceiver {
 public:
  virtual ~GameResultReceiver() = default;
  virtual void SetData(int tier, int score, int jewel, int bpm, int retryCount, GameMode gameMode) = 0;
};
