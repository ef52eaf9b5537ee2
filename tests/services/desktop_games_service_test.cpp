/*
 * Checks the leaderboards and achievements kept on the local store, first through
 * GamesServiceStore directly, then through GPGSManager and the rounds that report to it, and last
 * through the screen that shows them. Many tests write, call Reopen() and then read, so that the
 * answer has to come from what was stored. The player is the profile name in the settings, and
 * scores reach the "lumo_total_score" board through the manager only after a sign-in.
 */
#include "services/desktop_games_service.h"

#include <algorithm>
#include <string>

#include "app/game_scenes.h"
#include "charts/song_parser.h"
#include "data/prefs.h"
#include "data/song_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "play/round_end.h"
#include "rewards/round_bank.h"
#include "services/games_service_screen.h"
#include "services/games_service_store.h"
#include "services/gpgs_manager.h"
#include "services_fixture.h"
#include "ui/scene_names.h"

namespace {

class DesktopGamesServiceTest : public ServicesTest {
 protected:
  // The base fixture is built first, so this overrides the settings it leaves behind. The entries
  // the tests expect under "Mei" depend on it.
  DesktopGamesServiceTest() { engine::Settings::Set("services.gamesProfileName", "Mei"); }
};

// The return value says whether a score was acceptable, not whether it raised the best: 120 after
// 300 returns true and changes nothing, while -1 is refused. A board nobody has reported to reads
// as empty.
TEST_F(DesktopGamesServiceTest, LeaderboardKeepsEachPlayersBestAcrossRuns) {
  EXPECT_TRUE(GamesServiceStore::ReportScore("board", "Mei", 300));
  EXPECT_TRUE(GamesServiceStore::ReportScore("board", "Lin", 500));
  EXPECT_TRUE(GamesServiceStore::ReportScore("board", "Mei", 120));  // lower: the best stays
  EXPECT_FALSE(GamesServiceStore::ReportScore("board", "Mei", -1));
  Reopen();
  const auto entries = GamesServiceStore::Leaderboard("board");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].player, "Lin");
  EXPECT_EQ(entries[0].score, 500);
  EXPECT_EQ(entries[1].player, "Mei");
  EXPECT_EQ(entries[1].score, 300);
  EXPECT_TRUE(GamesServiceStore::Leaderboard("other").empty());
}

// Fills the board with P1 scoring 1, P2 scoring 2 and so on, which makes P1 the lowest entry at
// first. The expected order relies on the board's size being below 5000.
TEST_F(DesktopGamesServiceTest, AFullLeaderboardHoldsExactlyItsSizeAndStillTakesItsPlayersBest) {
  const std::size_t size = GamesServiceStore::kMaxEntries;
  auto name = [](std::size_t k) { return "P" + std::to_string(k); };
  for (std::size_t k = 1; k <= size; ++k) {
    EXPECT_TRUE(GamesServiceStore::ReportScore("board", name(k), static_cast<std::int64_t>(k))) << k;
  }
  // A newcomer does not push out the lowest entry, even with a score that would lead the board.
  EXPECT_FALSE(GamesServiceStore::ReportScore("board", name(size + 1), 1'000'000)) << "no room for a new player";
  EXPECT_TRUE(GamesServiceStore::ReportScore("board", name(1), 5000)) << "one already there still improves";
  Reopen();
  const auto entries = GamesServiceStore::Leaderboard("board");
  ASSERT_EQ(entries.size(), size);
  EXPECT_EQ(entries.front().player, name(1));
  EXPECT_EQ(entries.front().score, 5000);
  // P1 has moved from the bottom to the top with 5000, which leaves P2 and its score of 2 in last
  // place.
  EXPECT_EQ(entries.back().player, name(2));
  EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.player == name(size + 1); }));
}

// Each case overwrites the whole stored text, so the score reported in one case does not carry
// into the next.
TEST_F(DesktopGamesServiceTest, DamagedStoredLeaderboardKeepsOnlyGoodEntriesAndTakesNewScores) {
  const struct {
    const char* stored;
    // In the last case "lots" is no number, 1e300 does not fit a 64-bit integer and -5 is
    // negative, which leaves Bo's 7 as the one good entry.
    std::size_t goodEntries;
  } cases[] = {{"not json", 0}, {"[1,2]", 0}, {R"({"Mei":"lots","Lin":1e300,"Ann":-5,"Bo":7})", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::Protected().SetString("GamesLeaderboard.board", c.stored);
    EXPECT_EQ(GamesServiceStore::Leaderboard("board").size(), c.goodEntries);
    EXPECT_TRUE(GamesServiceStore::ReportScore("board", "Mei", 10));
    const auto entries = GamesServiceStore::Leaderboard("board");
    // Mei's 10 is always a new entry, as her damaged one did not count. In the last case that
    // makes two, with 10 ahead of Bo's 7.
    ASSERT_EQ(entries.size(), c.goodEntries + 1);
    EXPECT_EQ(entries[0].player, "Mei");
  }
}

TEST_F(DesktopGamesServiceTest, RoundsReportTheTotalScoreToTheLocalLeaderboard) {
  SongData::Inst()->SetHighestScore(1, 240);
  GPGSManager::Inst()->ShowLeaderBoard();  // signs the local profile in and opens the screen
  EXPECT_TRUE(GPGSManager::Inst()->IsLogin);
  EXPECT_NE(GamesServiceScreen::Showing(), nullptr);
  // Reports the total over the songs, so the best set for song 1 above has to be in place before
  // this call.
  GPGSManager::Inst()->UpdateScoreRank();
  Reopen();
  const auto entries = GamesServiceStore::Leaderboard("lumo_total_score");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].player, "Mei");
  EXPECT_EQ(entries[0].score, SongData::Inst()->GetTotalScore());
}

// Banks the same song twice, first signed out and then signed in, to show that the sign-in decides
// whether the total is reported and that the total already includes the round just banked.
TEST_F(DesktopGamesServiceTest, BankedRoundReachesTheLeaderboardAcrossAReopenedStore) {
  EnterLobby();
  const Music* song = SongData::Inst()->Find(1);
  ASSERT_NE(song, nullptr);
  // With no earlier best, the song adds its full new score to the total, which the final sum
  // relies on.
  ASSERT_EQ(song->highestScore, 0);
  const int before = SongData::Inst()->GetTotalScore();
  SongParser::Inst()->curMusic = song;
  GameRoundData round;
  round.tier = 0;
  round.orgScore = round.curScore = 420;

  // Never signed in in this run: the round reports nothing.
  BankRound({round});
  Reopen();
  EXPECT_TRUE(GamesServiceStore::Leaderboard("lumo_total_score").empty());

  GPGSManager::Inst()->Login();
  round.curScore = 500;
  // The 420 passed along is the score the first call banked. The song's best rises from 420 to
  // 500, so the total grows by 500 over `before`, not by 920.
  BankRound({round, 420});
  Reopen();
  const auto entries = GamesServiceStore::Leaderboard("lumo_total_score");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].player, "Mei");
  EXPECT_EQ(entries[0].score, before + 500);  // this round's best is in the total
}

TEST_F(DesktopGamesServiceTest, LeaderboardScreenListsBestFirstAndMarksThePlayer) {
  // Written straight to the store, because the manager reports for the local profile only and Lin
  // is another player.
  GamesServiceStore::ReportScore("lumo_total_score", "Lin", 1500);
  GamesServiceStore::ReportScore("lumo_total_score", "Mei", 980);
  GPGSManager::Inst()->Login();
  GamesServiceScreen* popup = GamesServiceScreen::Show(GamesServiceScreen::Page::Leaderboard);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TextTitle->text, "排行榜");
  EXPECT_EQ(popup->listTextName[0]->text, "1  Lin");
  EXPECT_EQ(popup->listTextValue[0]->text, "1,500");
  EXPECT_EQ(popup->listTextName[1]->text, "2  Mei");
  EXPECT_EQ(popup->listTextName[1]->color, UIArt::Accent);
  EXPECT_NE(popup->listTextName[0]->color, UIArt::Accent);
  // Rows beyond the last entry are blanked, and the text for an empty board stays blank while
  // there are entries.
  EXPECT_EQ(popup->listTextName[2]->text, "");
  EXPECT_EQ(popup->TextEmpty->text, "");
}

TEST_F(DesktopGamesServiceTest, AchievementsAreConfiguredKeptAndShown) {
  auto& service = *SocialPlatform::Active();
  bool reported = false;
  service.ReportProgress("first_round", 100, [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported);  // not signed in
  GPGSManager::Inst()->Login();
  service.ReportProgress("first_round", 100, [&](bool ok) { reported = ok; });
  EXPECT_TRUE(reported);
  // `reported` is still true from the call before, so a false afterwards proves that the callback
  // ran and refused the unknown id.
  service.ReportProgress("unknown", 100, [&](bool ok) { reported = ok; });
  EXPECT_FALSE(reported);
  Reopen();
  // The store has been reopened since the report, so the row marked as achieved comes from saved
  // progress. The second achievement was never reported and shows as not achieved.
  GamesServiceScreen* popup = GamesServiceScreen::Show(GamesServiceScreen::Page::Achievements);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TextTitle->text, "成就");
  EXPECT_EQ(popup->listTextName[0]->text, "第一首曲子");
  EXPECT_EQ(popup->listTextValue[0]->text, "已达成");
  EXPECT_EQ(popup->listTextValue[1]->text, "未达成");
}

TEST_F(DesktopGamesServiceTest, ProfileNameFromTheSettingsMustBePlainText) {
  const struct {
    const char* configured;
    // Text outside ASCII is accepted as long as it is valid UTF-8. A line break, bytes that are
    // not UTF-8 and a name of 40 bytes are each refused.
    bool used;
  } cases[] = {{"Mei", true}, {"小明", true}, {"bad\nname", false}, {"\xff\xfe", false},
               {"a-name-much-longer-than-thirty-two-bytes", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    engine::Settings::Set("services.gamesProfileName", c.configured);
    // A refused name must give way to some other name that is not empty, so the service has a
    // player to report under in every case.
    EXPECT_EQ(DesktopGamesService::ProfileName() == c.configured, c.used);
    EXPECT_FALSE(DesktopGamesService::ProfileName().empty());
  }
}

// Runs on the real scenes, because the lobby also answers the back key and could react to the same
// press.
TEST_F(DesktopGamesServiceTest, BackKeyClosesTheScreenWithoutReachingTheGame) {
  engine::Templates::Clear();
  RegisterGameScenes(h().engine());
  h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  h().StepSeconds(5);  // the title, then the lobby
  GPGSManager::Inst()->ShowLeaderBoard();
  ASSERT_NE(GamesServiceScreen::Showing(), nullptr);
  // Counted just before the key press, since the number of popups the lobby opens by itself is not
  // fixed here.
  const std::size_t popups = PopupManager::Inst()->listOpenedPopupObject.size();
  const int clicks = Clicks();
  h().Back();
  h().Step();
  EXPECT_EQ(GamesServiceScreen::Showing(), nullptr);
  EXPECT_EQ(Clicks(), clicks + 1);
  // The popups of the lobby's first show, or its quit question, did not see that key.
  EXPECT_EQ(PopupManager::Inst()->listOpenedPopupObject.size(), popups);
  // The second press shows that the lobby does react to the key once the screen is gone, so the
  // unchanged count above means the first press was held back. Either opening or closing a popup
  // counts as a reaction.
  h().Back();
  h().Step();
  EXPECT_NE(PopupManager::Inst()->listOpenedPopupObject.size(), popups);
}

}  // namespace
