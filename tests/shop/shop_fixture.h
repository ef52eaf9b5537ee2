#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/app_event_log.h"
#include "analytics/app_event_manager.h"
#include "data/app_event_temp_box.h"
#include "data/global_setting.h"
#include "data/mono_singleton.h"
#include "data/prefs.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/settings.h"
#include "support/headless_engine.h"

// The engine headless on a save folder of the test's own, with the shipped
// data, a fixed clock and the developer's event log on. Restart() quits and
// starts again on the same save folder, reopening the real database.
class ShopTest : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  ShopTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("lumo-shop-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
    engine::Clock::Set(engine::FromLocal({2026, 12, 22, 10, 0, 0}));
    engine::Debug::SetQuiet(true);
    engine::Settings::Set(AppEventLog::kSetting, true);
    Boot();
  }
  ~ShopTest() override {
    harness_.reset();
    Prefs::Close();
    AppEventManager::SetEventLogFolder({});
    engine::Settings::Set(AppEventLog::kSetting, false);
    engine::Debug::SetQuiet(false);
    engine::Clock::Reset();
    std::filesystem::remove_all(folder_);
  }

  void Restart() {
    harness_.reset();
    Boot();
  }

  testing_support::HeadlessEngine& h() { return *harness_; }

  // The events as the sink received them, analytics and attribution alike.
  std::vector<nlohmann::json> Events() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(folder_ / AppEventLog::kFileName);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }

 private:
  void Boot() {
    Prefs::Open(folder_);
    GlobalSetting::ConfigData = ConfigJson{};
    AppEventManager::SetEventLogFolder(folder_);
    harness_ = std::make_unique<testing_support::HeadlessEngine>();
  }

  std::filesystem::path folder_;
  std::unique_ptr<testing_support::HeadlessEngine> harness_;
};
