/*
 * Checks which launch funnel steps reach the event log, with what text and parameters. Step sends
 * a number through the event manager and Steps reads the written log back, so a test sees only
 * what was let through. That depends on the play count, on the steps already sent in this run and
 * on the player being in a first session, so each test starts the player data before its first
 * step.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "analytics/event_log_fixture.h"

namespace {

using namespace std::chrono_literals;

class LaunchFunnelTest : public EventLogTest {
 protected:
  // The steps reported so far, by their text.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    // Other events may share the log, so funnel events are picked out by name.
    for (const auto& event : Events()) {
      if (event["event"] == "INITIAL_LAUNCH_FUNNEL") steps.push_back(event["parameters"]["STEP"]);
    }
    return steps;
  }
  // The tests that use this look only at the step and its parameter, so the song title and number
  // are fixed fillers.
  static void Step(int step, int param = -1) {
    AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(step, param, "N/A", -1);
  }
};

// In the first round step n carries the text numbered n + 1. Of the eleven steps sent, 1 to 6 give
// "02." to "07."; the repeats of 2, 4 and 6 and the steps 9 and 10 leave nothing.
TEST_F(LaunchFunnelTest, OnceOnlyStepsAreReportedOncePerRun) {
  PlayerDataManager* player = StartPlayerData();
  player->TotalPlayCount = 1;
  // A first round: steps 98 and 99 belong to later rounds.
  for (int step : {1, 2, 2, 3, 4, 9, 4, 5, 10, 6, 6}) Step(step);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"02. First Game Screen is Displayed", "03. First Time Touched",
                                               "04. Entered First Game Play Screen", "05. Touched Start Tile",
                                               "06. First Play Finished", "07. Back To Lobby"}));
  // Later rounds: 98 and 99 every time; 97 every time.
  player->TotalPlayCount = 2;
  // Step 4 was already reported in the first round and is dropped again. 9 gives 98, 10 gives 99
  // and 8 gives 97, each as often as it is sent; the comparison skips the first round's six
  // entries.
  for (int step : {9, 4, 10, 9, 10, 8, 8}) Step(step);
  const auto steps = Steps();
  EXPECT_EQ(std::vector<std::string>(steps.begin() + 6, steps.end()),
            (std::vector<std::string>{"98. Game Started", "99. Game Ended", "98. Game Started", "99. Game Ended",
                                      "97. Interstitial Played", "97. Interstitial Played"}));
  // Only the once-only steps are remembered, so 8, 9 and 10 add nothing to the six.
  EXPECT_EQ(AppEventManager::Inst()->pastStep.size(), 6u);
}

// Each case passes a number, but steps 4 and 0 log the string "N/A" in its place. The JSON
// comparison tells a number from a string.
TEST_F(LaunchFunnelTest, ParameterIsANumberOnlyForUnlockAndInterstitial) {
  StartPlayerData();
  struct Case {
    int step, param;
    const char* text;
    nlohmann::ordered_json expected;
  } cases[] = {{7, 3, "08. First Time Unlock Song", 3},
               {8, 2, "97. Interstitial Played", 2},
               {4, 9, "05. Touched Start Tile", "N/A"},
               {0, 5, "01. App Launched", "N/A"}};
  for (const Case& c : cases) {
    Step(c.step, c.param);
    EXPECT_EQ(LastEvent()["parameters"]["STEP"], c.text) << c.step;
    EXPECT_EQ(LastEvent()["parameters"]["PARAMETER"], c.expected) << c.step;
  }
}

// The clock moves 90.5 s: the parameter holds the whole number 90, while valueToSum keeps the
// fraction.
TEST_F(LaunchFunnelTest, ElapsedSecondsSinceLaunch) {
  StartPlayerData();
  engine::Clock::Advance(90500ms);
  AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(7, 2, "Star", 2);
  const auto event = LastEvent();
  EXPECT_EQ(event["parameters"]["TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS"], 90);
  EXPECT_DOUBLE_EQ(event["valueToSum"].get<double>(), 90.5);
  EXPECT_EQ(event["parameters"]["SONG_TITLE"], "Star");
  EXPECT_EQ(event["parameters"]["SONG_NUMBER"], 2);
}

// Two different numbers leave a single event, so the second empty text counts as a repeat of the
// first.
TEST_F(LaunchFunnelTest, UnknownStepsHaveAnEmptyText) {
  StartPlayerData();
  Step(42);
  Step(43);
  EXPECT_EQ(Steps(), (std::vector<std::string>{""}));
}

// Covers two ways out of the funnel: the session flag cleared within a run, and a restart. The log
// survives Restart, so the count stays at 1 instead of falling to 0.
TEST_F(LaunchFunnelTest, OnlyTheFirstSessionOfTheFirstPlayerIsFollowed) {
  PlayerDataManager* player = StartPlayerData();
  Step(1);
  player->IsFirstSession = false;  // back after a long pause
  Step(2);
  EXPECT_EQ(Steps().size(), 1u);
  Restart();
  StartPlayerData();
  Step(1);
  Step(2);
  EXPECT_EQ(Steps().size(), 1u);  // no longer a first player
}

// Within a run the second Step(4) is dropped; after Restart it is logged once more, so the steps
// already sent are remembered per run. FirstPlay has to be set before StartPlayerData, or the new
// run would report nothing, as in the test above.
TEST_F(LaunchFunnelTest, ANewRunOfAFirstPlayerReportsTheStepsAgain) {
  StartPlayerData();
  Step(4);
  Step(4);
  Restart();
  // Still in the first run of a first player, as far as the store knows.
  Prefs::Protected().SetInt("FirstPlay", 1);
  StartPlayerData();
  Step(4);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"05. Touched Start Tile", "05. Touched Start Tile"}));
}

}  // namespace
