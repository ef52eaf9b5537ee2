#pragma once
#include <string>

#include "services/social_platform.h"

// The desktop's games service: a local profile, with the leaderboard and the
// achievements kept in the game's database and shown on a screen of the game.
// Settings: "services.gamesProfileName" (else the system user's name),
// "services.achievementIds".
class DesktopGamesService final : public SocialPlatform {
 public:
  bool IsAuthenticated() const override { return !profile_.empty(); }
  // Fails when there is no store to keep the scores in.
  void Authenticate(Result done) override;
  void SignOut() override { profile_.clear(); }
  std::string UserName() const override { return profile_; }
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void LoadAchievements(AchievementsLoaded done) override;
  void ReportProgress(const std::string& achievementId, double percent, Result done) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId, Result done) override;

  // The name the profile signs in with.
  static std::string ProfileName();

 private:
  std::string profile_;
};
