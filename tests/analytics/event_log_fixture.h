/*
 * Gives tests a game whose analytics events go to a file that they can read back. SetUp switches
 * the log on, points it at the test's save folder and writes small sheets with two songs and three
 * tiles. Events() parses the file from its start on each call, one JSON object per line, and
 * LastEvent() takes the last of them.
 */
#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/app_event_log.h"
#include "analytics/app_event_manager.h"
#include "data/game_data_fixture.h"
#include "data/player_data_manager.h"
#include "engine/base/settings.h"

// The game of GameDataTest with the developer's event log on, so that tests
// read the events exactly as the sink received them.
class EventLogTest : public GameDataTest {
 protected:
  void SetUp() override {
    // Comes first because the lines below already use the save folder and write data files.
    GameDataTest::SetUp();
    engine::Settings::Set(AppEventLog::kSetting, true);
    AppEventManager::SetEventLogFolder(SaveFolder());
    // As at start-up: listening before the first jewel moves.
    AppEventManager::Inst()->ListenToJewels(*PlayerDataManager::Inst());
    WriteCharts(2);
    WriteData("SongSheet.json", R"({"dataArray":[{"index":1,"price":0,"locked":0,"tag":0,"stepopen":0},
                                                 {"index":2,"price":10,"locked":1,"tag":0,"stepopen":0}]})");
    WriteData("TileSheet.json", R"({"dataArray":[{"index":1,"locktype":"Free","price":0,"voice":0,"tag":0,"count":0},
                                                 {"index":2,"locktype":"Free","price":0,"voice":1,"tag":0,"count":0},
                                                 {"index":3,"locktype":"Jewel","price":9,"voice":2,"tag":0,"count":0}]})");
    WriteLangSheet({{"SONG_TITLE_1", "Ode"},
                    {"SONG_COMPOSER_1", "Ludwig"},
                    {"SONG_TITLE_2", "Star"},
                    {"SONG_COMPOSER_2", "Wolfgang"}});
    CopyShippedData("DataSheet.json");
  }
  void TearDown() override {
    // The setting and the folder are static and would outlast the test, so both are cleared before
    // the base class cleans up.
    engine::Settings::Set(AppEventLog::kSetting, false);
    AppEventManager::SetEventLogFolder({});
    GameDataTest::TearDown();
  }

  std::vector<nlohmann::ordered_json> Events() const {
    std::vector<nlohmann::ordered_json> events;
    // A log that does not exist yet gives no lines, and so an empty list rather than an error.
    std::ifstream in(SaveFolder() / AppEventLog::kFileName);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::ordered_json::parse(line));
    return events;
  }
  nlohmann::ordered_json LastEvent() const {
    auto events = Events();
    // back() on an empty vector is undefined, so an empty log gives a null json value instead.
    return events.empty() ? nlohmann::ordered_json() : events.back();
  }
  // ordered_json keeps the order in which keys were written, so a test can compare the exact
  // sequence.
  static std::vector<std::string> Keys(const nlohmann::ordered_json& event) {
    std::vector<std::string> keys;
    for (const auto& item : event["parameters"].items()) keys.push_back(item.key());
    return keys;
  }
};
