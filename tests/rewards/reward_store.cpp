/*
 * Gives reward tests a small data folder and a database in one temporary directory, with a fixed
 * clock. The constructor only prepares the files; a test must call Run() before it uses h().
 * Calling Run() again closes everything and reopens the same directory, so what survives is what
 * was stored.
 */
#include "reward_store.h"

#include <unistd.h>

#include <fstream>

#include "data/player_data_manager.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "rewards/quest_manager.h"

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before a reader
// opens the file.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

}  // namespace

RewardStoreTest::RewardStoreTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ =
      std::filesystem::temp_directory_path() / ("lumo-reward-store-" + std::to_string(::getpid()) + "-" + info->name());
  // Clears what an earlier process with the same id may have left; old balances would change the
  // results.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_ / "data");
  Write(folder_ / "data" / "QuestSheet.json", R"({"SheetName": "QuestSheet", "dataArray": [
    {"index": 1, "type": 1, "cleartype": "PLAY_SONG", "jewel": 10, "param1": 2},
    {"index": 2, "type": 2, "cleartype": "get_song_star_count", "jewel": 20, "param1": 3},
    {"index": 3, "type": 3, "cleartype": "GET_SONG_CROWN_COUNT", "jewel": 30, "param1": 3}]})");
  Write(folder_ / "data" / "DataSheet.json", R"({"SheetName": "DataSheet", "dataArray": [
    {"key": "DAILY_BONUS_REWARD_FREE_JEWEL_COUNT", "variable": "10"},
    {"key": "DAILY_BONUS_REWARD_AD_JEWEL_COUNT_1", "variable": "20"},
    {"key": "DAILY_QUEST_ALL_CLEAR_REWARD_JEWEL_COUNT", "variable": "30"}]})");
  engine::Resources::SetRoot(folder_ / "data");
  SetClock({2026, 12, 22, 10, 0, 0});
  engine::Debug::SetQuiet(true);
}

RewardStoreTest::~RewardStoreTest() {
  harness_.reset();
  Prefs::Close();
  engine::Debug::SetQuiet(false);
  engine::Clock::Reset();
  std::filesystem::remove_all(folder_);
}

void RewardStoreTest::Run() {
  // The old engine must end before its store closes, and the store must be open before the new
  // engine starts.
  harness_.reset();
  Prefs::Close();
  Prefs::Open(folder_);
  harness_ = std::make_unique<testing_support::HeadlessEngine>();
  // Touching both managers before the step lets them take part in the first frame.
  PlayerDataManager::Inst();
  QuestManager::Inst();
  harness_->Step();
}
