#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "play/game_round_data.h"

// What a failure does to the round: the failure sound, the board stopped, and
// after 2 s the continue offer, or the result once ten continues were used.
class RoundFailure : public engine::Component {
 public:
  static constexpr int kRetryLimit = 10;
  static constexpr float kOfferDelaySeconds = 2;

  // The continue offer, as the screens above register it: opens it over the failed
  // round with the continue and the payment effect, and says whether it opened.
  using ContinueOffer =
      std::function<bool(const GameRoundData& round, std::function<void()> restart, std::function<void()> paid)>;
  static inline ContinueOffer continueOffer;

  // Called once per failure: GameManager lets only the first of a pending failure through.
  void StartFailure();

 private:
  engine::Routine ProcessGameFail();
};
