/*
 * Turns measured frame lengths into clamped, scaled game time, and converts a wait in game time
 * back into real seconds.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void Time::Advance(float realSeconds) {
  // A NaN let through here would stay in both running totals for good.
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  unscaledDeltaTime = std::min(realSeconds, maximumDeltaTime);
  deltaTime = unscaledDeltaTime * std::max(timeScale, 0.0f);
  time += deltaTime;
  unscaledTime += unscaledDeltaTime;
  ++frameCount;
}

float Time::RealSecondsFor(float seconds, bool unscaled) const {
  seconds = std::max(seconds, 0.0f);
  if (unscaled) return seconds;
  return timeScale > 0 ? seconds / timeScale : std::numeric_limits<float>::infinity();
}

}  // namespace engine
