// Every screen of the game, drawn by the software renderer with the real fonts
// in every language: no label shows text wider than its box, nor a wrapped
// label more lines than its box holds, nor a text cut short to fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/localizing_string_manager.h"
#include "data/player_options.h"
#include "data/table_languages.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "lobby/item_list_music.h"
#include "lobby/song_finder.h"
#include "lobby/song_search_bar.h"
#include "lobby/ui_list_music.h"
#include "lobby/ui_lobby.h"
#include "play/game_round_data.h"
#include "rewards/round_of.h"
#include "rewards/ui_popup_continue_game.h"
#include "rewards/ui_popup_daily_bonus.h"
#include "rewards/ui_popup_game_result.h"
#include "support/game/offscreen_game.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"

namespace {

using engine::Vec2;

// Keys with the longest names a player may bind.
const PlayerOptions::LaneKeyNames kLongKeyNames{"Backspace", "Left Shift", "Right Ctrl", "Keypad Enter"};

// Each test runs once per language code, with an offscreen game of its own. The usual pattern is
// to bring up a screen, step some frames so that it settles, and then measure every label on it.
class ScreenFitTest : public ::testing::TestWithParam<std::string_view> {
 protected:
  void SetUp() override {
    // The long key names are bound through the game's set-up callback, so that labels which show
    // lane keys are measured at their widest.
    game_ = std::make_unique<testing_support::OffscreenGame>("lumo-fit", [] { PlayerOptions::SetLaneKeys(kLongKeyNames); });
    ASSERT_TRUE(game_->started());
    engine_ = &game_->engine();
    // The language is switched on a running game, and the frames after it let the labels take up
    // their new texts before a test looks.
    LocalizingStringManager::Inst()->SetLanguage(GetParam());
    Step(60);
  }
  void Step(int frames) { game_->Step(frames); }
  void CloseAll() { game_->CloseAll(); }

  static std::string PathOf(const engine::GameObject& object) {
    std::string path(object.name());
    // Names are put in front while climbing, so a Label in a Panel under Root reads
    // "Root/Panel/Label" in a failure message.
    for (const engine::GameObject* up = object.Parent(); up; up = up->Parent()) path = std::string(up->name()) + "/" + path;
    return path;
  }

  // Every label on screen now, measured as the renderer drew it.
  void ExpectEveryLabelFits(const std::string& screen) {
    engine::RenderBackend& measure = engine_->renderer();
    int looked = 0;
    std::vector<engine::Text*> labels;
    for (const auto& scene : engine_->world().Scenes()) scene->root()->GetComponentsInChildren(labels);
    for (const engine::Text* label : labels) {
      // Disabled and empty labels draw nothing, and they are not counted as looked at either.
      if (!label->enabled() || label->text.empty()) continue;
      // The fitted text can differ from the label's own in size and content. A text that was cut
      // fits its box, so the size check alone would pass it; the second expectation compares the
      // two texts for that reason.
      const engine::FittedText& shown = label->Shown(measure);
      ++looked;
      const Vec2 box = label->transform().size;
      const Vec2 size = label->wrap ? measure.MeasureWrappedText(shown.text, shown.fontSize, box.x)
                                    : measure.MeasureText(shown.text, shown.fontSize);
      // An empty text still measures one line high, which gives the line height at this font size.
      const float oneLine = measure.MeasureText("", shown.fontSize).y;
      const bool tooWide = size.x > box.x;
      // A box lower than one line may still hold one: with a box of 20 and a line of 24, one line
      // passes and two, at 48, fail. Labels that do not wrap are held to their width alone.
      const bool tooTall = label->wrap && size.y > std::max(box.y, oneLine);
      EXPECT_FALSE(tooWide || tooTall) << screen << " (" << GetParam() << "): " << PathOf(*label->gameObject())
                                       << " shows \"" << shown.text << "\" " << size.x << "x" << size.y
                                       << " in a box of " << box.x << "x" << box.y;
      // A box of no size is a label placed by its text alone, never cut.
      EXPECT_TRUE(shown.text == label->text || !(box.x > 0 && box.y > 0))
          << screen << " (" << GetParam() << "): " << PathOf(*label->gameObject()) << " cuts \"" << label->text
          << "\" to \"" << shown.text << "\"";
    }
    // Without this, a screen that failed to appear would pass, having no label to fail on.
    EXPECT_GT(looked, 0) << screen;
  }

  std::unique_ptr<testing_support::OffscreenGame> game_;
  // Borrowed from game_, which owns the engine, so it is valid only while game_ lives.
  engine::Engine* engine_ = nullptr;
};

TEST_P(ScreenFitTest, EveryLabelOfTheLobbyAndItsListsFits) {
  UILobby* lobby = engine_->world().FindObjectOfType<UILobby>();
  ASSERT_NE(lobby, nullptr);
  // The toggles and the list menus share their index, so tab n shows list n.
  for (std::size_t tab = 0; tab < lobby->ToggleTabMenu.size(); ++tab) {
    lobby->ToggleTabMenu[tab]->SetIsOn(true);
    Step(10);
    // The rows are reused as the list scrolls: look at every song's row.
    engine::ScrollRect* list = lobby->ObjListMenus[tab]->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    // Walks the list from one end to the other in about fifty stops, close enough together that
    // rows reused for other songs are each seen.
    for (float y = 1; y >= 0; y -= 0.02f) {
      list->SetNormalizedPosition({0, y});
      Step(2);
      ExpectEveryLabelFits("the lobby, tab " + std::to_string(tab) + " at " + std::to_string(y));
    }
  }
}

TEST_P(ScreenFitTest, EveryOrderOfTheSortButtonAndASearchThatFindsNothingFit) {
  auto* bar = engine_->world().FindObjectOfType<SongSearchBar>();
  ASSERT_NE(bar, nullptr);
  for (SongSort sort : song_finder::kSorts) {
    song_finder::StoreSort(sort);
    // Storing an order and showing it are separate calls; the button's label is measured after
    // both.
    bar->ShowSort();
    Step(2);
    ExpectEveryLabelFits("the lobby, " + std::string(song_finder::SortNameKey(sort)));
  }
  UIListMusic::search = "no such song";
  UIListMusic::ShowFoundInAll();
  Step(2);
  ExpectEveryLabelFits("the lobby finding no song");
  // The search text is static and outlives this test's game, so it is cleared, and the order put
  // back, for the tests that run next in the same process.
  UIListMusic::search.clear();
  song_finder::StoreSort(SongSort::Number);
}

TEST_P(ScreenFitTest, EveryLabelOfEveryPopupFits) {
  for (int type = 0; type < kPopupTypeCount; ++type) {
    const auto popup = static_cast<PopupType>(type);
    // Types that do not open are skipped rather than failed.
    if (!PopupManager::Inst()->Open(popup)) continue;
    Step(40);
    ExpectEveryLabelFits(std::string(PopupTypeName(popup)));
    Popup* top = PopupManager::Inst()->CurrentPopup.Get();
    // The round's popups as a round ends: a long best score, jewels to double, a continue at a price.
    if (auto* result = dynamic_cast<UIPopupGameResult*>(top)) {
      GameRoundData round = RoundOf(2, 1234567, 120);
      round.curBPM = 180;
      result->SetData({round});
      Step(180);
      ExpectEveryLabelFits("PopupGameResult, a round shown");
    }
    if (auto* offer = dynamic_cast<UIPopupContinueGame*>(top)) {
      GameRoundData round;
      round.curScore = 1234567;
      round.savedJewel = 120;
      offer->SetData(round);
      Step(40);
      ExpectEveryLabelFits("PopupContinueGame, a round failed");
    }
    if (auto* bonus = dynamic_cast<UIPopupDailyBonus*>(top)) {
      // The popup's second form appears only on a fresh opening after a claim, hence the claim,
      // close and open. The pointer taken before the close is not used again.
      bonus->OnPressClaim();  // opened again the same day, it offers one more for an advert
      CloseAll();
      PopupManager::Inst()->Open(popup);
      Step(40);
      ExpectEveryLabelFits("PopupDailyBonus, claimed today");
    }
    // Popups left open would stay on screen and be measured again under the next one's name.
    CloseAll();
  }
}

TEST_P(ScreenFitTest, EveryLabelOfTheBoardFits) {
  UIListMusic* list = engine_->world().FindObjectOfType<UIListMusic>();
  ASSERT_NE(list, nullptr);
  const Vec2 play = list->content->Child(0)->GetComponent<ItemListMusic>()->BtnPlay->transform().WorldPosition();
  engine_->events().PointerDown(0, play);
  // A frame runs between press and release, so the button sees them as two events, as with a real
  // finger.
  Step(1);
  engine_->events().PointerUp(0, play);
  // Waits at most 300 frames; the assertion below tells an arrival from a wait that ran out.
  for (int i = 0; i < 300 && SceneControlManager::Inst()->CurrentSceneType != SceneType::Game; ++i) Step(1);
  ASSERT_EQ(SceneControlManager::Inst()->CurrentSceneType, SceneType::Game);
  Step(30);
  ExpectEveryLabelFits("the board");
}

std::vector<std::string_view> AllLanguages() {
  std::vector<std::string_view> codes;
  // Taken from the game's own language table, so a language added there is tested without a change
  // here.
  for (const TableLanguage& language : TableLanguage::kAll) codes.push_back(language.code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenFitTest, ::testing::ValuesIn(AllLanguages()), [](const auto& info) {
  std::string name(info.param);
  // Test names allow only letters, digits and underscores, so a code such as "pt-BR" becomes
  // "pt_BR".
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

}  // namespace
