#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

// The tier display's effect at a tier-up: the new star (with the background of
// its tier) or crown lights up, the jewels of the tier pulse, and after 3 s the
// score comes back.
class TierUpEffect : public engine::Component {
 public:
  static constexpr float kEffectSeconds = 1;
  static constexpr float kShowingSeconds = 3;

  std::string EffStarOn = "EffStarOn";    // effect templates
  std::string EffCrownOn = "EffCrownOn";

  // For the tier just reached (0 to 5); bonus time may stop it midway.
  engine::Routine EffectUpgradeTier(int tier);

 private:
  // The light-up effect on a mark; it removes itself, even if the routine is stopped.
  void LightUp(engine::GameObject* mark, const std::string& effectTemplate);
};
