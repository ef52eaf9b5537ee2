#include "lobby/item_list_music.h"

#include <cmath>

#include "adverts/ad_manager.h"
#include "analytics/app_event_manager.h"
#include "analytics/song_unlock_record.h"
#include "charts/song_parser.h"
#include "data/localizing_string_manager.h"
#include "data/music_lock.h"
#include "data/player_data_manager.h"
#include "data/song_data.h"
#include "engine/base/resources.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "play/practice.h"
#include "lobby/ui_top_menu.h"
#include "shop/in_app_package_data.h"
#include "shop/jewel_shop.h"
#include "ui/scene_control_manager.h"
#include "ui/sound_sfx.h"
#include "ui/string_format.h"
#include "ui/ui_manager.h"

using engine::GameObject;

namespace {

// An empty reference, or one whose object is gone, is skipped, so a row can do without some of its
// badges.
void Show(const engine::Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

// A turn about the vertical axis, seen flat: the width follows the cosine.
void FlipQuarter(const engine::Ref<GameObject>& object) {
  GameObject* o = object.Get();
  if (!o) return;
  // The width at the start is the full width of the turn: from 1, it is 0.5 at 60 degrees and
  // about 0 at 90. ClearLastSong puts it back to 1 when the row is reused.
  const float from = o->transform().localScale.x;
  engine::Ref<GameObject> target(o);
  engine::TweenFloat(
      o, o, [] { return 0.0f; },
      [target, from](float degrees) {
        if (GameObject* t = target.Get()) t->transform().localScale.x = from * std::cos(degrees * 3.14159265f / 180);
      },
      90.0f, 1.0f)
      .SetEase(engine::Ease::InBounce);
}

// What every unlock of a song stores and reports, whichever row asked for it.
void RecordUnlock(Music& music, bool byAdvert) {
  RecordSongUnlock(music, byAdvert ? "AD" : "Jewel", byAdvert ? 0 : music.price);
  AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(7, music.index, music.musicTitle, music.index);
  SongData::Inst()->SetLock(music.index, false);
  SongData::Inst()->likeMusicDirtyChanged = true;  // the other tab's row of the song redraws when shown
}

}  // namespace

void ItemListMusic::SetData(int songIndex, TabMenu tabMenu) {
  if (songIndex != index) ClearLastSong();
  index = songIndex;
  listByTabMenu = tabMenu;
  if (GameObject* icons = iconTier.Get()) {
    for (const auto& child : icons->Children()) {
      child->SetActive(false);
      engine::World::Current().Destroy(child.get());
    }
  }
  music = SongData::Inst()->Find(index);
  if (!music) return;
  musicData.clear();  // read when the song is played
  auto* strings = LocalizingStringManager::Inst();
  textIndex->text = std::to_string(index);
  strings->SetFont(musicTitle.Get());
  strings->SetFont(musicComposer.Get());
  musicTitle->text = music->musicTitle;
  musicComposer->text = music->musicComposer;
  SetTier();
  SetLock();
  SetDifficulty();
  Show(NewBadge, music->Tag == 1);
  Show(HotBadge, music->Tag == 2);
  toggleMuteSound = true;
  ToggleLike->SetIsOn(music->isLike);
  toggleMuteSound = false;
  SetFirstPlayHint();
}

void ItemListMusic::SetTier() {
  const int tier = music->tier;
  // SetData has already removed the old icons, so a tier above 5 shows none.
  if (tier > 5) return;
  const bool stars = tier <= 2;
  Show(StarBadge, stars);
  Show(CrownBadge, !stars);
  if (engine::GridLayoutGroup* grid = gridLayout.Get()) grid->cellSize = stars ? engine::Vec2{32, 30} : engine::Vec2{40, 32};
  // Tiers 0 to 2 count stars and 3 to 5 count crowns, and the lowest of each already lights one.
  // Tier 4 gives 4 % 3 = 1, so crowns 0 and 1 are active and the third is not.
  const int earned = stars ? tier : tier % 3;
  for (int k = 0; k < 3; ++k) {
    if (stars) {
      SetTierIcon(k <= earned ? prefabActiveStar : prefabInactiveStar);
    } else {
      SetTierIcon(k <= earned ? prefabActiveCrown : prefabinactiveCrown);
    }
  }
}

void ItemListMusic::SetTierIcon(const std::string& prefab) {
  if (GameObject* icon = engine::Templates::Instantiate(prefab, iconTier.Get())) icon->SetActive(true);
}

void ItemListMusic::SetDifficulty() {
  Show(Difficulty, music->difficulty > 0);
  for (std::size_t k = 0; k < difficultyNotes.size(); ++k) {
    if (engine::Image* note = difficultyNotes[k].Get()) {
      note->color = static_cast<int>(k) < music->difficulty ? kDifficultyLit : kDifficultyDim;
    }
  }
}

// Every lock control is set, shown or hidden: a recycled row keeps nothing of its last song.
void ItemListMusic::SetLock() {
  const bool stepOpen = MusicLock::IsStepOpen(*music);
  const bool locked = !stepOpen && music->isLocked;
  Show(LockBadge, locked);
  Show(BtnUnlockJewel, locked && music->price != 0);
  Show(BtnUnlockAd, locked && music->price == 0);
  textPrice->text = std::to_string(music->price);
  if (!stepOpen) {
    Show(LockStepOpenBadge, false);
    return;
  }
  const Music* previous = SongData::Inst()->Find(index - 1);
  const MusicLock lock = MusicLock::Of(*music, previous);
  Show(LockStepOpenBadge, !lock.isAvailable);
  // The table's text places the song before, {1}, where its language puts it.
  textStepOpenDesc->text =
      StringFormat::Format(LocalizingStringManager::Inst()->GetLangValue(std::string(lock.stepOpenTextKey)),
                           lock.stepOpenCount, previous ? previous->musicTitle : "");
}

// A recycled row comes back for another song: what the last one left running or
// changed on it (the pulse and hint, the unlock flip) goes.
void ItemListMusic::ClearLastSong() {
  // Stopping the unlock effect also stops the play at its end, which would otherwise start the
  // song this row shows next.
  StopAllRoutines();
  // The tweens go before the scales are reset, or a running one would write its own value over
  // them.
  engine::World::Current().tweens().KillTweensIn(gameObject());
  btnPlayTweener = {};
  for (const auto* flipped : {&BtnPlay, &BtnUnlockAd, &BtnUnlockJewel, &LockBadge}) {
    if (GameObject* o = flipped->Get()) o->transform().localScale = {1, 1};
  }
  // PlayEffectUnlockMusic turns these off for its flip; without this the next song's unlock
  // buttons would not react.
  for (const auto* button : {&BtnUnlockAd, &BtnUnlockJewel}) {
    if (GameObject* o = button->Get()) {
      if (auto* image = o->GetComponent<engine::Image>()) image->raycastTarget = true;
    }
  }
  if (GameObject* hint = objTouchThis.Get()) {
    hint->SetActive(false);  // out of sight at once; freed at the end of the frame
    engine::World::Current().Destroy(hint);
  }
  // The hint lives until the end of the frame, so the reference is emptied by hand. Otherwise
  // SetFirstPlayHint, later in the same SetData, could take it for a hint still in use.
  objTouchThis.Reset();
}

void ItemListMusic::SetFirstPlayHint() {
  // Only song 1 carries the hint, and only until the player's first counted play.
  if (index != 1) return;
  if (PlayerDataManager::Inst()->TotalPlayCount != 0) {
    if (GameObject* hint = objTouchThis.Get()) engine::World::Current().Destroy(hint);
    objTouchThis.Reset();
    return;
  }
  // Set up again while the hint shows, the row keeps its one pulse and hint.
  if (!btnPlayTweener.IsActive()) {
    btnPlayTweener = engine::ScaleTo(BtnPlay.Get(), {1.1f, 1.1f}, 1.0f).SetLoops(-1, engine::LoopType::Restart);
  }
  if (!objTouchThis) {
    objTouchThis = engine::Templates::Instantiate(prefabTouchThis, gameObject());
    if (GameObject* hint = objTouchThis.Get()) hint->transform().localPosition = {152, -1.2f};
  }
}

void ItemListMusic::OnPressButtonPlay() {
  if (btnPlayTweener.IsActive()) {
    btnPlayTweener.Kill();
    if (GameObject* play = BtnPlay.Get()) play->transform().localScale = {1, 1};
    btnPlayTweener = {};
  }
  PlaySong();
}

bool ItemListMusic::PlaySong() {
  SoundSFX::Play(SFXIndex::GamePlayInLobby);
  if (!music) return false;
  if (musicData.empty()) musicData = engine::Resources::LoadText(music->musicFile).value_or("");
  return SongParser::Inst()->ParseTheSong(musicData, *music);
}

void ItemListMusic::OpenPractice() {
  if (!music || !BtnPlay || !BtnPlay->activeInHierarchy()) return;  // locked: nothing to practise yet
  practice::Request();
  if (!PlaySong()) practice::Cancel();
}

void ItemListMusic::OnLongPress(const engine::PointerEventData&) { OpenPractice(); }

void ItemListMusic::OnPressToggleLike(bool enabled) {
  if (!music) return;
  music->isLike = enabled;
  if (!toggleMuteSound) {
    SoundSFX::Play(SFXIndex::Click);
    SongData::Inst()->SaveSongLike();
    SongData::Inst()->likeMusicDirtyChanged = true;
  }
  if (listByTabMenu == TabMenu::Like && !music->isLike) engine::World::Current().Destroy(gameObject());
}

void ItemListMusic::OnPressButtonUnlockAd() {
  SoundSFX::Play(SFXIndex::Click);
  if (!music || !music->isLocked) return;  // a row not yet redrawn since the song was unlocked
  // The row may be gone or reused when the advert ends. Pressed on song 12 but showing 20 by then,
  // it fails the number test, and 12 is unlocked in the catalogue without an effect.
  engine::Ref<ItemListMusic> self(this);
  const int song = index;
  AdManager::instance()->ShowVideo([self, song] {
    ItemListMusic* row = self.Get();
    if (row && row->Index() == song) {
      row->UnlockMusic(true);
    } else if (Music* music = SongData::Inst()->Find(song); music && music->isLocked) {
      RecordUnlock(*music, true);  // the row went, or shows another song now: the advert was for this one
    }
  });
}

void ItemListMusic::OnPressButtonUnlockJewel() {
  SoundSFX::Play(SFXIndex::Click);
  if (!music || !music->isLocked) return;  // a row not yet redrawn since the song was unlocked
  // Payment comes first: when Spend refuses, the song stays locked and no effect plays.
  if (!JewelShop::Spend(music->price, AppEventManager::Category::Unlock_Song,
                        AppEventManager::NeededJewelsForWhat::Unlock_Song)) {
    return;
  }
  SoundSFX::Play(SFXIndex::UseJewelInLobby);
  UITopMenu::Inst()->ShowDecreaseJewelEffect();
  UnlockMusic(false);
}

void ItemListMusic::UnlockMusic(bool isReviveForAd) {
  if (!music || !music->isLocked) return;  // the advert may end after another row unlocked it
  RecordUnlock(*music, isReviveForAd);
  StartRoutine(PlayEffectUnlockMusic());
}

engine::Routine ItemListMusic::PlayEffectUnlockMusic() {
  for (const auto* button : {&BtnUnlockAd, &BtnUnlockJewel}) {
    if (GameObject* o = button->Get()) {
      if (auto* image = o->GetComponent<engine::Image>()) image->raycastTarget = false;
    }
  }
  FlipQuarter(BtnUnlockAd);
  FlipQuarter(BtnUnlockJewel);
  FlipQuarter(LockBadge);
  co_await engine::Seconds{1.0f};
  Show(BtnUnlockAd, false);
  Show(BtnUnlockJewel, false);
  Show(LockBadge, false);
  // The player went on meanwhile (the settings, a question): the song waits for its play button.
  if (UIManager::Inst()->DialogShown() || SceneControlManager::Inst()->IsLoadingScene) co_return;
  engine::Ref<ItemListMusic> self(this);
  const bool offered = InAppPackageData::Inst()->OnEventUnlockMusic([self] {
    if (ItemListMusic* row = self.Get()) row->OnPressButtonPlay();
  });
  if (!offered) OnPressButtonPlay();
}
