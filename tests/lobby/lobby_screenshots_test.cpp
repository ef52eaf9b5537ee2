// Draws the lobby's screens in the software renderer and saves them as PNG
// pictures: into LUMO_SHOTS_DIR when it is set, else a temporary folder.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analytics/app_event_manager.h"
#include "app/game_scenes.h"
#include "app/scene_lobby.h"
#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/global_setting.h"
#include "data/localizing_string_manager.h"
#include "data/player_options.h"
#include "data/pref_keys.h"
#include "data/prefs.h"
#include "data/quest_sheet.h"
#include "data/song_data.h"
#include "data/table_languages.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "lobby/banner_manager.h"
#include "lobby/banner_quest_progress.h"
#include "lobby/item_list_music.h"
#include "lobby/ui_list_music.h"
#include "lobby/ui_lobby.h"
#include "lobby/ui_popup_settings.h"
#include "play/game_mode.h"
#include "rewards/round_of.h"
#include "rewards/ui_popup_game_result.h"
#include "shop/jewel_shop.h"
#include "support/game/offscreen_game.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

namespace {

namespace fs = std::filesystem;

// Every test gets a game of its own, started offscreen in SetUp and destroyed in TearDown. A test
// changes the game through its singletons or input events, advances it with Step, and then looks
// at it with Shoot and ShownTexts. A change needs at least one Step before the picture if it takes
// effect during a frame.
class LobbyScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* shots = std::getenv("LUMO_SHOTS_DIR");
    // The process id in the temporary folder's name keeps two runs at the same time from writing
    // over each other's pictures.
    out_ = shots ? fs::path(shots) : fs::temp_directory_path() / ("lumo-shots-" + std::to_string(::getpid()));
    fs::create_directories(out_);
    game_ = std::make_unique<testing_support::OffscreenGame>("lumo-shots-save");
    ASSERT_TRUE(game_->started());
    engine_ = &game_->engine();
  }
  void TearDown() override {
    // The game goes first, and from here engine_ points at nothing valid. A folder named by the
    // variable is kept for looking at, while the temporary one is deleted with its pictures.
    game_.reset();
    if (!std::getenv("LUMO_SHOTS_DIR")) fs::remove_all(out_);
  }
  void Step(int frames) { game_->Step(frames); }
  void CloseAll() { game_->CloseAll(); }
  // The name becomes the file's name, so it must be unique among the tests when they all save into
  // one folder. A failed ASSERT here leaves this helper but not the test that called it.
  void Shoot(const std::string& name) {
    const fs::path file = out_ / (name + ".png");
    ASSERT_TRUE(engine_->SaveScreenshot(file)) << file;
    EXPECT_GT(fs::file_size(file), 10'000u) << file;  // a drawn screen, not an empty one
  }

  // The texts on screen now, as drawn.
  std::set<std::string> ShownTexts() {
    // A set, so a word shown twice counts once. Position and overlap are not looked at: a text
    // covered by a popup is still in the set, which is why the settings test can expect the
    // lobby's tab name while the settings are open.
    std::set<std::string> shown;
    for (const auto& scene : engine_->world().Scenes()) {
      std::vector<engine::Text*> texts;
      scene->root()->GetComponentsInChildren(texts);
      for (const engine::Text* text : texts) {
        if (text->enabled() && !text->text.empty()) shown.insert(text->text);
      }
    }
    return shown;
  }
  // Needs an earlier Shoot of the same name. A file that cannot be opened reads as an empty
  // string, not as an error.
  std::string Bytes(const std::string& name) {
    std::ifstream in(out_ / (name + ".png"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::unique_ptr<testing_support::OffscreenGame> game_;
  // Borrowed from game_, which owns the engine.
  engine::Engine* engine_ = nullptr;
  fs::path out_;
};

TEST_F(LobbyScreenshotTest, LobbyTilesShopOfferAndBanner) {
  UILobby* lobby = engine_->world().FindObjectOfType<UILobby>();
  ASSERT_NE(lobby, nullptr);
  Shoot("lobby_all_songs");

  // The likes are set straight on the song data, before the liked tab is turned on, so that its
  // picture has songs to show.
  for (int song : {1, 3, 4, 6}) SongData::Inst()->Find(song)->isLike = true;
  SongData::Inst()->SaveSongLike();
  lobby->ToggleTabMenu[1]->SetIsOn(true);
  Step(10);
  EXPECT_TRUE(lobby->ObjListMenus[1]->activeSelf());
  EXPECT_FALSE(lobby->ObjListMenus[0]->activeSelf());
  Shoot("lobby_liked");
  lobby->ToggleTabMenu[0]->SetIsOn(true);

  PopupManager::Inst()->Open(PopupType::PopupTileCollection);
  // Popups in this test get 40 frames between opening and their picture, and CloseAll takes each
  // one away before the next is opened, so no picture holds two of them.
  Step(40);
  Shoot("tile_collection");
  CloseAll();

  JewelShop::Open();
  Step(40);
  Shoot("jewel_shop");
  CloseAll();

  PopupManager::Inst()->Open(PopupType::PopupNewSong);
  Step(40);
  Shoot("new_songs");
  CloseAll();

  PopupManager::Inst()->Open(PopupType::PopupSpecialPack_5);
  Step(40);
  Shoot("package_offer");
  CloseAll();

  // A quest made by hand, so the banner does not depend on what the quest sheet holds or on the
  // player's progress.
  QuestSheetCustomData quest;
  quest.cleartype = "PLAY_SONG";
  quest.param1 = 3;
  auto* banner = dynamic_cast<BannerQuestProgress*>(BannerManager::Inst()->Open(BannerType::QuestProgress));
  ASSERT_NE(banner, nullptr);
  banner->SetQuestIndex(quest, 3);
  // The frame count is part of the picture: it catches the banner while it moves, so a change to
  // the slide's timing changes what is saved.
  Step(14);  // sliding in
  Shoot("banner_sliding_in");
}

TEST_F(LobbyScreenshotTest, SettingsInChineseAndInEnglishAndTheLobbyInEnglish) {
  auto* settings = dynamic_cast<UIPopupSettings*>(PopupManager::Inst()->Open(PopupType::PopupSettings));
  ASSERT_NE(settings, nullptr);
  Step(40);
  Shoot("settings_zh");
  // The language sheet's words, as a player reads them.
  std::set<std::string> shown = ShownTexts();
  // The third word is the lobby's tab, behind the open popup, so both screens are checked for
  // their language at once.
  EXPECT_TRUE(shown.count("设置") && shown.count("轨道按键") && shown.count("全部歌曲"));
  EXPECT_FALSE(shown.count("Settings") || shown.count("Lane Keys"));
  // The language changes while the popup stays open. The same popup and the lobby behind it must
  // replace their words in place, without being opened again.
  settings->OnPressLanguage(PlayerOptions::kEnglish);
  settings->OnPressLaneKey(2);  // waiting for the third lane's key
  Step(10);
  Shoot("settings_en");
  shown = ShownTexts();
  EXPECT_TRUE(shown.count("Settings") && shown.count("Lane Keys") && shown.count("All Songs"));
  EXPECT_FALSE(shown.count("设置") || shown.count("轨道按键") || shown.count("全部歌曲"));
  EXPECT_NE(Bytes("settings_zh"), Bytes("settings_en")) << "the words changed, and so did the picture";
  CloseAll();
  Shoot("lobby_en");
  shown = ShownTexts();
  EXPECT_TRUE(shown.count("All Songs") && shown.count("Liked"));
  // Besides the Chinese tab names, the popup's title must be gone too, which shows that CloseAll
  // really took the settings away.
  EXPECT_FALSE(shown.count("全部歌曲") || shown.count("我喜欢的") || shown.count("Settings"));
}

// The lobby, a round's result and the settings in languages of other scripts:
// Hangul, kana and Han, Thai, Cyrillic and Vietnamese's marks.
TEST_F(LobbyScreenshotTest, TheLobbyTheResultAndTheSettingsInKoreanJapaneseThaiRussianAndVietnamese) {
  // The same instance whose language the loop switches. The expected words are looked up after
  // each switch, so the test needs no translations of its own.
  const LocalizingStringManager* strings = LocalizingStringManager::Inst();
  for (const char* code : {"ko", "ja", "th", "ru", "vi"}) {
    SCOPED_TRACE(code);
    LocalizingStringManager::Inst()->SetLanguage(code);
    Step(10);
    Shoot(std::string("lobby_") + code);
    // This compares strings and not glyphs: a character the font cannot draw would still pass here
    // and shows up only in the saved picture.
    EXPECT_TRUE(ShownTexts().count(strings->GetLangValue("LOBBY_TAB_ALL_SONGS"))) << "the lobby's tab in its language";

    auto* result = dynamic_cast<UIPopupGameResult*>(PopupManager::Inst()->Open(PopupType::PopupGameResult));
    ASSERT_NE(result, nullptr);
    GameRoundData round = RoundOf(2, 1234567, 120);
    round.curBPM = 180;
    result->SetData({round});
    Step(180);
    Shoot(std::string("result_") + code);
    CloseAll();

    auto* settings = dynamic_cast<UIPopupSettings*>(PopupManager::Inst()->Open(PopupType::PopupSettings));
    ASSERT_NE(settings, nullptr);
    Step(40);
    Shoot(std::string("settings_") + code);
    const std::set<std::string> shown = ShownTexts();
    EXPECT_TRUE(shown.count(strings->GetLangValue("SETTINGS_TITLE")));
    // A language's own name comes from the language table and not from the translated strings.
    // Find's result is used unchecked, so every code in the loop must be in that table.
    EXPECT_TRUE(shown.count(std::string(TableLanguage::Find(code)->ownName))) << "the language by its own name";
    // Catches a fallback to English or Simplified Chinese. It holds for Japanese as well, whose
    // word for settings is written with other characters than the Chinese one.
    EXPECT_FALSE(shown.count("Settings") || shown.count("设置"));
    CloseAll();
  }
}

TEST_F(LobbyScreenshotTest, TappingPlayOnTheFirstSongStartsItsRound) {
  UIListMusic* list = engine_->world().FindObjectOfType<UIListMusic>();
  ASSERT_NE(list, nullptr);
  auto* first = list->content->Child(0)->GetComponent<ItemListMusic>();
  ASSERT_EQ(first->Index(), 1);
  // The button's place is read before the press and used for the release too, so both land on the
  // same point although a frame passes between them.
  const engine::Vec2 play = first->BtnPlay->transform().WorldPosition();
  engine_->events().PointerDown(0, play);
  Step(1);
  engine_->events().PointerUp(0, play);
  // Waits for the scene change one frame at a time, 300 at most. If the game scene does not come,
  // the loop ends and the next line reports it, so the test cannot hang.
  for (int i = 0; i < 300 && SceneControlManager::Inst()->CurrentSceneType != SceneType::Game; ++i) Step(1);
  EXPECT_EQ(SceneControlManager::Inst()->CurrentSceneType, SceneType::Game);
  EXPECT_EQ(SongParser::Inst()->ChosenSong().index, 1);
  EXPECT_FALSE(first->btnPlayTweener.IsActive());
}

// Taps as the player does and text as the platform sends it, through the engine's input queue.
TEST_F(LobbyScreenshotTest, TheSearchWithResultsAndTheSortByDifficulty) {
  LocalizingStringManager::Inst()->SetLanguage("en");
  Step(10);
  UILobby* lobby = engine_->world().FindObjectOfType<UILobby>();
  ASSERT_NE(lobby, nullptr);
  // Press and release come in the same frame, without the frame between them that the play
  // button's test has. The two frames after them let the tap take effect.
  auto tap = [this](const engine::GameObject& control) {
    const engine::Vec2 at = control.transform().WorldPosition();
    engine_->events().PointerDown(0, at);
    engine_->events().PointerUp(0, at);
    Step(2);
  };
  // Inject puts the event in the engine's queue, so it is handled when frames run; the steps here
  // make it arrive before the next event is sent.
  auto send = [this](engine::InputEvent::Type type, std::int32_t key, std::string text) {
    engine::InputEvent event;
    event.type = type;
    event.key = key;
    event.text = std::move(text);
    engine_->Inject(event);
    Step(2);
  };
  engine::GameObject* box = lobby->gameObject()->Find("SongSearch/SearchPlate/Search");
  ASSERT_NE(box, nullptr);
  tap(*box);
  send(engine::InputEvent::Type::Text, 0, "the");
  Step(30);
  Shoot("lobby-search");
  // "the" stands in the middle of both titles found, so the search is not tied to a title's
  // beginning. "Amazing Grace" does not contain it and must drop out.
  std::set<std::string> shown = ShownTexts();
  EXPECT_TRUE(shown.count("Deck the Halls") && shown.count("Joy to the World"));
  EXPECT_FALSE(shown.count("Amazing Grace"));

  // One backspace for each letter of "the". The count must follow the typed text, because the
  // placeholder expected below shows only in an empty box.
  for (int k = 0; k < 3; ++k) send(engine::InputEvent::Type::KeyDown, SDLK_BACKSPACE, "");
  send(engine::InputEvent::Type::KeyDown, SDLK_RETURN, "");
  // One tap steps from the order by number to the order by difficulty, so the test relies on
  // starting from the order by number.
  tap(*lobby->gameObject()->Find("SongSearch/BtnSort"));
  Step(30);
  Shoot("lobby-sort");
  shown = ShownTexts();
  EXPECT_TRUE(shown.count("By difficulty") && shown.count("Amazing Grace") && shown.count("Search title or composer"));
  // The search is a static member and outlives this test's game; left set, it would filter the
  // lists of the next test in the same process. The stored order is put back with it.
  UIListMusic::search.clear();
  PrefKeys::SongSort.Set(0);
}

}  // namespace

// The keyboard's focus ring on the lobby and on a dialog, after Tab key events; the
// mouse hides it again.
TEST_F(LobbyScreenshotTest, TheFocusRingOnTheLobbyAndOnADialog) {
  // Each press gets a frame of its own, so the focus moves one control at a time.
  const auto tab = [this](int times) {
    for (int i = 0; i < times; ++i) {
      engine::InputEvent key;
      key.type = engine::InputEvent::Type::KeyDown;
      key.key = SDLK_TAB;
      engine_->Inject(key);
      Step(1);
    }
  };
  Step(10);
  Shoot("lobby_without_focus");
  // The count depends on how many controls come before the first song: one more in the top bar or
  // the tabs would leave the ring short of the play button.
  tab(10);  // past the top bar and the tabs, onto the first song's play button
  Step(10);
  Shoot("focus-lobby");
  EXPECT_NE(Bytes("lobby_without_focus"), Bytes("focus-lobby")) << "the ring shows";
  ASSERT_NE(PopupManager::Inst()->Open(PopupType::PopupSettings), nullptr);
  Step(40);
  tab(5);  // past the close button and the volumes, onto the language
  Step(10);
  Shoot("focus-dialog");
  EXPECT_NE(engine_->events().navigation().focused(), nullptr);
  // The focus was on a lobby control when the popup opened. Tab must now move among the popup's
  // controls and not go on through the lobby behind it.
  EXPECT_TRUE(engine_->events().navigation().focused()->gameObject()->IsDescendantOf(
      PopupManager::Inst()->CurrentPopup->gameObject()));
}
