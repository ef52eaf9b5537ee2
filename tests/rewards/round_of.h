#pragma once
#include "play/game_round_data.h"

// A round as it ends: its tier, score (counted and shown alike), jewels and continues.
inline GameRoundData RoundOf(int tier, int score, int jewels, int retryCount = 0, GameMode mode = GameMode::Normal) {
  GameRoundData round;
  round.tier = tier;
  round.orgScore = round.curScore = score;
  round.savedJewel = jewels;
  round.curBPM = 140;
  round.retryCount = retryCount;
  round.gameMode = mode;
  return round;
}
