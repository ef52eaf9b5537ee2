#pragma once
#include "play/game_mode.h"

// What a round hands to the screens that end it: the continue offer and the result.
struct GameRoundData {
  int tier = -1;       // -1 none; 0..2 one to three stars; 3..5 one to three crowns
  int orgScore = 0;    // points counted so far
  int curScore = 0;    // the score shown
  int savedJewel = 0;  // jewels collected in the round
  float curBPM = 0;
  int retryCount = 0;  // continues used in the round
  GameMode gameMode = GameMode::Normal;
};
