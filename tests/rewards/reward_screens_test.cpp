// Draws the reward screens in software and writes them as PNG files (to
// $LUMO_SHOTS_DIR when set), checking what a player would see in them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_scenes.h"
#include "charts/song_parser.h"
#include "data/prefs.h"
#include "data/song_data.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/settings.h"
#include "engine/core/templates.h"
#include "engine/render/frame_render_backend.h"
#include "engine/runtime/engine.h"
#include "lobby/banner.h"
#include "lobby/banner_manager.h"
#include "rewards/quest_manager.h"
#include "rewards/ui_popup_continue_game.h"
#include "rewards/ui_popup_daily_quest.h"
#include "rewards/ui_popup_game_result.h"
#include "rewards/ui_popup_reward_jewel.h"
#include "rewards/ui_popup_tutorial.h"
#include "round_of.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

namespace {

// Each test gets an offscreen engine started on the real scenes, advanced past loading, with the
// opening popups closed. The tests then open one popup at a time, let its motion finish, and
// compare single pixels or object positions. `game` is null when the engine could not start, so a
// test has to check it before anything else.
class RewardScreensTest : public ::testing::Test {
 protected:
  // Resources, settings, the clock and the store are set up before the engine starts, because the
  // scenes loaded afterwards read from them. The clock is pinned to 10:00 on 22 December 2026, so
  // nothing that depends on the day varies with the date of the run. A failed start returns early
  // and leaves the skipping to the tests.
  RewardScreensTest() {
    folder = std::filesystem::temp_directory_path() / ("lumo-reward-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const char* out = std::getenv("LUMO_SHOTS_DIR");
    // An unset or empty variable falls back to the temporary folder, which the destructor deletes,
    // so the pictures outlive the test only when a folder is given.
    shots = out && *out ? std::filesystem::path(out) : folder;
    engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
    // The second path names a file this fixture never creates, so the settings come from the test
    // data alone.
    engine::Settings::Load(std::filesystem::path(LUMO_TEST_DATA_DIR) / "settings.json", folder / "none.json");
    engine::Clock::Set(engine::FromLocal({2026, 12, 22, 10, 0, 0}));
    engine::Debug::SetQuiet(true);
    Prefs::Open(folder);
    engine::EngineConfig config;
    config.display = engine::EngineConfig::Display::Offscreen;
    config.silent = true;
    std::string error;
    game = engine::Engine::Start(std::move(config), error);
    if (!game) return;
    engine::Templates::Clear();
    RegisterGameScenes(*game);
    game->world().LoadSceneAdditive(SceneNames::FirstLoad);
    Run(2.2f);
    // Waits at most 600 frames, ten seconds of game time, so a load that never ends cannot hang
    // the test here.
    for (int i = 0; i < 600 && SceneControlManager::Inst()->IsLoadingScene; ++i) Run(1.0f / 60);
    while (PopupManager::Inst()->CurrentPopup) PopupManager::Inst()->Close();
    // No round is played in these tests, so the current song is chosen by hand for the popups that
    // follow a round.
    SongParser::Inst()->curMusic = SongData::Inst()->Find(1);
  }
  // The engine is destroyed while the store is still open, and the folder is removed only after
  // the store has closed. With a null `game` the reset does nothing and the rest still has to run.
  ~RewardScreensTest() override {
    game.reset();
    Prefs::Close();
    engine::Debug::SetQuiet(false);
    engine::Clock::Reset();
    std::filesystem::remove_all(folder);
  }

  // Time advances in whole frames, rounded up: Run(0.02f) draws two, at 0 and at about 0.0167, and
  // Run(0) draws none.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) game->Frame(1.0f / 60);
  }
  // Runs past the opening motions, writes the frame, and returns its pixels.
  engine::FrameRenderBackend::Pixels Shoot(const std::string& name) {
    Run(1.2f);
    EXPECT_TRUE(game->SaveScreenshot(shots / (name + ".png")));
    auto* backend = dynamic_cast<engine::FrameRenderBackend*>(&game->renderer());
    return backend->ReadFrame().value();
  }
  // A world position of the canvas (y up, origin at the centre) as a pixel.
  static std::uint32_t At(const engine::FrameRenderBackend::Pixels& frame, engine::Vec2 world) {
    // The canvas is 720 by 1280, so the world's origin lands on pixel (360, 640) and y is flipped:
    // (-170, 100) becomes (190, 540). Fractions are cut off by the cast.
    return frame.At(static_cast<int>(world.x + 360), static_cast<int>(640 - world.y));
  }
  // Red is the top byte of the pixel, then green, then blue; the lowest byte is ignored. Each
  // channel may differ by less than 40 of 255, so for 0xffc65c the red must be above 215.
  static bool Near(std::uint32_t pixel, engine::Color color) {
    auto channel = [pixel](int shift) { return static_cast<int>((pixel >> shift) & 0xff); };
    return std::abs(channel(24) - static_cast<int>(color.r * 255)) < 40 &&
           std::abs(channel(16) - static_cast<int>(color.g * 255)) < 40 &&
           std::abs(channel(8) - static_cast<int>(color.b * 255)) < 40;
  }
  // No frame runs inside the loop, so it ends only because Close() changes CurrentPopup at once.
  void CloseAll() {
    while (PopupManager::Inst()->CurrentPopup) PopupManager::Inst()->Close();
  }

  std::filesystem::path folder, shots;
  std::unique_ptr<engine::Engine> game;
};

// Compares the same two points across three results instead of expecting exact colours. Tier 0
// lights the first icon only, tier 2 all three, and tier 4 shows two crowns with the third icon
// unlit.
TEST_F(RewardScreensTest, ResultLightsAsManyStarsOrCrownsAsTheRoundReached) {
  if (!game) GTEST_SKIP() << "no software renderer";
  UIPopupGameResult* result = UIPopupGameResult::Show({RoundOf(0, 420, 0)});
  ASSERT_NE(result, nullptr);
  // The centres of the first and the third icon, which sit level.
  const engine::Vec2 first = result->PosStars[0]->transform().WorldPosition();
  // Both points are copied out before CloseAll(), so the later frames can be sampled without
  // touching the closed popup.
  const engine::Vec2 third = result->PosStars[2]->transform().WorldPosition();
  auto one = Shoot("result_one_star");
  CloseAll();
  UIPopupGameResult::Show({RoundOf(2, 1280, 25)});
  auto three = Shoot("result_three_stars");
  EXPECT_NE(At(one, third), At(three, third)) << "the third star lights only for three";
  EXPECT_EQ(At(one, first), At(three, first));
  EXPECT_NE(At(one, first), At(one, third));
  CloseAll();
  UIPopupGameResult::Show({RoundOf(4, 2650, 10)});
  auto crowns = Shoot("result_two_crowns");
  EXPECT_NE(At(crowns, first), At(crowns, third));
  EXPECT_NE(At(crowns, first), At(three, first)) << "crowns, not stars";
}

TEST_F(RewardScreensTest, AQuestBannerLeavesTheResultTitleInSight) {
  if (!game) GTEST_SKIP() << "no software renderer";
  UIPopupGameResult* result = UIPopupGameResult::Show({RoundOf(2, 1280, 25)});
  ASSERT_NE(result, nullptr);
  Banner* banner = BannerManager::Inst()->Open(BannerType::QuestProgress);
  ASSERT_NE(banner, nullptr);
  Shoot("result_under_quest_banner");
  // Checked after the shot has run its 1.2 seconds, since a banner that had already gone would
  // make the position check below meaningless.
  ASSERT_TRUE(banner->isShowing);
  const engine::GameObject* title = result->gameObject()->Find("MainPanel/Title");
  ASSERT_NE(title, nullptr);
  // The lower edge is the centre minus half the height, as y points up: a centre at 500 with a
  // height of 100 gives 450. This holds for unscaled objects whose position is their middle.
  const auto bottom = [](const engine::GameObject& o) {
    return o.transform().WorldPosition().y - o.transform().size.y / 2;
  };
  const float titleTop = title->transform().WorldPosition().y + title->transform().size.y / 2;
  EXPECT_GT(bottom(*banner->BGRectTransform), titleTop);
}

TEST_F(RewardScreensTest, ContinueOfferShowsItsCountDownAndPrice) {
  if (!game) GTEST_SKIP() << "no software renderer";
  // These limits are set by hand because no chart is loaded; the score of 95 used below lies
  // between the first two, 60 and 140.
  SongParser::Inst()->listScoreByEachTier = {60, 140, 230, 320, 420, 520};
  UIPopupContinueGame* offer = UIPopupContinueGame::Show(RoundOf(0, 95, 8, 1), {});
  ASSERT_NE(offer, nullptr);
  auto frame = Shoot("continue_offer");
  // The jewel button is the accent pill, left of its label.
  const engine::Vec2 button = offer->objReviveForJewel->transform().WorldPosition();
  EXPECT_TRUE(Near(At(frame, button + engine::Vec2{-170, 0}), engine::Color::Hex(0xffc65c)));
  // The expected price belongs to a round whose retryCount is already 1.
  EXPECT_EQ(offer->textPriceOfRevive->text, "x10");
}

// Each popup is closed before the next opens, so a picture shows one of them alone. The bonus and
// reward popups are only drawn and saved; the quest and tutorial popups are also checked.
TEST_F(RewardScreensTest, DailyScreens) {
  if (!game) GTEST_SKIP() << "no software renderer";
  auto* quests = QuestManager::Inst();
  const QuestSheetCustomData* first = quests->SheetOfQuest(0);
  ASSERT_NE(first, nullptr);
  // Clearing the quest with its own type and parameter, before the popup opens, is what makes its
  // claim button appear.
  quests->ClearQuest(first->questClearType, first->param1);
  auto* questPopup = dynamic_cast<UIPopupDailyQuest*>(PopupManager::Inst()->Open(PopupType::PopupDailyQuest));
  ASSERT_NE(questPopup, nullptr);
  auto questFrame = Shoot("daily_quests");
  // The first quest's claim button is the accent pill, left of its label.
  const engine::Vec2 claim = questPopup->ObjButtonsClaim[0]->transform().WorldPosition();
  EXPECT_TRUE(Near(At(questFrame, claim + engine::Vec2{-60, 0}), engine::Color::Hex(0xffc65c)));
  CloseAll();
  PopupManager::Inst()->Open(PopupType::PopupDailyBonus);
  Shoot("daily_bonus");
  CloseAll();
  auto* reward = dynamic_cast<UIPopupRewardJewel*>(PopupManager::Inst()->Open(PopupType::PopupRewardJewel));
  ASSERT_NE(reward, nullptr);
  reward->SetData(15, UIPopupRewardJewel::ByWhere::RewardDailyQuest);
  Shoot("reward_jewel");
  CloseAll();
  auto* tutorial = dynamic_cast<UIPopupTutorial*>(PopupManager::Inst()->Open(PopupType::PopupTutorial));
  ASSERT_NE(tutorial, nullptr);
  // Together with the 1.2 seconds inside Shoot() this gives the tutorial 2.7 seconds, enough to
  // turn to its second page by itself.
  Run(1.5f);
  Shoot("tutorial_page_two");
  EXPECT_TRUE(tutorial->bg2->activeSelf());
}

}  // namespace
