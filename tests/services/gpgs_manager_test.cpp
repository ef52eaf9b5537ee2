/*
 * Tests how GPGSManager handles sign-in, the leaderboard, achievements and score reports, using a
 * fake platform in place of a real service. A test scripts the fake's answers, calls the manager
 * and then reads what the fake recorded. The fake calls each callback before its own method
 * returns, so results can be checked straight after a call without running frames.
 */
#include "services/gpgs_manager.h"

#include <deque>

#include "data/song_data.h"
#include "services_fixture.h"

namespace {

// A games service whose sign-in answers come from the test, in order.
class FakeSocialPlatform final : public SocialPlatform {
 public:
  // One answer is used up by each sign-in, front first. An empty queue counts as a refusal.
  std::deque<bool> signInResults;
  bool authenticated = false;
  int signIns = 0;
  int leaderboardShown = 0;
  int achievementsShown = 0;
  std::vector<AchievementState> achievements;
  std::vector<std::string> progressReported;
  std::vector<std::pair<std::int64_t, std::string>> scoresReported;
  // Decides what both report methods answer; the attempt is recorded either way.
  bool reportsSucceed = true;

  bool IsAuthenticated() const override { return authenticated; }
  // The signed-in state is updated before `done` runs, because the callback may ask
  // IsAuthenticated() or go on to open a screen.
  void Authenticate(Result done) override {
    ++signIns;
    const bool ok = !signInResults.empty() && signInResults.front();
    if (!signInResults.empty()) signInResults.pop_front();
    authenticated = ok;
    done(ok);
  }
  void SignOut() override { authenticated = false; }
  std::string UserName() const override { return "pianist"; }
  void ShowLeaderboardUI() override { ++leaderboardShown; }
  void ShowAchievementsUI() override { ++achievementsShown; }
  // Hands out a pointer to the fake's own list, so it stays valid only as long as the fake lives
  // and the list is not replaced.
  void LoadAchievements(AchievementsLoaded done) override { done(&achievements); }
  void ReportProgress(const std::string& id, double, Result done) override {
    progressReported.push_back(id);
    done(reportsSucceed);
  }
  void ReportScore(std::int64_t score, const std::string& board, Result done) override {
    scoresReported.emplace_back(score, board);
    done(reportsSucceed);
  }
};

class GPGSManagerTest : public ServicesTest {
 protected:
  // The platform is created by its member initialiser, which runs before this body, so a valid
  // fake is installed before a test first asks for the manager.
  GPGSManagerTest() { SocialPlatform::SetActive(platform); }
  std::shared_ptr<FakeSocialPlatform> platform = std::make_shared<FakeSocialPlatform>();
  GPGSManager& gpgs() { return *GPGSManager::Inst(); }
};

// A press while signed out should open the leaderboard by itself once the sign-in succeeds,
// without a second press.
TEST_F(GPGSManagerTest, RankButtonOpensTheLeaderboardOnceAfterSignIns) {
  struct Case {
    const char* name;
    std::vector<bool> signIns;  // one press of the rank button per sign-in answer
    int expectedShown;
  };
  const Case cases[] = {
      {"sign-in succeeds", {true}, 1},
      {"fails, then succeeds on the second press", {false, true}, 1},
      {"fails twice", {false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform->authenticated = false;
    platform->leaderboardShown = 0;
    platform->signInResults.assign(c.signIns.begin(), c.signIns.end());
    // The manager is shared by the cases, so a callback left waiting by one of them could open the
    // leaderboard in the next.
    gpgs().loginCallBack = nullptr;
    for (std::size_t i = 0; i < c.signIns.size(); ++i) gpgs().ShowLeaderBoard();
    // In the second case the failed press must leave nothing behind: the successful one opens the
    // leaderboard once, not twice.
    EXPECT_EQ(platform->leaderboardShown, c.expectedShown);
    EXPECT_EQ(gpgs().IsLogin, c.signIns.back());
  }
}

// No sign-in answer is scripted, so an attempt would fail as well as be counted.
TEST_F(GPGSManagerTest, SignedInRankButtonShowsAtOnceWithoutSigningIn) {
  platform->authenticated = true;
  gpgs().ShowLeaderBoard();
  EXPECT_EQ(platform->leaderboardShown, 1);
  EXPECT_EQ(platform->signIns, 0);
}

TEST_F(GPGSManagerTest, SignInResultIsLoggedAndLoadsTheAchievements) {
  platform->achievements = {{"first_round", true}, {"three_stars", false}};
  platform->signInResults = {false, true};
  engine::LogCapture log;
  gpgs().Login();
  EXPECT_TRUE(log.Contains("GPGS LoginCallBack : result = False"));
  // A refused sign-in must not load the achievements, although the fake has two to give.
  EXPECT_TRUE(gpgs().dicAchievementsCompleted.empty());
  gpgs().Login();
  EXPECT_TRUE(log.Contains("GPGS LoginCallBack : result = True"));
  // Unfinished achievements are kept too, with false, since DoAchievement() has to tell an open
  // one from one that is not listed.
  EXPECT_EQ(gpgs().dicAchievementsCompleted, (std::map<std::string, bool>{{"first_round", true}, {"three_stars", false}}));
  EXPECT_EQ(gpgs().GetUserName(), "pianist");
}

// Unlike the rank button, the press that signs in does not go on to open the screen; it takes a
// second press.
TEST_F(GPGSManagerTest, AchievementsScreenWhileSignedOutOnlySignsIn) {
  platform->signInResults = {true};
  gpgs().ShowAchievement();
  EXPECT_EQ(platform->signIns, 1);
  EXPECT_EQ(platform->achievementsShown, 0);
  gpgs().ShowAchievement();
  EXPECT_EQ(platform->achievementsShown, 1);
}

TEST_F(GPGSManagerTest, RoundResultWithoutSignInReportsNoScore) {
  gpgs().UpdateScoreRank();
  EXPECT_TRUE(platform->scoresReported.empty());
}

// The two bests are set before the report, which sends their sum, 120 + 30 = 150, as one score.
TEST_F(GPGSManagerTest, RoundResultAfterSignInReportsTheTotalScore) {
  SongData::Inst()->SetHighestScore(1, 120);
  SongData::Inst()->SetHighestScore(2, 30);
  platform->signInResults = {true};
  gpgs().Login();
  engine::LogCapture log;
  gpgs().UpdateScoreRank();
  ASSERT_EQ(platform->scoresReported.size(), 1u);
  // The bests of every song added up: a fresh store has no other best than these two.
  EXPECT_EQ(platform->scoresReported[0].first, 120 + 30);
  EXPECT_EQ(platform->scoresReported[0].second, "lumo_total_score");
  EXPECT_TRUE(log.Contains("UpdateStarLeaderBoard result : True"));
}

// Signing in fills the manager's list, which then decides what is sent: an unknown id and a
// completed achievement never reach the platform.
TEST_F(GPGSManagerTest, AchievementIsReportedOnlyWhenListedAndOpen) {
  platform->achievements = {{"first_round", false}, {"three_stars", true}};
  platform->signInResults = {true};
  gpgs().Login();
  engine::LogCapture log;
  gpgs().DoAchievement("not_listed");
  gpgs().DoAchievement("three_stars");
  EXPECT_TRUE(platform->progressReported.empty());

  // A failed report must leave the achievement open, so that the next call tries again.
  platform->reportsSucceed = false;
  gpgs().DoAchievement("first_round");
  EXPECT_TRUE(log.Contains("DoAchievement result : False"));
  EXPECT_FALSE(gpgs().dicAchievementsCompleted["first_round"]);
  platform->reportsSucceed = true;
  gpgs().DoAchievement("first_round");
  EXPECT_TRUE(log.Contains("DoAchievement result : True"));
  EXPECT_TRUE(gpgs().dicAchievementsCompleted["first_round"]);
  gpgs().DoAchievement("first_round");
  // Of the three calls for this id, the first failed and the second succeeded; the third sent
  // nothing because the achievement was complete by then.
  EXPECT_EQ(platform->progressReported, (std::vector<std::string>{"first_round", "first_round"}));
}

}  // namespace
