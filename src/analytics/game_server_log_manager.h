#pragma once
#include <chrono>
#include <string>

#include "engine/base/clock.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

// The hook for the game's own log server. There is no server in this edition:
// the address is empty and a connection ends after one frame; what remains is
// when a connection would be made.
class GameServerLogManager : public engine::Component {
 public:
  // A return from the background after longer than this counts as a new session.
  static constexpr std::chrono::minutes kResumeAfter{30};

  static inline std::string Url;
  static inline std::string AdvertisingID;
  engine::SystemTime lastSessionTime = engine::Clock::Now();

  engine::Routine connectGameServer(bool isAppStart);
  // A purchase for the log server: nothing is sold and there is no server, so nothing is sent.
  void SendInAppLog(const std::string& order_id, const std::string& price, const std::string& receipt);
  // The app going to the background (true) and coming back (false).
  void OnApplicationPause(bool pauseStatus);
};
