#pragma once
#include <array>
#include <string>

#include "charts/song_difficulty.h"
#include "data/music.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "lobby/tab_menu.h"
#include "ui/ui_art.h"

// One song of the list: number, title, composer, tier, badges, like, play and unlock.
// A long press or a right click on the row opens the song's practice.
class ItemListMusic : public engine::Component, public engine::LongPressHandler {
 public:
  engine::Ref<engine::Text> textIndex, musicTitle, musicComposer;
  std::string musicData;  // the chart's text
  engine::Ref<engine::GameObject> StarBadge, CrownBadge, LockBadge, LockStepOpenBadge, NewBadge, HotBadge;
  engine::Ref<engine::GameObject> BtnPlay, BtnUnlockJewel, BtnUnlockAd;
  engine::Ref<engine::Text> textPrice, textStepOpenDesc;
  engine::Ref<engine::GameObject> iconTier;
  std::string prefabActiveStar = "TierStarOn", prefabInactiveStar = "TierStarOff";
  std::string prefabActiveCrown = "TierCrownOn", prefabinactiveCrown = "TierCrownOff";
  engine::Ref<engine::GridLayoutGroup> gridLayout;
  engine::Ref<engine::Toggle> ToggleLike;
  // The difficulty mark: the song's notes lit, the rest dim; hidden for an unrated song.
  engine::Ref<engine::GameObject> Difficulty;
  std::array<engine::Ref<engine::Image>, song_difficulty::kMaxNotes> difficultyNotes;
  static constexpr engine::Color kDifficultyLit = UIArt::Accent;
  static constexpr engine::Color kDifficultyDim = engine::Color::Hex(0xffffff, 0.18f);
  std::string prefabTouchThis = "TouchThis";

  // Null until SetData finds a record. The like toggle writes straight into it, so the change is
  // seen by whoever reads the catalogue.
  Music* music = nullptr;  // the catalogue's own record
  TabMenu listByTabMenu = TabMenu::Music;
  // Active while the play button pulses, which keeps a second pulse from starting.
  engine::TweenHandle btnPlayTweener;
  engine::Ref<engine::GameObject> objTouchThis;
  // True at first, so a toggle change before the first SetData neither clicks nor saves.
  bool toggleMuteSound = true;

  int Index() const { return index; }
  void SetData(int index, TabMenu tabMenu);
  void SetTierIcon(const std::string& prefab);
  void OnPressButtonPlay();
  // A practice round of the song, when it can be played now.
  void OpenPractice();
  void OnLongPress(const engine::PointerEventData& data) override;
  void OnPressToggleLike(bool enabled);
  void OnPressButtonUnlockAd();
  void OnPressButtonUnlockJewel();
  void UnlockMusic(bool isReviveForAd);
  engine::Routine PlayEffectUnlockMusic();

 private:
  void SetTier();
  void SetLock();
  void SetDifficulty();
  void SetFirstPlayHint();
  void ClearLastSong();
  // Parses the song, which loads the game scene; false when it cannot be played.
  bool PlaySong();

  // 0 until the first SetData; the play hint belongs to song 1.
  int index = 0;
};
