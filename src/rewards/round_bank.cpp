/*
 * Adds the round's jewels, raises the chosen song's records, and updates the score rank last, once
 * the new best is stored.
 */
#include "rewards/round_bank.h"

#include <algorithm>

#include "analytics/app_event_manager.h"
#include "charts/song_parser.h"
#include "data/player_data_manager.h"
#include "data/song_data.h"
#include "play/round_end.h"
#include "services/gpgs_manager.h"

void BankRound(const RoundEnded& end) {
  const GameRoundData& round = end.round;
  if (round.savedJewel > 0) {
    PlayerDataManager::Inst()->IncreaseJewel(round.savedJewel, AppEventManager::EarnedBy::Game_Reward);
  }
  const int number = SongParser::Inst()->ChosenSong().index;
  auto* songs = SongData::Inst();
  if (Music* song = number > 0 ? songs->Find(number) : nullptr) {
    // The larger value is kept: a stored tier of 3 stays 3 after a round that reached 1.
    songs->SetTier(song->index, std::max(song->tier, round.tier));
    songs->SetHighestScore(song->index, std::max(end.bestScoreBefore, round.curScore));
  }
  GPGSManager::Inst()->UpdateScoreRank();
}
