/*
 * Checks that coming back after more than thirty minutes starts a connection, seen as a running
 * routine, and that the request body serializes to the expected JSON. Two tests call the pause
 * callback of a lone component under a clock moved by hand; a third goes through the booted game
 * and counts a log line instead.
 */
#include "analytics/game_server_log_manager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "analytics/net_req_body.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "support/game/booted_game.h"
#include "ui/scene_names.h"

namespace {

using namespace std::chrono_literals;

// The limit itself is excluded: exactly 30 minutes starts nothing, one second more starts one
// routine. Each case has its own world, so no routine is carried over from the case before.
TEST(GameServerLogManagerTest, AReturnAfterMoreThanThirtyMinutesConnects) {
  struct Case {
    std::chrono::seconds away;
    std::size_t connections;
  } cases[] = {{0s, 0}, {30min, 0}, {30min + 1s, 1}, {5h, 1}};
  for (const Case& c : cases) {
    engine::Clock::Set(engine::FromUtc({2026, 12, 22, 10, 0, 0}));
    engine::World world;
    auto* log = world.CreateScene("FirstLoad").CreateObject("Log")->AddComponent<GameServerLogManager>();
    log->OnApplicationPause(true);
    engine::Clock::Advance(c.away);
    log->OnApplicationPause(false);
    EXPECT_EQ(world.routines().Count(), c.connections) << c.away.count();
    // The connection has nowhere to go and ends after a frame.
    world.Frame(1.0f / 60);
    // Two frames are allowed before the count must be 0 again.
    world.Frame(1.0f / 60);
    EXPECT_EQ(world.routines().Count(), 0u) << c.away.count();
  }
  engine::Clock::Reset();
}

// Two hours pass before the pause and ten minutes after it. If the time were taken only at
// creation, the absence would come to 2 h 10 min and connect; taken at the pause it is 10 min and
// does not.
TEST(GameServerLogManagerTest, TheBackgroundTimeIsTakenAtEveryPause) {
  engine::Clock::Set(engine::FromUtc({2026, 12, 22, 10, 0, 0}));
  engine::World world;
  auto* log = world.CreateScene("FirstLoad").CreateObject("Log")->AddComponent<GameServerLogManager>();
  engine::Clock::Advance(2h);  // a long time in the foreground is not a pause
  log->OnApplicationPause(true);
  engine::Clock::Advance(10min);
  log->OnApplicationPause(false);
  EXPECT_EQ(world.routines().Count(), 0u);
  engine::Clock::Reset();
}

// Pause and return go through the engine here, so the way from there to the component is covered
// as well. The capture starts after the scene is loaded and stepped, which keeps earlier log lines
// out of the count.
TEST(GameServerLogManagerTest, TheGameConnectsWhenItsWindowRegainsFocusAfterMoreThanThirtyMinutes) {
  struct Case {
    std::chrono::seconds away;
    int connections;
  } cases[] = {{30min, 0}, {30min + 1s, 1}};
  for (const Case& c : cases) {
    testing_support::BootedGame game("lumo-server-log");
    game.h().world().LoadSceneAdditive(SceneNames::FirstLoad);
    game.h().Step();
    engine::LogCapture log;
    game.h().Pause();
    engine::Clock::Advance(c.away);
    game.h().Resume();
    game.h().Step(2);
    EXPECT_EQ(log.Count("game server log: new session not reported"), c.connections) << c.away.count();
  }
}

// The project code comes from the setting made just before. Fields left unset are written as empty
// strings rather than dropped.
TEST(NetReqBodyTest, RecordsSerializeWithTheirFieldNames) {
  engine::Settings::Set("analytics.projectCode", "lm");
  NetReqBodyInAppLog body;
  body.DATA.order_id = "42";
  const nlohmann::json json = body;
  EXPECT_EQ(json, nlohmann::json::parse(R"({
      "COMMON": {"platform":"android","project":"lm","deviceId":"test","adId":"","byEvent":""},
      "DATA": {"price":"","order_id":"42","receipt":""}})"));
  EXPECT_EQ(nlohmann::json(NetReqBody{}).at("COMMON").at("platform"), "android");
  EXPECT_TRUE(GameServerLogManager::Url.empty());
}

}  // namespace
