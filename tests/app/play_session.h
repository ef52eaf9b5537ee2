#pragma once
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/song_data.h"
#include "engine/core/scene.h"
#include "lobby/item_list_music.h"
#include "lobby/ui_lobby.h"
#include "play/auto_player.h"
#include "play/effect_clips.h"
#include "play/game_manager.h"
#include "play/tile.h"
#include "play/tile_row.h"
#include "rewards/ui_popup_continue_game.h"
#include "rewards/ui_popup_daily_bonus.h"
#include "rewards/ui_popup_game_result.h"
#include "support/game/advert_card.h"
#include "support/game/booted_game.h"
#include "ui/popup_manager.h"
#include "ui/popup_type.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

// A new player's session, played only through the engine's input queue:
// taps where the buttons are drawn, lane keys, and the perfect player's fingers.
class PlaySession : public ::testing::Test {
 protected:
  explicit PlaySession(testing_support::Screen screen = testing_support::Screen::None)
      : game_{"lumo-play-through", screen} {
    EffectClips::Register(h().engine().clips());
  }

  testing_support::HeadlessEngine& h() { return game_.h(); }
  SceneControlManager& scenes() { return *SceneControlManager::Inst(); }
  PopupManager& popups() { return *PopupManager::Inst(); }
  PopupType Top() { return popups().CurrentPopupType; }
  int Jewels() { return PlayerDataManager::Inst()->JewelCount; }
  Music& Song1() { return *SongData::Inst()->Find(1); }

  void Restart() {
    game_.Restart();
    EffectClips::Register(h().engine().clips());
  }

  // Frames until `done` holds, at most `seconds` of them.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      h().Step();
    }
    return done();
  }
  // False while a start over has no managers yet.
  bool InScene(SceneType type) {
    return SceneControlManager::Exists() && scenes().CurrentSceneType == type && !scenes().IsLoadingScene;
  }

  void TapObject(const engine::GameObject& control) { h().Tap(control.transform().WorldPosition()); }
  // Taps the control `path` of the top popup once its opening has settled; false when it is not on screen.
  bool TapOnTop(std::string_view path) {
    h().StepSeconds(0.6f);
    Popup* top = popups().CurrentPopup.Get();
    engine::GameObject* control = top ? top->gameObject()->Find(path) : nullptr;
    if (!control || !control->activeInHierarchy()) return false;
    TapObject(*control);
    return true;
  }
  void PressKey(std::string_view name) {
    const std::int32_t key = SDL_GetKeyFromName(std::string(name).c_str());
    h().Key(key);
    engine::InputEvent up;
    up.type = engine::InputEvent::Type::KeyUp;
    up.key = key;
    h().engine().Inject(up);
    h().Step();
  }

  // The first start: the title, then the lobby with the daily bonus on top, claimed.
  void StartAndClaimTheDailyBonus() {
    h().world().LoadSceneAdditive(SceneNames::FirstLoad);
    h().Step();
    ASSERT_TRUE(scenes().ObjTitle);
    EXPECT_TRUE(scenes().ObjTitle->activeInHierarchy());
    ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
    ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupDailyBonus; }, 1));
    const int before = Jewels();
    const int bonus = PlayerDataManager::Inst()->dailyBonusRewardJewelCounts[0];
    ASSERT_GT(bonus, 0);
    ASSERT_TRUE(TapOnTop("MainPanel/ButtonClaim"));
    EXPECT_EQ(Jewels(), before + bonus);
    EXPECT_EQ(PrefKeys::JewelCount.Get(), before + bonus);
    ASSERT_EQ(Top(), PopupType::PopupRewardJewel);
    ASSERT_TRUE(TapOnTop("MainPanel/ButtonOK"));
    EXPECT_EQ(Jewels(), before + bonus);
  }

  // Song 1's row of the shown song list, or null.
  ItemListMusic* Song1Row() {
    for (const auto& scene : h().world().Scenes()) {
      std::vector<ItemListMusic*> items;
      scene->root()->GetComponentsInChildren(items);
      for (ItemListMusic* item : items) {
        if (item->music && item->music->index == 1 && item->gameObject()->activeInHierarchy()) return item;
      }
    }
    return nullptr;
  }

  // The lobby screen's control `path`, or null.
  engine::GameObject* InLobby(std::string_view path) {
    for (const auto& scene : h().world().Scenes()) {
      std::vector<UILobby*> lobbies;
      scene->root()->GetComponentsInChildren(lobbies);
      for (UILobby* lobby : lobbies) {
        if (engine::GameObject* o = lobby->gameObject()->Find(path)) return o;
      }
    }
    return nullptr;
  }

  // Closes the lobby's opening popups by their close buttons.
  void CloseTheLobbysPopups() {
    for (int guard = 0; Top() != PopupType::None && guard < 5; ++guard) {
      ASSERT_TRUE(TapOnTop("MainPanel/ButtonClose")) << PopupTypeName(Top());
    }
    ASSERT_EQ(Top(), PopupType::None);
  }

  // Closes the lobby's opening popups and taps play on song 1.
  void PlaySong1FromTheLobby() {
    ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
    ItemListMusic* song1 = Song1Row();
    ASSERT_NE(song1, nullptr);
    ASSERT_TRUE(song1->BtnPlay && song1->BtnPlay->activeInHierarchy());
    TapObject(*song1->BtnPlay);
    ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Game) && GameManager::Exists(); }, 5));
  }

  // A new player's first round opens the tutorial, which pages through by itself.
  void GoThroughTheTutorial() {
    ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::PopupTutorial; }, 1));
    ASSERT_TRUE(StepUntil([this] { return Top() == PopupType::None; }, 8));
    EXPECT_TRUE(PrefKeys::IsTutorialShown.Get());
  }

  GameManager& Round() { return *GameManager::Inst(); }
  // A lane of the row to clear without a tile to touch.
  int EmptyLane() {
    TileRow* row = Round().FindRow(Round().clearRow);
    if (!row) return -1;
    for (std::size_t lane = 0; lane < row->tiles.size(); ++lane) {
      if (row->tiles[lane] && !row->tiles[lane]->isTargetTile) return static_cast<int>(lane);
    }
    return -1;
  }
  engine::Vec2 OnLane(int lane) {
    const Tile& tile = *Round().FindRow(Round().clearRow)->tiles[static_cast<std::size_t>(lane)];
    return tile.transform().WorldPosition() + engine::Vec2{0, tile.height / 2};
  }
  // The interstitial moment comes, and on the desktop nothing covers the screen for it.
  void ExpectNoInterstitialCard() {
    h().Step();
    EXPECT_FALSE(testing_support::ShownAdvertCard()) << "no interstitial card on the desktop";
  }
  bool ContinueOffered() { return Top() == PopupType::PopupContinueGame; }
  UIPopupGameResult* Result() { return dynamic_cast<UIPopupGameResult*>(popups().CurrentPopup.Get()); }

 private:
  testing_support::BootedGame game_{"lumo-play-through"};
};
