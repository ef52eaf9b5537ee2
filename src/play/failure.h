#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

// What a failure does to the round: the failure sound, the board stopped, and
// after 2 s the continue offer, or the result once ten continues were used.
class RoundFailure : public engine::Component {
 public:
  static constexpr int kRetryLimit = 10;
  static constexpr float kOfferDelaySeconds = 2;

  // Called once per failure: GameManager lets only the first of a pending failure through.
  void StartFailure();

 private:
  engine::Routine ProcessGameFail();
};
