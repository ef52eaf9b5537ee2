/*
 * Drives the active social platform: sign-in, its two screens, achievement progress and the score
 * report. Login answers through LoginCallBack, which records the result in IsLogin and, on
 * success, requests the achievement list and runs the pending loginCallBack. The screens ask the
 * platform itself whether it is signed in, while DoAchievement and UpdateScoreRank go by IsLogin.
 * DoAchievement also needs the list that LoadAchievementsCallBack fills in.
 */
#include "services/gpgs_manager.h"

#include <memory>

#include "data/song_data.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/core/ref.h"

namespace {

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

// The service may answer after the manager is gone; answers then go nowhere.
template <class Method>
auto Later(GPGSManager* manager, Method method) {
  // The Ref yields null once the manager is destroyed; a bare pointer would leave a late answer
  // calling through a dangling one.
  return [self = engine::Ref<GPGSManager>(manager), method](auto... args) {
    if (GPGSManager* m = self.Get()) (m->*method)(args...);
  };
}

}  // namespace

bool GPGSManager::SignedIn() {
  std::shared_ptr<SocialPlatform> platform = SocialPlatform::Active();
  return platform && platform->IsAuthenticated();
}

void GPGSManager::Login() {
  std::shared_ptr<SocialPlatform> platform = SocialPlatform::Active();
  if (!platform) {
    engine::Debug::LogWarning("no games service to sign in to");
    return;
  }
  if (platform->IsAuthenticated()) return;
  platform->Authenticate(Later(this, &GPGSManager::LoginCallBack));
}

void GPGSManager::LoginOrLogout() {
  if (!SignedIn()) Login();
}

void GPGSManager::LogOut() {
  if (std::shared_ptr<SocialPlatform> platform = SocialPlatform::Active()) platform->SignOut();
}

void GPGSManager::LoginCallBack(bool result) {
  engine::Debug::Log("GPGS LoginCallBack : result = " + TrueFalse(result));
  IsLogin = result;
  // A failed sign-in leaves loginCallBack in place for a later success.
  if (!result) return;
  if (std::shared_ptr<SocialPlatform> platform = SocialPlatform::Active()) {
    platform->LoadAchievements(Later(this, &GPGSManager::LoadAchievementsCallBack));
  }
  if (loginCallBack) {
    // Taken first: the callback may ask for a new one.
    std::function<void()> callback = std::move(loginCallBack);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly, and before
    // the call, or a callback set during it would be erased.
    loginCallBack = nullptr;
    callback();
  }
}

std::string GPGSManager::GetUserName() const {
  return SignedIn() ? SocialPlatform::Active()->UserName() : std::string();
}

void GPGSManager::ShowLeaderBoard() {
  if (SignedIn()) {
    SocialPlatform::Active()->ShowLeaderboardUI();
    return;
  }
  // LoginCallBack calls this method again after a successful sign-in, and that second pass opens
  // the screen.
  loginCallBack = Later(this, &GPGSManager::ShowLeaderBoard);
  Login();
}

void GPGSManager::ShowAchievement() {
  if (SignedIn()) {
    SocialPlatform::Active()->ShowAchievementsUI();
  } else {
    Login();
  }
}

void GPGSManager::DoAchievement(const std::string& achievementID) {
  if (!IsLogin) return;
  auto it = dicAchievementsCompleted.find(achievementID);
  // An id absent from the loaded list and one already completed are both skipped.
  if (it == dicAchievementsCompleted.end() || it->second) return;
  std::shared_ptr<SocialPlatform> platform = SocialPlatform::Active();
  if (!platform) return;
  engine::Ref<GPGSManager> self(this);
  platform->ReportProgress(achievementID, 100, [self, achievementID](bool success) {
    engine::Debug::Log("DoAchievement result : " + TrueFalse(success));
    GPGSManager* manager = self.Get();
    // Marked only after the platform confirms, so a failed report can be sent again by a later
    // call.
    if (success && manager) manager->dicAchievementsCompleted[achievementID] = true;
  });
}

void GPGSManager::LoadAchievementsCallBack(const std::vector<AchievementState>* achievements) {
  // Null keeps the previous states; a list, even an empty one, replaces them all.
  if (!achievements) return;
  dicAchievementsCompleted.clear();
  for (const AchievementState& achievement : *achievements) {
    dicAchievementsCompleted[achievement.id] = achievement.completed;
  }
}

void GPGSManager::UpdateScoreRank() {
  if (!IsLogin) return;
  std::shared_ptr<SocialPlatform> platform = SocialPlatform::Active();
  if (!platform) return;
  platform->ReportScore(SongData::Inst()->GetTotalScore(), engine::Settings::GetString("services.leaderboardId"),
                        [](bool success) {
                          engine::Debug::Log("UpdateStarLeaderBoard result : " + TrueFalse(success));
                        });
}
