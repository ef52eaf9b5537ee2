/*
 * Remembers when the app went to the background and, on a return after more than kResumeAfter,
 * starts a routine that writes one log line and ends a frame later. Exactly 30 minutes away starts
 * nothing.
 */
#include "analytics/game_server_log_manager.h"

#include "engine/base/log.h"

engine::Routine GameServerLogManager::connectGameServer(bool isAppStart) {
  engine::Debug::Log(std::string("game server log: ") + (isAppStart ? "app start" : "new session") +
                     " not reported, there is no log server");
  co_await engine::NextFrame{};
}

void GameServerLogManager::SendInAppLog(const std::string& /*order_id*/, const std::string& /*price*/,
                                        const std::string& /*receipt*/) {}

void GameServerLogManager::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) {
    lastSessionTime = engine::Clock::Now();
    return;
  }
  if (engine::Clock::Now() - lastSessionTime > kResumeAfter) StartRoutine(connectGameServer(false));
}
