/*
 * Keeps scores and completed achievements as JSON text in the protected preferences. A leaderboard
 * is an object of player to score under its own key; the completed achievements are one array of
 * ids. Nothing is cached: a change reads the stored text, alters the collection and writes it back
 * whole. Text that is missing or cannot be parsed counts as empty, so the next successful change
 * replaces it.
 */
#include "services/games_service_store.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/prefs.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"

namespace {

constexpr std::string_view kLeaderboardPrefix = "GamesLeaderboard.";
constexpr std::string_view kAchievementsKey = "GamesAchievements";
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::int64_t kMaxScore = std::numeric_limits<std::int32_t>::max();

std::string LeaderboardKey(std::string_view id) { return std::string(kLeaderboardPrefix) + std::string(id); }

// Absent and unparsable text both give nullopt, but just the second is logged, as an empty store
// is normal on a first run.
std::optional<nlohmann::json> ReadStored(const std::string& key) {
  const std::string text = Prefs::Protected().GetString(key);
  if (text.empty()) return std::nullopt;
  // Limits what parsing may cost: 256u << 10 is 262144 bytes of text.
  engine::JsonReader reader({.maxBytes = 256u << 10, .maxDepth = 4, .maxElements = 4096});
  auto json = reader.Parse(text, key);
  if (!json) engine::Debug::LogWarning(reader.Error());
  return json;
}

std::map<std::string, std::int64_t> ReadScores(std::string_view id) {
  std::map<std::string, std::int64_t> scores;
  const auto json = ReadStored(LeaderboardKey(id));
  if (!json || !json->is_object()) return scores;
  for (const auto& [player, score] : json->items()) {
    if (scores.size() == GamesServiceStore::kMaxEntries) break;
    // An entry with a bad score or an overlong name is skipped on its own; the others are still
    // read.
    if (auto value = engine::ReadInt(score, 0, kMaxScore); value && player.size() <= kMaxNameBytes) {
      scores[player] = *value;
    }
  }
  return scores;
}

// Names come from outside the game: never let a stray byte stop the write.
template <class T>
std::string Dump(const T& value) {
  // The replace handler writes U+FFFD for invalid UTF-8, where the library's default would throw.
  // The -1 keeps the text on one line.
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::vector<GamesServiceStore::Entry> GamesServiceStore::Leaderboard(std::string_view leaderboardId) {
  std::vector<Entry> entries;
  for (const auto& [player, score] : ReadScores(leaderboardId)) entries.push_back({player, score});
  // The map delivers players in name order and a stable sort keeps it for ties: Ann 50, Bob 70,
  // Cid 50 becomes Bob, Ann, Cid.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
  return entries;
}

bool GamesServiceStore::ReportScore(std::string_view leaderboardId, const std::string& player, std::int64_t score) {
  // These are the bounds ReadScores applies, so a score accepted here is not dropped when read
  // back.
  if (score < 0 || score > kMaxScore || player.empty() || player.size() > kMaxNameBytes) return false;
  std::map<std::string, std::int64_t> scores = ReadScores(leaderboardId);
  auto it = scores.find(player);
  if (it == scores.end()) {
    // A full board turns away new players only; those already on it can still improve.
    if (scores.size() >= kMaxEntries) return false;
    it = scores.emplace(player, score).first;
  }
  // A lower score leaves the best in place and still counts as success: 300 after 500 keeps 500
  // and returns true.
  it->second = std::max(it->second, score);
  Prefs::Protected().SetString(LeaderboardKey(leaderboardId), Dump(scores));
  return true;
}

std::vector<AchievementState> GamesServiceStore::Achievements() {
  const std::set<std::string> completed = CompletedAchievements();
  std::vector<AchievementState> achievements;
  for (const std::string& id : engine::Settings::GetStrings("services.achievementIds")) {
    // The settings decide what is listed, so a stored id they don't name does not appear.
    achievements.push_back({id, completed.contains(id)});
  }
  return achievements;
}

std::set<std::string> GamesServiceStore::CompletedAchievements() {
  std::set<std::string> completed;
  const auto json = ReadStored(std::string(kAchievementsKey));
  if (!json || !json->is_array()) return completed;
  for (const auto& id : *json) {
    if (id.is_string() && id.get_ref<const std::string&>().size() <= kMaxNameBytes) completed.insert(id.get<std::string>());
  }
  return completed;
}

void GamesServiceStore::CompleteAchievement(const std::string& achievementId) {
  std::set<std::string> completed = CompletedAchievements();
  // An id already in the set ends here, which saves rewriting the same text.
  if (!completed.insert(achievementId).second) return;
  Prefs::Protected().SetString(std::string(kAchievementsKey), Dump(completed));
}
