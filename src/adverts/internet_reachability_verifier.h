#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

// Checks now and then that the internet answers: a GET of a known page whose
// reply must contain a known text. Without a page to ask, it stays pending.
class InternetReachabilityVerifier : public engine::Component {
 public:
  enum class Status { Offline = 0, PendingVerification = 1, Error = 2, Mismatch = 3, NetVerified = 4 };

  std::string checkUrl;      // "services.reachabilityUrl"
  std::string expectedText;  // "services.reachabilityText"; empty: any 2xx reply
  float recheckSeconds = 60;

  Status status() const { return status_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Verify();
  Status status_ = Status::PendingVerification;
};
