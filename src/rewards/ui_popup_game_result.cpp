/*
 * Shows how a round ended and leads on to a retry, the lobby or a suggested song. SetData copies
 * the round into the members once, starts the counting and icon routines and picks the suggestion;
 * the button handlers then work from those members. The round's own reward is not paid here, only
 * the extra jewels of an advert. Adverts answer later through callbacks, each guarded by its own
 * waiting flag. The ways out pass through OnEventClose, which sets leaving_ so that late presses
 * and callbacks that test it do nothing.
 */
#include "rewards/ui_popup_game_result.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "adverts/ad_manager.h"
#include "adverts/ad_network_manager.h"
#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "data/song_data.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "lobby/ui_list_music.h"
#include "lobby/ui_top_menu.h"
#include "play/shown.h"
#include "rewards/quest_manager.h"
#include "rewards/recommend_song.h"
#include "shop/in_app_package_data.h"
#include "shop/jewel_shop.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/sound_sfx.h"

namespace {

// The advert-doubling group: the parent of the parent of its amount.
engine::GameObject* DoublingGroup(const engine::Ref<engine::Text>& amount) {
  // Null when the text or either ancestor is missing, so callers test the result before using it.
  engine::GameObject* parent = amount ? amount->gameObject()->Parent() : nullptr;
  return parent ? parent->Parent() : nullptr;
}

// The top menu's free-jewels widget is hidden while the result is open.
void ShowJewelTimeBonus(bool shown) {
  if (!UITopMenu::Exists()) return;
  if (engine::GameObject* widget = UITopMenu::Inst()->objJewelTimeBonus.Get()) widget->SetActive(shown);
}

// The round's song in the catalogue; null when no song is chosen.
Music* SongOfRound() {
  const int number = SongParser::Inst()->ChosenSong().index;
  return number > 0 ? SongData::Inst()->Find(number) : nullptr;
}

}  // namespace

UIPopupGameResult* UIPopupGameResult::Show(const RoundEnded& end) {
  auto* popup = dynamic_cast<UIPopupGameResult*>(PopupManager::Inst()->Open(PopupType::PopupGameResult));
  if (popup) popup->SetData(end);
  return popup;
}

void UIPopupGameResult::SetData(const RoundEnded& end) {
  // A second call would start the counting and icon routines again on top of the first ones.
  if (shown_) {
    engine::Debug::LogWarning("the result already shows its round");
    return;
  }
  shown_ = true;
  const GameRoundData& round = end.round;
  const int score = round.curScore;
  const int jewelCount = round.savedJewel;
  // The range keeps the icon lookup in PlayEffectTier within its three places; -1 stands for no
  // tier reached.
  Tier = std::clamp(round.tier, -1, 5);
  Score = score;
  CurBPM = static_cast<int>(round.curBPM);
  RetryCount = round.retryCount;
  JewelCount = jewelCount;
  // The advert matches the reward only up to the cap: 7 jewels earn 7 more, 25 earn 10.
  JewelCountByAD = std::clamp(jewelCount, 0, kMaxJewelCountByAD);
  gameMode = round.gameMode;
  const Music* song = SongOfRound();
  HighScore = end.bestScoreBefore;

  const auto* strings = LocalizingStringManager::Inst();
  if (engine::Text* text = textMusicName.Get()) {
    text->text = song ? std::to_string(song->index) + ". " + song->musicTitle : std::string();
  }
  // "New Best!" against the best before the round, beside the best as it now stands.
  const bool newBest = HighScore < score;
  if (engine::Text* text = textBestScore.Get()) {
    text->text = strings->GetLangValue("INFO_BEST_SCORE_HEADER") + " " + std::to_string(newBest ? score : HighScore);
  }
  SetShown(iconNewBest, newBest);

  StartRoutine(NumberAnimation(textScore, score, ""));
  // This handle is kept, unlike the score's, because OnDoubledByAD has to stop this count and
  // start another on the same text.
  rewardAnimation_ = StartRoutine(NumberAnimation(textRewardJewel, jewelCount, "+"));
  if (jewelCount <= 0) {
    if (engine::GameObject* group = DoublingGroup(textRewardDoubleJewelByAD)) group->SetActive(false);
  } else {
    StartRoutine(NumberAnimation(textRewardDoubleJewelByAD, JewelCountByAD, "+"));
  }
  StartRoutine(PlayEffectTier(Tier));

  // The toggle is built switched off, so it is offered only for a song that is not liked yet.
  if (song && song->isLike) SetShown(ToggleLikeSong, false);
  SetRecommendSong();
  // No rating question: the desktop has no store page to rate the game on.
  ShowJewelTimeBonus(false);
}

// Counts a text up from 0 to the target in about a third of a second, as p grows by 3 per unscaled
// second. Text and header are taken by value because the routine goes on after its caller has
// returned. A target of 0 or less shows 0 and ends without waiting a frame.
engine::Routine UIPopupGameResult::NumberAnimation(engine::Ref<engine::Text> txt, int targetScore, std::string header) {
  const engine::Time& time = engine::World::Current().time();
  int shown = 0;
  float p = 0;
  auto show = [&] {
    if (engine::Text* text = txt.Get()) text->text = header + std::to_string(shown);
  };
  show();
  while (shown < targetScore) {
    // At p = 0.5 a target of 900 shows 450. Once p is clamped to 1, std::lerp returns the target
    // exactly, which is what ends the loop.
    shown = static_cast<int>(std::lerp(0.0, static_cast<double>(targetScore), static_cast<double>(std::clamp(p, 0.0f, 1.0f))));
    p += 3 * time.unscaledDeltaTime;
    show();
    co_await engine::NextFrame{};
  }
}

// Lights the reached icons one by one, each with its own sound. Tier 4 is in the crown row and 4 %
// 3 = 1, so two crowns land 0.3 seconds apart; below the first tier only the row of unlit stars is
// shown.
engine::Routine UIPopupGameResult::PlayEffectTier(int tier) {
  if (tier < 0) {
    SoundSFX::Play(SFXIndex::ResultPopupDefault);
    SetShown(ObjIconsStar, true);
    SetShown(ObjIconsCrown, false);
    co_return;
  }
  const bool crowns = tier >= 3;
  SetShown(ObjIconsStar, !crowns);
  SetShown(ObjIconsCrown, crowns);
  const auto& positions = crowns ? PosCrowns : PosStars;
  // Adding j to this value needs the three sounds of a row to follow one another in SFXIndex.
  const int first = static_cast<int>(crowns ? SFXIndex::ResultPopupCrown1 : SFXIndex::ResultPopupStar1);
  for (int j = 0; j <= tier % 3; ++j) {
    SoundSFX::Play(static_cast<SFXIndex>(first + j));
    if (engine::GameObject* at = positions[j].Get()) {
      engine::Templates::Instantiate(crowns ? prefabCrownEffect : prefabStarEffect, at);
    }
    co_await engine::SecondsRealtime{0.3f};
  }
}

void UIPopupGameResult::SetRecommendSong() {
  auto* songs = SongData::Inst();
  const std::vector<const Music*> catalogue(songs->listMusic.begin(), songs->listMusic.end());
  // Only the song's number is kept, and RecommendedSong looks it up again at each use; 0 or less
  // means there is no suggestion.
  selectedRecommendSongIndex =
      RecommendSong::Pick(catalogue, SongParser::Inst()->ChosenSong().index, PlayerDataManager::Inst()->JewelCount, random);
  const Music* song = RecommendedSong();
  SetShown(objRecommendSong, song != nullptr);
  if (!song) return;
  if (engine::Text* text = textRecommendSongTitle.Get()) text->text = song->musicTitle;
  if (engine::Text* text = textRecommendSongComposer.Get()) text->text = song->musicComposer;
  if (engine::Text* text = txtRecommendSongPrice.Get()) text->text = std::to_string(song->price);
  const bool locked = song->isLocked;
  SetShown(ObjRecommendSongBackPlay, !locked);
  SetShown(ObjRecommendSongBackUnlock, locked);
  // At most one of the three buttons shows: play for an open song, jewels for a locked one with a
  // price, an advert for a locked one priced 0.
  SetShown(btnRecommedSongPlay, !locked);
  SetShown(btnRecommedSongUnlock, locked && song->price > 0);
  SetShown(btnRecommedSongUnlockAd, locked && song->price == 0);
}

Music* UIPopupGameResult::RecommendedSong() const {
  return selectedRecommendSongIndex > 0 ? SongData::Inst()->Find(selectedRecommendSongIndex) : nullptr;
}

void UIPopupGameResult::OnPressDoubleJewelByAD() {
  if (leaving_ || doubled_ || JewelCount <= 0) return;
  SoundSFX::Play(SFXIndex::Click);
  // Set before the advert is requested, so the reward is accepted even if the callback comes at
  // once.
  waitingForDoubleAdvert_ = true;
  engine::Ref<UIPopupGameResult> self(this);
  AdManager::instance()->ShowVideo([self] {
    if (UIPopupGameResult* popup = self.Get()) popup->OnDoubledByAD();
  });
}

void UIPopupGameResult::OnDoubledByAD() {
  // Two presses can lead to two callbacks. The first clears the waiting flag and sets doubled_, so
  // the second pays nothing.
  if (!waitingForDoubleAdvert_ || doubled_ || leaving_) return;
  waitingForDoubleAdvert_ = false;
  doubled_ = true;
  // Without the stop two routines would write to the same text. The new count starts from 0 again:
  // a reward of 7 runs to 14, one of 25 to 35.
  rewardAnimation_.Stop();
  rewardAnimation_ = StartRoutine(NumberAnimation(textRewardJewel, JewelCount + JewelCountByAD, "+"));
  PlayerDataManager::Inst()->ReleaseShownJewels();
  if (engine::GameObject* group = DoublingGroup(textRewardDoubleJewelByAD)) group->SetActive(false);
  PlayerDataManager::Inst()->IncreaseJewel(JewelCountByAD, AppEventManager::EarnedBy::Game_Reward_WatchAD);
  InAppPackageData::Inst()->OnEventRewardJewelByWatchAD();
}

void UIPopupGameResult::OnPressButtonRetry() {
  if (leaving_) return;
  SoundSFX::Play(SFXIndex::Click);
  OnEventClose();  // this popup is gone from here on
  SceneControlManager::Inst()->LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Black());
}

void UIPopupGameResult::OnPressButtonGoToLobby() {
  if (leaving_) return;
  SoundSFX::Play(SFXIndex::Click);
  SongParser::Inst()->curMusic = nullptr;
  OnEventClose();  // this popup is gone from here on
  // Only singletons are used after the close, since the members are no longer there to read.
  if (QuestManager::Inst()->ExistRecvReward()) PopupManager::Inst()->Open(PopupType::PopupDailyQuest);
  AdNetworkManager::Inst()->ShowBanner();
}

void UIPopupGameResult::OnPressToggleLike(bool enabled) {
  Music* song = SongOfRound();
  if (!song) return;
  song->isLike = enabled;
  SoundSFX::Play(SFXIndex::Click);
  SongData::Inst()->SaveSongLike();
  // The lobby's lists are already built beneath this popup.
  UIListMusic::RefreshAll();
}

void UIPopupGameResult::OnPressButtonRecommendSongPlay() {
  if (leaving_) return;
  const Music* song = RecommendedSong();
  // A locked song is refused, so an unlock has to clear the lock before it calls this method.
  if (!song || song->isLocked) return;
  OnEventClose();  // this popup is gone from here on; the song is the catalogue's
  SoundSFX::Play(SFXIndex::GamePlayInLobby);
  std::optional<std::string> chart = engine::Resources::LoadText(song->musicFile);
  if (!chart) {
    engine::Debug::LogError("the chart " + song->musicFile + " of the suggested song is missing");
    return;
  }
  SongParser::Inst()->ParseTheSong(*chart, *song);
}

void UIPopupGameResult::OnPressButtonRecommendUnlockAd() {
  const Music* song = RecommendedSong();
  // Only a locked song priced 0 can be had for an advert; songs with a price go through the jewel
  // button.
  if (leaving_ || !song || !song->isLocked || song->price != 0) return;
  SoundSFX::Play(SFXIndex::Click);
  waitingForUnlockAdvert_ = true;
  engine::Ref<UIPopupGameResult> self(this);
  AdManager::instance()->ShowVideo([self] {
    if (UIPopupGameResult* popup = self.Get()) popup->OnRecommendUnlockedByAD();
  });
}

void UIPopupGameResult::OnRecommendUnlockedByAD() {
  if (!waitingForUnlockAdvert_ || leaving_) return;
  waitingForUnlockAdvert_ = false;
  UnlockRecommendSongMusic(true);
}

void UIPopupGameResult::OnPressButtonRecommendSongUnlockJewel() {
  const Music* song = RecommendedSong();
  if (leaving_ || !song || !song->isLocked || song->price <= 0) return;
  SoundSFX::Play(SFXIndex::Click);
  // The jewels are taken before anything is unlocked. If the payment fails, the shop opens over
  // this popup, which stays open so that the button can be pressed again.
  if (!PlayerDataManager::Inst()->DecreaseJewel(song->price, AppEventManager::Category::Unlock_Song)) {
    AppEventManager::Inst()->m_TempBox.jewelCategory = AppEventEnums::NeededJewelsForWhat::Unlock_Song;
    JewelShop::Open();
    return;
  }
  SoundSFX::Play(SFXIndex::UseJewelInLobby);
  if (UITopMenu::Exists()) UITopMenu::Inst()->ShowDecreaseJewelEffect();
  UnlockRecommendSongMusic(false);
}

// Shared end of both unlock buttons, where the flag tells an advert from jewels. It counts and
// reports the unlock, opens the song and then plays it. The test for a locked song keeps a
// repeated call from counting twice.
void UIPopupGameResult::UnlockRecommendSongMusic(bool isReviveForAd) {
  Music* song = RecommendedSong();
  if (!song || !song->isLocked) return;
  auto& box = AppEventManager::Inst()->m_TempBox;
  ++box.UnlockedSongsCount;
  PrefKeys::UnlockedSongsCount.Set(box.UnlockedSongsCount);
  auto* events = AppEventManager::Inst();
  events->SendAppEventSongUnlocked(isReviveForAd ? "AD" : "Jewel", isReviveForAd ? 0 : song->price, song->musicTitle,
                                   song->index, "In-game");
  events->SendAppEventInitialLaunchFunnel(7, song->index, song->musicTitle, song->index);
  // Must come before the song is started, because OnPressButtonRecommendSongPlay turns a locked
  // song away.
  SongData::Inst()->SetLock(song->index, false);
  engine::Ref<UIPopupGameResult> self(this);
  // If a package is offered, its callback starts the song; otherwise it starts right below. The
  // Ref covers a popup that has closed in the meantime.
  const bool offered = InAppPackageData::Inst()->OnEventUnlockMusic([self] {
    if (UIPopupGameResult* popup = self.Get()) popup->OnPressButtonRecommendSongPlay();
  });
  if (!offered) OnPressButtonRecommendSongPlay();
}

void UIPopupGameResult::OnEventClose() {
  if (leaving_) return;
  // Set first, so that a close triggered during this one returns at once.
  leaving_ = true;
  // Needed on every way out: if the reward was not doubled, the counters still hold the old
  // balance.
  PlayerDataManager::Inst()->ReleaseShownJewels();
  ShowJewelTimeBonus(true);
  Popup::OnEventClose();  // this popup is gone from here on
  AdManager::instance()->ShowYuanSheng(true);
}
