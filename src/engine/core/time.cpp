/*
 * Turns one frame's real duration into a clamped unscaled step and a scaled step and adds them to
 * running totals; negative or non-finite durations count as zero.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Advance(float realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  unscaledDeltaTime = std::min(realSeconds, maximumDeltaTime);
  deltaTime = unscaledDeltaTime * std::max(timeScale, 0.0f);
  time += deltaTime;
  unscaledTime += unscaledDeltaTime;
  ++frameCount;
}

}  // namespace engine
