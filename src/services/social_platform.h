#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One achievement as the games service knows it.
struct AchievementState {
  std::string id;
  bool completed = false;
};

// The engine's social interface to the platform's games service: sign-in,
// the leaderboard and achievement screens, achievements and scores.
class SocialPlatform {
 public:
  using Result = std::function<void(bool success)>;
  // Null when the service could not load them.
  using AchievementsLoaded = std::function<void(const std::vector<AchievementState>* achievements)>;

  virtual ~SocialPlatform() = default;
  virtual bool IsAuthenticated() const = 0;
  virtual void Authenticate(Result done) = 0;
  virtual void SignOut() = 0;
  virtual std::string UserName() const = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void LoadAchievements(AchievementsLoaded done) = 0;
  virtual void ReportProgress(const std::string& achievementId, double percent, Result done) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Result done) = 0;

  // The service of this run; null when there is none.
  static std::shared_ptr<SocialPlatform> Active();
  static void SetActive(std::shared_ptr<SocialPlatform> platform);
};
