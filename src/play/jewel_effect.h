#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

// The round's jewel counter effects: the pulse when jewels are earned, and the
// payment effect when the continue offer is paid with jewels.
class JewelEffect : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.5f;
  static constexpr float kPulseStepSeconds = 0.1f;
  static constexpr float kPaymentSeconds = 1.85f;

  std::string EffDecreaseJewel = "EffDecreaseJewel";  // effect template

  // The counter shows savedJewel and pulses; a pulse still running is cut, so
  // quick bonus tiles never leave the counter enlarged.
  void PlayEffectGetJewel();
  // The payment effect over the game canvas, removed after 1.85 s.
  void PlayEffectDecreaseJewel();

 private:
  engine::Routine ProcessDecreaseJewel();

  engine::TweenHandle pulse_;
};
