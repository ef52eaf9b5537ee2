#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/app_event_manager.h"
#include "data/app_event_temp_box.h"
#include "data/global_setting.h"
#include "data/mono_singleton.h"
#include "data/player_data_manager.h"
#include "data/prefs.h"
#include "engine/base/clock.h"
#include "engine/base/resources.h"
#include "engine/core/world.h"

// A save folder and a data folder of the test's own, a fixed clock in a fixed
// time zone, and one world per run of the game. Restart() quits and starts
// again on the same save folder, reopening the real database.
class GameDataTest : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  void SetUp() override {
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "lumo-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(SaveFolder());
    std::filesystem::create_directories(DataFolder() / "charts");
    engine::Resources::SetRoot(DataFolder());
    engine::Clock::Set(engine::FromLocal({2026, 12, 22, 10, 0, 0}));
    GlobalSetting::ConfigData = ConfigJson{};
    GlobalSetting::storeMarket = StoreMarket::GooglePlay;
    Prefs::Open(SaveFolder());
    world_ = std::make_unique<engine::World>();
  }

  void TearDown() override {
    world_.reset();
    Prefs::Close();
    engine::Clock::Reset();
    std::filesystem::remove_all(root_);
  }

  void Restart() {
    world_.reset();
    Prefs::Open(SaveFolder());
    world_ = std::make_unique<engine::World>();
  }

  // The player data reads the store in its first frame.
  PlayerDataManager* StartPlayerData() {
    PlayerDataManager* player = PlayerDataManager::Inst();
    world_->Frame(1.0f / 60);
    return player;
  }

  std::filesystem::path SaveFolder() const { return root_ / "save"; }
  std::filesystem::path DataFolder() const { return root_ / "data"; }

  void WriteData(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((DataFolder() / name).parent_path());
    std::ofstream(DataFolder() / name, std::ios::binary) << text;
  }
  // The shipped sheet, as the game has it.
  void CopyShippedData(const std::string& name) const {
    std::filesystem::copy_file(std::filesystem::path(LUMO_TEST_DATA_DIR) / name, DataFolder() / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Chart files song01.json ... in song order.
  void WriteCharts(int count) const {
    for (int i = 1; i <= count; ++i) {
      WriteData("charts/song" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".json", "{}");
    }
  }

  // The string table with these Simplified Chinese texts.
  void WriteLangSheet(const std::vector<std::pair<std::string, std::string>>& texts) const {
    std::string rows;
    for (const auto& [key, text] : texts) {
      if (!rows.empty()) rows += ",";
      rows += "{\"key\":\"" + key + "\",\"zhcn\":\"" + text + "\"";
      for (const char* column : {"en", "kr", "jp", "vn", "id", "pt", "es", "th", "tr", "zhtw", "ru"}) {
        rows += std::string(",\"") + column + "\":\"\"";
      }
      rows += "}";
    }
    WriteData("LangSheet.json", "{\"dataArray\":[" + rows + "]}");
  }

  engine::World& world() { return *world_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<engine::World> world_;
};
