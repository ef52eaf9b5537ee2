#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "analytics/app_event_log.h"
#include "analytics/app_event_manager.h"
#include "app/play_session.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/settings.h"
#include "services/local_notification_manager.h"

namespace fs = std::filesystem;

namespace {

// What a session leaves behind it: the version it stores, the managers the
// start-up makes, the events the developer's event log receives.
class SessionRecordsTest : public PlaySession {
 protected:
  void SetUp() override {
    engine::Settings::Set(AppEventLog::kSetting, true);
    AppEventManager::SetEventLogFolder(h().saveFolder());
  }
  void TearDown() override {
    engine::Settings::Set(AppEventLog::kSetting, false);
    AppEventManager::SetEventLogFolder({});
    engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
    if (!data_.empty()) fs::remove_all(data_);
  }
  // The shipped data, but for its version record.
  void UseDataOfVersion(std::string_view version) {
    data_ = h().saveFolder().parent_path() / (h().saveFolder().filename().string() + "-data");
    fs::create_directories(data_);
    for (const auto& entry : fs::directory_iterator(LUMO_TEST_DATA_DIR)) {
      const fs::path name = entry.path().filename();
      if (name != "config.json.android") fs::create_symlink(entry.path(), data_ / name);
    }
    std::ofstream(data_ / "config.json.android") << R"({"AppVersion": ")" << version << R"("})";
    engine::Resources::SetRoot(data_);
  }
  // The parameters of the last event of that name, null when none was sent.
  nlohmann::json LastEvent(std::string_view name) {
    nlohmann::json found;
    std::ifstream in(h().saveFolder() / AppEventLog::kFileName);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == name) found = event["parameters"];
    }
    return found;
  }
  // Taps an empty lane of the running round and waits for the continue offer.
  void FailTheRound() {
    const int lane = EmptyLane();
    ASSERT_GE(lane, 0);
    PressKey(std::string_view("DFJK").substr(static_cast<std::size_t>(lane), 1));
    ASSERT_TRUE(StepUntil([this] { return ContinueOffered(); }, 4));
  }

 private:
  fs::path data_;
};

TEST_F(SessionRecordsTest, TheVersionStoredAsLastPlayedIsTheDataFoldersOwn) {
  UseDataOfVersion("2.3.4");
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  EXPECT_EQ(PrefKeys::LastPlayedVersion.Get(), "2.3.4");
  EXPECT_TRUE(PlayerDataManager::Inst()->ShowNewBadge);
  Restart();
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  ASSERT_TRUE(StepUntil([this] { return InScene(SceneType::Lobby); }, 5));
  EXPECT_FALSE(PlayerDataManager::Inst()->ShowNewBadge) << "the same version again";
}

TEST_F(SessionRecordsTest, TheStartUpMakesTheNotificationManager) {
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  h().Pause();  // the window loses its focus: the pending notifications are cancelled
  h().Resume();
  EXPECT_EQ(log.Count(MonoSingleton<LocalNotificationManager>::kMadeOnFirstUse), 0)
      << ::testing::PrintToString(log.Lines());
}

// The events name the screen the player is on, as the scene flow tells it.
TEST_F(SessionRecordsTest, AnEventNamesTheScreenItWasSentFrom) {
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  AppEventManager::Inst()->SendAppEventAdBannerClicked();
  EXPECT_EQ(LastEvent("AD_BANNER_CLICKED")["WHERE"], "Lobby");
}

// Each continue reports the continues of the round so far, itself included.
TEST_F(SessionRecordsTest, AContinueReportsTheCountItRaised) {
  ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
  ASSERT_NO_FATAL_FAILURE(PlaySong1FromTheLobby());
  ASSERT_NO_FATAL_FAILURE(GoThroughTheTutorial());
  PressKey("F");
  ASSERT_TRUE(Round().isPlaying);
  struct Continue {
    const char* button;
    const char* costType;
    int cost;
  } continues[] = {{"MainPanel/ButtonReviveForFree", "Jewel", 5}, {"MainPanel/ButtonReviveForJewel", "Jewel", 10}};
  for (const Continue& c : continues) {
    SCOPED_TRACE(c.button);
    ASSERT_NO_FATAL_FAILURE(FailTheRound());
    ASSERT_TRUE(TapOnTop(c.button));
    ASSERT_EQ(Top(), PopupType::None);
    const nlohmann::json continued = LastEvent("GAME_CONTINUED");
    ASSERT_FALSE(continued.is_null());
    EXPECT_EQ(continued["COUNT_CONTINUED_SO_FAR"], Round().retryCount);
    EXPECT_EQ(continued["COST_TYPE"], c.costType);
    EXPECT_EQ(continued["COST_IN_JEWELS"], c.cost);
    PressKey("F");  // presses the resume button over its lane
    ASSERT_TRUE(StepUntil([this] { return Round().isPlaying; }, 1));
  }
  EXPECT_EQ(Round().retryCount, 2);
  ASSERT_NO_FATAL_FAILURE(FailTheRound());
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonGiveUp"));
  EXPECT_EQ(LastEvent("GAME_ENDED")["COUNT_CONTINUED"], 2);
}

}  // namespace
