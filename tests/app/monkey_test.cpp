#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "adverts/sdl_url_opener.h"
#include "analytics/app_event_manager.h"
#include "app/game_app.h"
#include "charts/song_parser.h"
#include "data/music.h"
#include "app/monkey_coverage.h"
#include "app/monkey_invariants.h"
#include "app/monkey_player.h"
#include "app/tap_targets.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "lobby/ui_popup_settings.h"
#include "play/auto_player.h"
#include "play/effect_clips.h"
#include "play/game_manager.h"
#include "services/web_page_opener.h"
#include "support/game/booted_game.h"
#include "support/game/silent_notes.h"
#include "support/headless_engine.h"
#include "ui/scene_control_manager.h"
#include "ui/popup_manager.h"
#include "ui/scene_names.h"
#include "ui/ui_manager.h"

namespace fs = std::filesystem;

namespace {

// The game booted to its lobby, checked by the invariants after every frame as a random run is.
class MonkeyInvariantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h().world().LoadSceneAdditive(SceneNames::FirstLoad);
    for (int frame = 0; frame < 600 && !InLobby(); ++frame) Step();
    ASSERT_TRUE(InLobby());
  }
  testing_support::HeadlessEngine& h() { return game_.h(); }
  bool InLobby() {
    const auto* scenes = SceneControlManager::Inst();
    return scenes->CurrentSceneType == SceneType::Lobby && !scenes->IsLoadingScene;
  }
  void Step() {
    h().Step();
    invariants.AfterFrame(frame_, h().world().time().unscaledTime, h().engine(),
                          FindTapTargets(h().world(), h().engine().events()), true, nullptr);
    ++frame_;
  }
  void StepSeconds(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) Step();
  }
  std::int64_t Failures(MonkeyInvariants::Kind kind) { return invariants.tally(kind).failures; }
  bool InRound() {
    const auto* scenes = SceneControlManager::Inst();
    return scenes->CurrentSceneType == SceneType::Game && !scenes->IsLoadingScene && GameManager::Exists();
  }

  // A slow song, played perfectly by fingers the invariants do not see, on a board nothing covers:
  // eight rows of a second and a half (0.75 s of chart a row, at the slowest tempo a chart may have, kept).
  // Unless `boardShown`, only until the round's scene is made and still loading in.
  void EnterSlowRound(bool boardShown = true) {
    EffectClips::Register(h().engine().clips());
    testing_support::AddSilentNotes(h().engine().clips());
    PrefKeys::IsTutorialShown.Set(true);
    constexpr double kRowSeconds = 0.75;
    SongParser::Inst()->singleKeyDuration = kRowSeconds;
    SongParser::Inst()->SetRandomSeed(7);  // the same bonus rows every run
    nlohmann::json notes = nlohmann::json::array();
    for (int row = 0; row < 8; ++row) {  // a tile's start, a tier point on rows 1 to 3, its note
      const double time = kRowSeconds * row;
      notes.push_back({{"name", "C0"}, {"time", time}, {"duration", kRowSeconds}});
      if (row >= 1 && row <= 3) notes.push_back({{"name", "C-1"}, {"time", time}, {"duration", kRowSeconds}});
      notes.push_back({{"name", "C4"}, {"time", time}, {"duration", kRowSeconds}});
    }
    const nlohmann::json chart = {{"header", {{"bpm", "60,60"}, {"PPQ", "0,0"}}},
                                  {"tracks", {{{"duration", 8 * kRowSeconds}, {"notes", notes}}}}};
    ASSERT_TRUE(SongParser::Inst()->ParseTheSong(chart.dump(), slowSong_)) << SongParser::Inst()->LastError();
    if (!boardShown) {
      for (int frame = 0; frame < 600 && !GameManager::Exists(); ++frame) Step();
      ASSERT_TRUE(GameManager::Exists());
      ASSERT_TRUE(SceneControlManager::Inst()->IsLoadingScene);
      return;
    }
    for (int frame = 0; frame < 600 && !InRound(); ++frame) Step();
    ASSERT_TRUE(InRound());
    while (PopupManager::Inst()->CurrentPopupType != PopupType::None) PopupManager::Inst()->Close();
    h().world().CreateScene("Fingers").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
  }

  testing_support::BootedGame game_{"lumo-monkey"};
  MonkeyInvariants invariants{7};
  std::int64_t frame_ = 0;
  Music slowSong_;
};

// The first half goes through the methods that report an event, so 30 earned and 10 spent agree
// with the balance and nothing fails. The second half changes the balance behind their back.
TEST_F(MonkeyInvariantsTest, AJewelChangeWithoutItsEventIsCaughtAndOneWithItIsNot) {
  PlayerDataManager& player = *PlayerDataManager::Inst();
  player.IncreaseJewel(30, AppEventManager::EarnedBy::Daily_Bonus);
  Step();
  player.DecreaseJewel(10, AppEventManager::Category::Unlock_Song);
  Step();
  EXPECT_EQ(Failures(MonkeyInvariants::Jewels), 0);
  EXPECT_EQ(invariants.jewelsEarned(), 30);
  EXPECT_EQ(invariants.jewelsSpent(), 10);

  testing::internal::CaptureStderr();
  // Memory and store are changed alike, so only the Jewels check may fail and StoredJewels stays
  // at 0.
  player.JewelCount = player.JewelCount + 5;  // no event says so
  PrefKeys::JewelCount.Set(player.JewelCount);
  Step();
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Failures(MonkeyInvariants::Jewels), 1);
  EXPECT_EQ(Failures(MonkeyInvariants::StoredJewels), 0);
  EXPECT_NE(report.find("seed 7 frame"), std::string::npos) << report;
}

TEST_F(MonkeyInvariantsTest, ErasingTheProgressIsNoJewelChangeAndTheNewRunIsJudgedAgain) {
  PlayerDataManager::Inst()->IncreaseJewel(30, AppEventManager::EarnedBy::Daily_Bonus);
  Step();
  invariants.ProgressErased();
  ASSERT_GT(UIPopupSettings::restartAtTitle.ListenerCount(), 0u);
  UIPopupSettings::restartAtTitle.Invoke();  // what the settings' confirmation does
  Step();
  for (int frame = 0; frame < 600 && !InLobby(); ++frame) Step();
  ASSERT_TRUE(InLobby());
  EXPECT_EQ(Failures(MonkeyInvariants::Jewels), 0);
  EXPECT_EQ(Failures(MonkeyInvariants::StoredJewels), 0);
  EXPECT_EQ(Failures(MonkeyInvariants::RoundEnds), 0);

  testing::internal::CaptureStderr();
  PlayerDataManager& player = *PlayerDataManager::Inst();
  player.JewelCount = player.JewelCount + 5;  // no event says so
  PrefKeys::JewelCount.Set(player.JewelCount);
  Step();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Failures(MonkeyInvariants::Jewels), 1);
}

TEST_F(MonkeyInvariantsTest, AStoredBalanceApartFromTheOneInMemoryIsCaught) {
  testing::internal::CaptureStderr();
  PrefKeys::JewelCount.Set(PlayerDataManager::Inst()->JewelCount + 1);
  StepSeconds(1.1f);  // the store is read at least once a second even when nothing moved
  testing::internal::GetCapturedStderr();
  // At least one, since the difference stays and a later reading may count it again. The balance
  // in memory never moved, so the Jewels check stays quiet.
  EXPECT_GE(Failures(MonkeyInvariants::StoredJewels), 1);
  EXPECT_EQ(Failures(MonkeyInvariants::Jewels), 0);
}

// Two seconds below the limit adds no failure; five seconds above it adds exactly one, although
// the block lasts for many more frames after the limit. The tally runs on through both cases, so
// each one compares with its value before.
TEST_F(MonkeyInvariantsTest, InputBlockedPastTheLimitIsCaughtOnceAndAShorterBlockIsNot) {
  struct Case {
    float blockedSeconds;
    std::int64_t failures;
  };
  for (const Case c : {Case{MonkeyInvariants::kStuckSeconds - 2, 0}, Case{MonkeyInvariants::kStuckSeconds + 5, 1}}) {
    const std::int64_t before = Failures(MonkeyInvariants::InputWatchdog);
    testing::internal::CaptureStderr();
    UIManager::Inst()->DisableEventSystem();
    StepSeconds(c.blockedSeconds);
    UIManager::Inst()->EnableEventSystem();
    // One frame with input enabled lets the invariants see the end of the block before the next
    // case starts.
    Step();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Failures(MonkeyInvariants::InputWatchdog) - before, c.failures) << c.blockedSeconds << " s";
  }
}

// The empty slots that end bonus time scroll an empty board for twice the bonus rows and one:
// on a slow song longer than the watch's limit, with nothing to tap and nothing blocked.
TEST_F(MonkeyInvariantsTest, AnEmptyBoardScrollingAtTheEndOfBonusTimeIsNoBlockedInput) {
  ASSERT_NO_FATAL_FAILURE(EnterSlowRound());
  for (int frame = 0; frame < 60 * 60 && !GameManager::Inst()->isBonusPlaying; ++frame) Step();
  ASSERT_TRUE(GameManager::Inst()->isBonusPlaying);
  double emptySince = -1, longestEmpty = 0;
  testing::internal::CaptureStderr();
  while (InRound() && GameManager::Inst()->isBonusPlaying) {
    Step();
    const double now = h().world().time().unscaledTime;
    if (!FindTapTargets(h().world(), h().engine().events()).empty()) {
      emptySince = -1;
    } else if (emptySince < 0) {
      emptySince = now;
    }
    if (emptySince >= 0) longestEmpty = std::max(longestEmpty, now - emptySince);
  }
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_GT(longestEmpty, MonkeyInvariants::kStuckSeconds) << "the tail must outlast the watch's limit";
  EXPECT_EQ(Failures(MonkeyInvariants::InputWatchdog), 0) << report;
  EXPECT_GT(invariants.tally(MonkeyInvariants::InputWatchdog).checks, 0);
}

// Erasing the progress ends a round that is open: the title that follows is no round ending outside
// the lobby. No dialog that erases belongs over a round, shown or on its way in, so one confirmed there is named.
TEST_F(MonkeyInvariantsTest, ErasingTheProgressEndsAnOpenRoundAndIsNamedOverARound) {
  for (const bool boardShown : {false, true}) {
    SCOPED_TRACE(boardShown ? "on the board" : "on its way in");
    const std::int64_t before = Failures(MonkeyInvariants::RoundEnds);
    ASSERT_NO_FATAL_FAILURE(EnterSlowRound(boardShown));
    testing::internal::CaptureStderr();
    invariants.ProgressErased();
    UIPopupSettings::restartAtTitle.Invoke();
    for (int frame = 0; frame < 600 && !InLobby(); ++frame) Step();
    const std::string report = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(InLobby());
    EXPECT_EQ(Failures(MonkeyInvariants::RoundEnds) - before, 1) << report;
    EXPECT_NE(report.find("the progress was erased in the middle of a round"), std::string::npos) << report;
    EXPECT_EQ(report.find("a round ended outside the lobby"), std::string::npos) << report;
  }
}

// What a run is not expected to reach names what the game has, each with its reason: a popup
// renamed or removed would otherwise leave it excusing nothing.
TEST_F(MonkeyInvariantsTest, WhatNoPlayerCanReachIsWhatTheGameHas) {
  std::vector<std::string> all = MonkeyCoverage::AllPopups();
  // The unreachable names may be popups or panels, so both kinds go into one list.
  for (const std::string& panel : MonkeyCoverage::AllPanels()) all.push_back(panel);
  for (const MonkeyCoverage::Unreachable& u : MonkeyCoverage::NotReachable()) {
    EXPECT_NE(std::find(all.begin(), all.end(), u.name), all.end()) << u.name;
    // More than ten characters, so that an empty or one-word reason does not pass.
    EXPECT_GT(std::string(u.reason).size(), 10u) << u.name;
  }
}

// The player's taps reach a control on screen through the SDL converter and the engine's queue.
TEST(MonkeyPlayerTest, TargetedTapsPressTheButtonOnScreen) {
  testing_support::HeadlessEngine h;
  engine::GameObject* o = h.world().CreateScene("Screen").CreateObject("Small");
  o->transform().size = {90, 90};
  o->transform().localPosition = {200, -300};
  o->AddComponent<engine::Image>();
  int clicks = 0;
  o->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  h.Step();

  MonkeyPlayer player(3, 540, 960);
  for (int frame = 0; frame < 3600; ++frame) {
    // The targets are looked up again every frame, and the step afterwards lets the engine handle
    // what the player has just queued.
    player.Play(h.engine(), FindTapTargets(h.world(), h.engine().events()));
    h.Step();
    h.engine().CancelQuit();  // back and close end a bare engine's run
  }
  const MonkeyPlayer::Counts& counts = player.counts();
  // Without enough aimed taps the comparison below would hold with hardly a click.
  ASSERT_GT(counts.targetedTaps, 100);
  // A button of 1/100 of the screen: only aimed taps hit it this often.
  EXPECT_GE(clicks, counts.targetedTaps);
  // Some taps must miss, which shows that the player does not only aim at the button.
  EXPECT_LT(clicks, counts.taps);
}

// Compares the printed summaries of two runs character by character. At 60 frames a second, 1800
// frames are the 30.0 s named in the text.
TEST(MonkeyRunTest, TheSameSeedPlaysTheSameRunAndNoBrowserOpens) {
  // The class is local to the lambda, and auto carries its type out so that the test can read
  // calls at the end.
  auto opener = [] {
    struct Count final : UrlOpener {
      // The comma operator counts the call and then reports success, so no browser is needed.
      bool OpenURL(const std::string&) override { return ++calls, true; }
      int calls = 0;
    };
    return std::make_shared<Count>();
  }();
  CommandLine options;
  options.headless = true;
  options.frames = 1800;
  options.dataDir = LUMO_TEST_DATA_DIR;
  options.monkey = 5;
  std::vector<std::string> summaries;
  for (int run = 0; run < 2; ++run) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    RunGame(options, "/nonexistent/lumo");
    testing::internal::GetCapturedStderr();
    summaries.push_back(testing::internal::GetCapturedStdout());
  }
  EXPECT_NE(summaries[0].find("monkey seed 5: 1800 frames, 30.0 s simulated"), std::string::npos) << summaries[0];
  EXPECT_NE(summaries[0].find("Title, Lobby"), std::string::npos) << summaries[0];
  EXPECT_EQ(summaries[0], summaries[1]);

  // Afterwards the browser is the desktop's again, and while a stand-in is set it takes every page.
  SdlUrlOpener::SetStandIn(opener);
  EXPECT_TRUE(WebPageOpener::Open("https://example.org/privacy"));
  SdlUrlOpener::SetStandIn(nullptr);
  EXPECT_EQ(opener->calls, 1);
}

}  // namespace
