/*
 * Plays the game in an offscreen engine with its own save folder, moves it on by frame steps and
 * injected input, and judges screens by the pixels of the frames it reads back. Each test takes
 * the same path: the fixture loads the first scene, Run passes time, popups are closed, a scene
 * change is waited out, and Shot takes frames that are compared with one another, not with stored
 * images. The preferences, the resource root and the log's quiet mode are set through static
 * calls, so the fixture has to set them up and undo them around each test.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "adverts/ad_manager.h"
#include "adverts/privacy_page.h"
#include "app/game_scenes.h"
#include "data/global_setting.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/frame_render_backend.h"
#include "engine/runtime/engine.h"
#include "play/practice.h"
#include "ui/front_layers.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"
#include "ui/simple_popup_manager.h"

namespace {

// The real game drawn in software, as the screenshots of the command line are.
// With LUMO_SHOTS_DIR set, each screen is also saved there as a PNG.
class ScreensDrawTest : public ::testing::Test {
 protected:
  ScreensDrawTest() {
    // The process id keeps test processes that run at the same time out of each other's saves.
    // Tests within one process get the same name, so the folder is wiped before it is made.
    folder_ = std::filesystem::temp_directory_path() / ("lumo-screens-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
    engine::Debug::SetQuiet(true);
    Prefs::Open(folder_);
    // This is static data, so values set by an earlier test in the process would otherwise carry
    // over.
    GlobalSetting::ConfigData = ConfigJson{};
    engine::EngineConfig config;
    config.display = engine::EngineConfig::Display::Offscreen;
    config.silent = true;
    std::string error;
    engine_ = engine::Engine::Start(std::move(config), error);
    if (!engine_) ADD_FAILURE() << error;
    engine::Templates::Clear();
    RegisterGameScenes(*engine_);
    engine_->world().LoadSceneAdditive(SceneNames::FirstLoad);
  }
  ~ScreensDrawTest() override {
    // The engine goes first, while the preferences are still open and the folder exists, so
    // whatever shuts down with it still finds both.
    engine_.reset();
    Prefs::Close();
    engine::Debug::SetQuiet(false);
    std::filesystem::remove_all(folder_);
  }

  // Time is counted in fixed steps of 1/60 s, whatever the real clock does, and a part of a step
  // is rounded up: Run(0.63f) covers 37.8 steps and so runs 38 frames, and Run(1.0f / 60) runs
  // exactly one.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) engine_->Frame(1.0f / 60);
  }
  // The last frame; saved under `name` when asked.
  engine::FrameRenderBackend::Pixels Shot(const std::string& name) {
    // Casting to a reference throws if the engine runs on another backend, so the test fails here
    // instead of going on without pixels.
    auto& renderer = dynamic_cast<engine::FrameRenderBackend&>(engine_->renderer());
    if (const char* dir = std::getenv("LUMO_SHOTS_DIR")) {
      EXPECT_TRUE(renderer.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string()));
    }
    auto frame = renderer.ReadFrame();
    EXPECT_TRUE(frame.has_value());
    return frame.value_or(engine::FrameRenderBackend::Pixels{});
  }
  // Adds the top three bytes and leaves out the lowest, so the result runs from 0 to 765:
  // 0x102030ff gives 16 + 32 + 48 = 96.
  static int Brightness(std::uint32_t rgba) {
    return static_cast<int>(((rgba >> 24) & 0xff) + ((rgba >> 16) & 0xff) + ((rgba >> 8) & 0xff));
  }
  // Closing one popup may bring up another, so this repeats until none is current. No frame runs
  // inside the loop, so it relies on Close changing CurrentPopup at once; the frames afterwards
  // let the screen catch up before the next shot.
  void CloseAllPopups() {
    while (PopupManager::Inst()->CurrentPopup) PopupManager::Inst()->Close();
    Run(0.1f);
  }

  // Press and release are injected with no frame run in between, and none is run here, so callers
  // follow with Run before they look at the result.
  void PressKey(std::int32_t keycode) {
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::KeyDown;
    key.key = keycode;
    engine_->Inject(key);
    key.type = engine::InputEvent::Type::KeyUp;
    engine_->Inject(key);
  }
  // Gives up after 300 frames, 5 s of game time, so a change that never ends cannot hang the test.
  void FinishChange() {
    for (int frame = 0; frame < 300 && SceneControlManager::Inst()->IsLoadingScene; ++frame) Run(1.0f / 60);
  }

  std::filesystem::path folder_;
  std::unique_ptr<engine::Engine> engine_;
};

// One running game goes through all the steps, so their order matters: the lobby's corner is the
// measure for the later dimming checks, and each popup or page is taken away before the next is
// opened.
TEST_F(ScreensDrawTest, TitleLoadingQuitQuestionAndAdvertEachCoverTheScreenAsTheyShould) {
  ASSERT_TRUE(engine_);
  Run(1);
  const auto title = Shot("title");
  Run(1.5f);
  Shot("first_start_popups");  // the daily bonus over the quests
  CloseAllPopups();
  const auto lobby = Shot("lobby");
  ASSERT_EQ(title.width, 720);
  // A corner of the screen: the title's tiles and text never reach it; dims and cards change it.
  const int corner = Brightness(lobby.At(40, 640));

  SceneControlManager::Inst()->LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Clear());
  Run(0.63f);  // faded in, the game loaded behind it
  const auto loading = Shot("loading");
  EXPECT_NE(loading.rgba, lobby.rgba);
  const auto wait = SceneControlManager::Inst();
  for (int frame = 0; frame < 300 && wait->IsLoadingScene; ++frame) Run(1.0f / 60);
  SceneControlManager::Inst()->LoadScene(SceneType::Lobby, SceneChangeEffect::None, engine::Color::Clear());
  for (int frame = 0; frame < 300 && wait->IsLoadingScene; ++frame) Run(1.0f / 60);
  // The check below expects the quit question to be the current popup, so none from the scene
  // changes may be left open.
  CloseAllPopups();

  engine::InputEvent back;
  back.type = engine::InputEvent::Type::Back;
  engine_->Inject(back);
  Run(0.6f);
  ASSERT_EQ(PopupManager::Inst()->CurrentPopupType, PopupType::PopupQuitGame);
  const auto quit = Shot("quit_question");
  EXPECT_LT(Brightness(quit.At(40, 640)), corner) << "the blocker dims the lobby";
  EXPECT_NE(quit.At(360, 640), lobby.At(360, 640)) << "the card is in the middle";
  PopupManager::Inst()->Close();

  AdManager::instance()->ZhuXiao();  // the account's question, in the game's look
  Run(0.6f);
  const auto question = Shot("account_question");
  EXPECT_LT(Brightness(question.At(40, 640)), corner);
  SimplePopupManager::Instance()->HidePopupImmediate();
  AdManager::instance()->YinSi();
  Run(0.2f);
  const auto privacy = Shot("privacy_page");
  EXPECT_NE(privacy.At(360, 640), lobby.At(360, 640));
  engine::World::Current().Destroy(FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Find(kPrivacyPageName));
  Run(0.1f);

  AdManager::instance()->ShowVideo(nullptr);
  Run(1.2f);
  const auto advert = Shot("simulated_advert");
  EXPECT_LT(Brightness(advert.At(20, 640)), corner);
  EXPECT_NE(advert.rgba, quit.rgba);
  // Brings the time since the advert opened to about 4.2 s, by which the count-down must have
  // given way to the close button.
  Run(3);
  const auto closable = Shot("simulated_advert_closable");
  EXPECT_NE(closable.rgba, advert.rgba);
  // Only the close button's cross in its corner: no count-down figure left beneath it.
  engine::GameObject* card = FrontLayers::Inst()->Get(FrontLayers::Layer::Shell)->Find("AdvertCard/Card");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->Find("Gauge")->activeSelf());
  EXPECT_TRUE(card->Find("ButtonClose")->activeSelf());
}

TEST_F(ScreensDrawTest, ThePauseKeyDimsTheBoardUnderTheOverlay) {
  ASSERT_TRUE(engine_);
  Run(2.5f);
  CloseAllPopups();
  SceneControlManager::Inst()->LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Clear());
  FinishChange();
  Run(0.6f);
  ASSERT_EQ(PopupManager::Inst()->CurrentPopupType, PopupType::PopupTutorial);
  Shot("tutorial");
  CloseAllPopups();
  const auto board = Shot("board_before_start");
  // D starts the round, and P pauses it half a second later. The board to compare with was shot
  // before the start, after the tutorial was closed.
  PressKey(SDLK_d);
  Run(0.5f);
  PressKey(SDLK_p);
  Run(0.5f);
  const auto paused = Shot("pause_overlay");
  EXPECT_LT(Brightness(paused.At(20, 1200)), Brightness(board.At(20, 1200))) << "the board is dimmed";
  EXPECT_NE(paused.At(360, 640), board.At(360, 640)) << "the card is in the middle";
}

TEST_F(ScreensDrawTest, APracticeShowsItsTempoChooserOverTheBoardUntilItStarts) {
  ASSERT_TRUE(engine_);
  Run(2.5f);
  CloseAllPopups();
  // The request has to be in place before the scene change that sets up the game.
  practice::Request();
  SceneControlManager::Inst()->LoadScene(SceneType::Game, SceneChangeEffect::Loading, engine::Color::Clear());
  FinishChange();
  Run(0.6f);
  // The chooser is not one of the popups closed here: it must still be on the board in the next
  // shot.
  CloseAllPopups();
  const auto chooser = Shot("practice");
  PressKey(SDLK_d);
  Run(0.5f);
  const auto playing = Shot("practice_started");
  // The chooser's panel stands in the middle above the start row, and goes with the start.
  EXPECT_NE(chooser.At(360, 430), playing.At(360, 430));
  EXPECT_NE(chooser.At(150, 470), playing.At(150, 470)) << "its slower button";
}

}  // namespace
