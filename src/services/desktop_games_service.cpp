/*
 * Answers the games-service calls from a local profile and GamesServiceStore, with no waiting: a
 * callback that is given runs before its call returns. A non-empty profile name is the whole
 * signed-in state, so scores and achievement progress are refused until Authenticate has set one.
 * The two screens open without that check.
 */
#include "services/desktop_games_service.h"

#include <cstdlib>

#include "data/localizing_string_manager.h"
#include "data/prefs.h"
#include "engine/base/settings.h"
#include "services/games_service_screen.h"
#include "services/games_service_store.h"
#include "services/text_check.h"

namespace {

constexpr std::size_t kMaxProfileBytes = 32;

// The limit counts bytes, not characters: a 33-byte name is refused and ProfileName tries its next
// source.
bool UsableName(const std::string& name) { return !name.empty() && name.size() <= kMaxProfileBytes && IsPlainText(name); }

}  // namespace

std::string DesktopGamesService::ProfileName() {
  const std::string configured = engine::Settings::GetString("services.gamesProfileName");
  if (UsableName(configured)) return configured;
  for (const char* variable : {"USER", "LOGNAME"}) {
    const char* value = std::getenv(variable);
    if (value && UsableName(value)) return value;
  }
  return LocalizingStringManager::Inst()->GetLangValue("GAMES_LOCAL_PLAYER");
}

void DesktopGamesService::Authenticate(Result done) {
  // Without an open store the name stays empty, so the callback gets false.
  profile_ = Prefs::IsOpen() ? ProfileName() : std::string();
  if (done) done(IsAuthenticated());
}

void DesktopGamesService::ShowLeaderboardUI() { GamesServiceScreen::Show(GamesServiceScreen::Page::Leaderboard); }

void DesktopGamesService::ShowAchievementsUI() { GamesServiceScreen::Show(GamesServiceScreen::Page::Achievements); }

void DesktopGamesService::LoadAchievements(AchievementsLoaded done) {
  if (!done) return;
  if (!IsAuthenticated()) {
    done(nullptr);
    return;
  }
  // The list is local to this call, so a receiver that keeps the achievements must copy them, not
  // the pointer.
  const std::vector<AchievementState> achievements = GamesServiceStore::Achievements();
  done(&achievements);
}

void DesktopGamesService::ReportProgress(const std::string& achievementId, double percent, Result done) {
  bool known = false;
  for (const AchievementState& achievement : GamesServiceStore::Achievements()) {
    known = known || achievement.id == achievementId;
  }
  const bool ok = IsAuthenticated() && known;
  // Progress below 100 is not stored: 50 for a listed id answers true and changes nothing.
  if (ok && percent >= 100) GamesServiceStore::CompleteAchievement(achievementId);
  if (done) done(ok);
}

void DesktopGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId, Result done) {
  const bool ok = IsAuthenticated() && !leaderboardId.empty() &&
                  GamesServiceStore::ReportScore(leaderboardId, profile_, score);
  if (done) done(ok);
}
