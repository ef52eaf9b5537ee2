#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/mono_singleton.h"
#include "services/social_platform.h"

// The game's side of the games service: sign-in on demand, the leaderboard and
// achievement screens, the total score after every round. Signs in only when
// the player asks for a screen. Setting: "services.leaderboardId".
class GPGSManager : public MonoSingleton<GPGSManager> {
 public:
  bool IsLogin = false;
  std::map<std::string, bool> dicAchievementsCompleted;
  std::function<void()> loginCallBack;  // run after the next successful sign-in

  void Init() { IsLogin = false; }
  void Login();
  void LoginOrLogout();
  void LogOut();
  void LoginCallBack(bool result);
  std::string GetUserName() const;
  void ShowLeaderBoard();
  void ShowAchievement();
  void DoAchievement(const std::string& achievementID);
  void LoadAchievementsCallBack(const std::vector<AchievementState>* achievements);
  void UpdateScoreRank();

 private:
  static bool SignedIn();
};
