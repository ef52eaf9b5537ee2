/*
 * Runs the headless game on a save folder of its own, with its sound or its storage broken, and
 * reads what the lobby tells the player. The folder and the options are prepared first, since
 * StartInLobby runs the game up to the point where waiting notices appear as common messages.
 * MessageShown reads the one on top, and closing it lets the next one through. Quit ends the game
 * but leaves the folder, so a second StartInLobby finds the same stores.
 */
#include "ui/notices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/autoplay_round.h"
#include "app/game_app.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/storage/preference_stores.h"
#include "engine/storage/raw_database.h"
#include "lobby/ui_top_menu.h"
#include "support/full_disk.h"
#include "ui/jewel_update.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/ui_popup_common_message.h"

namespace fs = std::filesystem;

namespace {

// The game as a player starts it, up to its lobby.
class NoticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs side by side out of each other's folders.
    folder = fs::temp_directory_path() / ("lumo-notices-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    options.headless = true;
    options.dataDir = LUMO_TEST_DATA_DIR;
    options.userDataDir = folder;
    options.language = "en";  // and the shipped settings' SoundFont
  }
  void TearDown() override {
    // After Quit, or a start that failed, there is no engine left to close.
    if (engine) CloseGame(std::move(engine));
    fs::remove_all(folder);
  }

  // Replaces the whole settings file, so call it before StartInLobby and while the folder can
  // still be written.
  void SetSoundFont(const fs::path& file) {
    std::ofstream(folder / "settings.json") << R"({"audio": {"soundFonts": [")" + file.string() + R"("]}})";
  }

  void StartInLobby() {
    std::string error;
    engine = StartGame(options, "/nonexistent/lumo", error);
    ASSERT_TRUE(engine) << error;
    auto inLobby = [] {
      const SceneControlManager* scenes = SceneControlManager::Inst();
      return scenes->CurrentSceneType == SceneType::Lobby && !scenes->IsLoadingScene;
    };
    // At most 3600 frames, a minute of game time, so a start that hangs fails at the check below.
    for (int frame = 0; frame < 60 * 60 && !inLobby(); ++frame) engine->Frame(1.0f / 60);
    ASSERT_TRUE(inLobby());
    engine->Frame(1.0f / 60);
  }

  void Quit() { CloseGame(std::move(engine)); }

  // The common message on top of the lobby, or nothing.
  static std::string MessageShown() {
    PopupManager* popups = PopupManager::Inst();
    // Another popup on top counts as no message, so an empty string does not mean that the lobby
    // is uncovered.
    if (popups->CurrentPopupType != PopupType::PopupCommonMessage) return "";
    auto* message = dynamic_cast<UIPopupCommonMessage*>(popups->CurrentPopup.Get());
    return message && message->TextMessage ? message->TextMessage->text : "";
  }

  static std::string JewelsShown() { return UITopMenu::Inst()->jewelUpdate->textJewel->text; }

  fs::path folder;
  CommandLine options;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(NoticesTest, ASilentPianoIsSaidOnTheLobbyOnceInThePlayersLanguage) {
  std::ofstream(folder / "not-a-soundfont.sf2") << "not a SoundFont at all";
  // A missing file and a file that is no SoundFont must lead to the same notice.
  const struct {
    const char* language;
    fs::path soundFont;
    const char* said;
  } cases[] = {
      {"en", "/nonexistent/piano.sf2", "No usable piano sound was found"},
      {"zh-CN", "/nonexistent/piano.sf2", "没有找到可用的钢琴音色"},
      {"en", folder / "not-a-soundfont.sf2", "No usable piano sound was found"},
  };
  for (const auto& c : cases) {
    // The brackets make a std::string first; two plain C strings could not be added.
    SCOPED_TRACE(c.language + (" " + c.soundFont.string()));
    options.language = c.language;
    SetSoundFont(c.soundFont);
    StartInLobby();
    EXPECT_NE(MessageShown().find(c.said), std::string::npos) << MessageShown();
    // The package's name is the same in each language's sentence.
    EXPECT_NE(MessageShown().find("timgm6mb-soundfont"), std::string::npos) << MessageShown();
    PopupManager::Inst()->Close();
    Notices::ShowPending();  // the lobby showing again says it no more
    EXPECT_EQ(MessageShown(), "");
    Quit();
  }
}

TEST_F(NoticesTest, AFoundSoundFontAndAWritableFolderSayNothing) {
  StartInLobby();
  EXPECT_EQ(MessageShown(), "");
}

TEST_F(NoticesTest, AReadOnlySaveFolderShowsTheStoredProgressAndPlaysOnWithoutSaving) {
  StartInLobby();
  Quit();
  // Written straight to the store between two runs, so the next start has progress to read.
  engine::PreferenceStores(folder).Protected().SetInt("JewelCount", 75);
  const std::string stored = engine::ProtectedRows(folder);

  // Declared after the stores are prepared, and gone before TearDown has to delete the folder.
  engine::ReadOnlyFolders readOnly;
  StartInLobby();
  EXPECT_EQ(JewelsShown(), "75");
  EXPECT_NE(MessageShown().find("The save folder cannot be written"), std::string::npos) << MessageShown();
  RoundSummary summary;
  std::string problem;
  ASSERT_TRUE(AutoplayRound(*engine, options, summary, problem)) << problem;
  EXPECT_TRUE(summary.resultOpened);
  // The round must earn something, or unchanged rows at the end would prove nothing.
  EXPECT_GT(summary.round.savedJewel, 0);
  Quit();
  // Compared after Quit, so that a write made while closing would be noticed too.
  EXPECT_EQ(engine::ProtectedRows(folder), stored);
}

TEST_F(NoticesTest, TwoNoticesComeOneAfterTheOtherAsThePlayerClosesThem) {
  StartInLobby();
  Quit();
  // The settings have to be written before the folder becomes read-only.
  SetSoundFont("/nonexistent/piano.sf2");
  engine::ReadOnlyFolders readOnly;
  StartInLobby();
  EXPECT_NE(MessageShown().find("No usable piano sound was found"), std::string::npos) << MessageShown();
  // Closing goes through the popup's own handler, and the second notice is there right after it,
  // with no frame between.
  PopupManager::Inst()->CurrentPopup->OnEventClose();  // what its OK button does
  EXPECT_NE(MessageShown().find("The save folder cannot be written"), std::string::npos) << MessageShown();
  PopupManager::Inst()->CurrentPopup->OnEventClose();
  EXPECT_EQ(MessageShown(), "");
}

TEST_F(NoticesTest, ProgressThatCannotBeWrittenIsSaidWhenTheLobbyShowsAgain) {
  StartInLobby();
  EXPECT_EQ(MessageShown(), "");
  {
    // The cap lasts for this block alone, so just the one write fails; the log is quiet because
    // that failure is expected.
    engine::FileSizeCap full(1);
    engine::Debug::SetQuiet(true);
    Prefs::Protected().SetInt("JewelCount", 80);
    engine::Debug::SetQuiet(false);
  }
  EXPECT_EQ(Prefs::Protected().GetInt("JewelCount"), 80);  // the run goes on with it
  // The failed write opens no message by itself; this call stands for the lobby showing again.
  Notices::ShowPending();
  EXPECT_NE(MessageShown().find("Your progress cannot be saved"), std::string::npos) << MessageShown();
}

}  // namespace
