// Draws the services' screens in software and writes them as PNG files (to
// $LUMO_SHOTS_DIR when set), checking what a player would see in them.
#include <cstdlib>

#include "data/prefs.h"
#include "engine/core/game_object.h"
#include "engine/render/frame_render_backend.h"
#include "engine/runtime/engine.h"
#include "services/debug_panel.h"
#include "services/games_service_screen.h"
#include "services/games_service_store.h"
#include "services/gpgs_manager.h"
#include "services/popup_brindle_gdpr.h"
#include "services_fixture.h"
#include "ui/ui_art.h"

namespace {

class ScreensTest : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  ScreensTest() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("lumo-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const char* out = std::getenv("LUMO_SHOTS_DIR");
    // An unset or empty variable falls back to the temporary folder, which the destructor deletes,
    // so the pictures last only when a folder is named.
    shots = out && *out ? std::filesystem::path(out) : folder;
    engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
    engine::Settings::Load(std::filesystem::path(LUMO_TEST_DATA_DIR) / "settings.json", folder / "none.json");
    engine::Debug::SetQuiet(true);
    Prefs::Open(folder);
    engine::EngineConfig config;
    config.display = engine::EngineConfig::Display::Offscreen;
    config.silent = true;
    config.clearColor = UIArt::Night;
    std::string error;
    game = engine::Engine::Start(std::move(config), error);
    if (!game) return;
    engine::Templates::Clear();
    RegisterPopupTemplates();
    InstallDesktopServices();
  }
  ~ScreensTest() override {
    // The engine goes first, while the preferences and services its objects may use are still
    // there.
    game.reset();
    Prefs::Close();
    SocialPlatform::SetActive(nullptr);
    LocalNotificationService::SetActive(nullptr);
    engine::Debug::SetQuiet(false);
    std::filesystem::remove_all(folder);
  }

  // Runs past the opening motions, writes the frame, and returns its pixels.
  engine::FrameRenderBackend::Pixels Shoot(const std::string& name) {
    // 40 frames of 1/60 s are about 0.67 s of game time.
    for (int i = 0; i < 40; ++i) game->Frame(1.0f / 60);
    EXPECT_TRUE(game->SaveScreenshot(shots / (name + ".png")));
    auto* backend = dynamic_cast<engine::FrameRenderBackend*>(&game->renderer());
    return backend->ReadFrame().value();
  }

  // Red is in the top byte, then green and blue; the lowest byte is ignored. A channel may differ
  // by up to 11 of 255, which allows for rounding and slight blending.
  static bool Near(std::uint32_t pixel, engine::Color color) {
    auto channel = [pixel](int shift) { return static_cast<int>((pixel >> shift) & 0xff); };
    return std::abs(channel(24) - static_cast<int>(color.r * 255)) < 12 &&
           std::abs(channel(16) - static_cast<int>(color.g * 255)) < 12 &&
           std::abs(channel(8) - static_cast<int>(color.b * 255)) < 12;
  }

  std::filesystem::path folder, shots;
  std::unique_ptr<engine::Engine> game;
};

TEST_F(ScreensTest, ConsentViewShowsOkOnlyOnceTheBoxIsTicked) {
  if (!game) GTEST_SKIP() << "no software renderer";
  PopupBrindleGDPR* module = PopupBrindleGDPR::Instance();
  game->Frame(1.0f / 60);
  module->URLOutLinkForPP = "https://example.org/privacy";
  module->ObjView->SetActive(true);
  module->TextOutLinkPP->text = module->URLOutLinkForPP;
  // The enabled OK is the accent pill; its left part, clear of the label.
  const int x = 720 / 2 - 95, y = 1280 / 2 + 440 - 60 - 48;
  const auto before = Shoot("consent_unticked");
  EXPECT_FALSE(Near(before.At(x, y), UIArt::Accent));
  module->OnPressAccept();
  const auto after = Shoot("consent_ticked");
  EXPECT_TRUE(Near(after.At(x, y), UIArt::Accent));
}

TEST_F(ScreensTest, LeaderboardAndDebugPanel) {
  if (!game) GTEST_SKIP() << "no software renderer";
  // The profile name matches the second of the players below, which makes that row the player's
  // own.
  engine::Settings::Set("services.gamesProfileName", "Mei");
  const std::pair<const char*, int> players[] = {{"Lin", 18250}, {"Mei", 12400}, {"小明", 9870}, {"Ana", 5020}};
  for (const auto& [name, score] : players) GamesServiceStore::ReportScore("lumo_total_score", name, score);
  GPGSManager::Inst()->ShowLeaderBoard();
  const auto board = Shoot("leaderboard");
  // Only the player's own row, the second, is marked in the accent colour.
  auto accentIn = [&](int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 90; x < 650; ++x) count += Near(board.At(x, y), UIArt::Accent);
    }
    return count;
  };
  EXPECT_EQ(accentIn(355, 405), 0);
  EXPECT_GT(accentIn(415, 465), 0);
  // Closed first, so that the next picture shows the debug panel without the leaderboard.
  GamesServiceScreen::CloseShowing();
  DebugPanel::Toggle();
  Shoot("debug_panel");
  EXPECT_TRUE(DebugPanel::IsShowing());
}

}  // namespace
