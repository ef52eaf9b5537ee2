#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "engine/base/random_seed.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "play/round_end.h"
#include "ui/popup.h"

struct Music;

// The end of every round: it banks the round once (jewels, best tier and score),
// counts the score and reward up, lights the stars or crowns, offers to double
// the reward by an advert and suggests the next song.
class UIPopupGameResult : public Popup {
 public:
  static constexpr int kMaxJewelCountByAD = 10;

  engine::Ref<engine::Text> textMusicName;
  engine::Ref<engine::Text> textScore;
  engine::Ref<engine::Text> textBestScore;
  engine::Ref<engine::GameObject> iconNewBest;
  std::array<engine::Ref<engine::GameObject>, 3> PosStars;
  std::array<engine::Ref<engine::GameObject>, 3> PosCrowns;
  std::string prefabStarEffect = "ResultStarEffect";
  std::string prefabCrownEffect = "ResultCrownEffect";
  engine::Ref<engine::GameObject> ObjIconsStar;
  engine::Ref<engine::GameObject> ObjIconsCrown;
  engine::Ref<engine::Text> textRewardJewel;
  engine::Ref<engine::Text> textRewardDoubleJewelByAD;  // its parent's parent is the doubling group
  engine::Ref<engine::Toggle> ToggleLikeSong;
  engine::Ref<engine::GameObject> objRecommendSong;
  engine::Ref<engine::Text> textRecommendSongTitle;
  engine::Ref<engine::Text> textRecommendSongComposer;
  engine::Ref<engine::GameObject> btnRecommedSongPlay;
  engine::Ref<engine::GameObject> btnRecommedSongUnlock;
  engine::Ref<engine::GameObject> btnRecommedSongUnlockAd;
  engine::Ref<engine::Text> txtRecommendSongPrice;
  engine::Ref<engine::GameObject> ObjRecommendSongBackPlay;
  engine::Ref<engine::GameObject> ObjRecommendSongBackUnlock;

  std::int32_t Tier = -1;
  std::int32_t Score = 0;
  std::int32_t CurBPM = 0;
  std::int32_t RetryCount = 0;
  std::int32_t JewelCount = 0;
  std::int32_t JewelCountByAD = 0;
  std::int32_t HighScore = 0;
  std::int32_t selectedRecommendSongIndex = 0;
  GameMode gameMode = GameMode::Normal;

  // Opens the result over the ending round, which is banked already (BankRound); the
  // round's end then loads the lobby.
  static UIPopupGameResult* Show(const RoundEnded& end);

  // Shows the round, once per popup. The counters keep the balance before its reward
  // until it is doubled or the popup closes.
  void SetData(const RoundEnded& end);
  void OnPressDoubleJewelByAD();
  void OnPressButtonRetry();
  void OnPressButtonGoToLobby();
  void OnPressToggleLike(bool enabled);
  void OnPressButtonRecommendSongPlay();
  void OnPressButtonRecommendUnlockAd();
  void OnPressButtonRecommendSongUnlockJewel();
  void UnlockRecommendSongMusic(bool isReviveForAd);
  engine::Routine NumberAnimation(engine::Ref<engine::Text> txt, int targetScore, std::string header);
  engine::Routine PlayEffectTier(int tier);
  void OnEventClose() override;
  // Suggestions are drawn from this source; a fixed seed gives the same ones again.
  void SetRandomSeed(std::uint32_t seed) { random.seed(seed); }

 private:
  void SetRecommendSong();
  void OnDoubledByAD();
  void OnRecommendUnlockedByAD();
  Music* RecommendedSong() const;

  std::mt19937 random{engine::NextRandomSeed()};
  engine::RoutineHandle rewardAnimation_;
  bool shown_ = false;
  bool doubled_ = false;
  bool waitingForDoubleAdvert_ = false;
  bool waitingForUnlockAdvert_ = false;
  bool leaving_ = false;
};
