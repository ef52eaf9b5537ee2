/*
 * Closes a finished round: it packs the round's data with the song's stored best, tells the
 * listeners, then loads the lobby.
 */
#include "play/round_end.h"

#include <algorithm>

#include "adverts/ad_manager.h"
#include "charts/song_parser.h"
#include "data/song_data.h"
#include "ui/scene_control_manager.h"

namespace {

constexpr int kTopTier = 5;

// The stored best of the round's song; 0 when no song is chosen.
int StoredBestScore() {
  const int number = SongParser::Inst()->ChosenSong().index;
  const Music* song = number > 0 ? SongData::Inst()->Find(number) : nullptr;
  return song ? song->highestScore : 0;
}

}  // namespace

void RoundEnd::End(const GameRoundData& round, bool givenUp) {
  // The best is read before the listeners run, so one that stores a new best cannot alter
  // bestScoreBefore.
  RoundEnded ended{round, StoredBestScore(), givenUp};
  // A tier of 7 would be reported as 5.
  ended.round.tier = std::clamp(round.tier, -1, kTopTier);
  onEnded.Invoke(ended);
  SceneControlManager::Inst()->LoadScene(SceneType::Lobby, SceneChangeEffect::None, engine::Color::Black());
  if (givenUp) AdManager::instance()->ShowYuanSheng(false);
}
