#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/social_platform.h"

// The desktop games service's leaderboards and achievements, kept in the
// game's protected store (a hand-edited leaderboard reads as empty). A
// leaderboard keeps each profile's best score.
class GamesServiceStore {
 public:
  struct Entry {
    std::string player;
    std::int64_t score = 0;
  };
  static constexpr std::size_t kMaxEntries = 100;

  // Best first; ties by name.
  static std::vector<Entry> Leaderboard(std::string_view leaderboardId);
  // False when the score is not kept (negative, or no room for a new player).
  static bool ReportScore(std::string_view leaderboardId, const std::string& player, std::int64_t score);

  static std::set<std::string> CompletedAchievements();
  // The achievements of the game, in the settings' order ("services.achievementIds").
  static std::vector<AchievementState> Achievements();
  static void CompleteAchievement(const std::string& achievementId);
};
