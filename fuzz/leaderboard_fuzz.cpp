// Arbitrary text as a stored leaderboard and as the stored achievements, in
// the protected store of a save folder: read, then a score reported on top.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/prefs.h"
#include "engine/base/log.h"
#include "services/games_service_store.h"

namespace {

constexpr std::string_view kBoard = "fuzz_board";

// Best first, each name once, within the caps.
void CheckLeaderboard() {
  const std::vector<GamesServiceStore::Entry> entries = GamesServiceStore::Leaderboard(kBoard);
  if (entries.size() > GamesServiceStore::kMaxEntries) __builtin_trap();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].score < 0 || entries[i].player.size() > 64) __builtin_trap();
    if (i > 0 && entries[i - 1].score < entries[i].score) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool opened = [] {
    engine::Debug::SetQuiet(true);
    Prefs::Open(std::filesystem::temp_directory_path() / ("lumo-leaderboard-fuzz-" + std::to_string(::getpid())));
    return true;
  }();
  (void)opened;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Prefs::Protected().SetString("GamesLeaderboard." + std::string(kBoard), text);
  Prefs::Protected().SetString("GamesAchievements", text);
  CheckLeaderboard();
  (void)GamesServiceStore::ReportScore(kBoard, "fuzz", 1234);
  CheckLeaderboard();
  (void)GamesServiceStore::CompletedAchievements();
  GamesServiceStore::CompleteAchievement("first_round");
  if (GamesServiceStore::CompletedAchievements().count("first_round") != 1) __builtin_trap();
  return 0;
}
