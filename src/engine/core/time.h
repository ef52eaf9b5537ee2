#pragma once
#include <cstdint>

namespace engine {

// Frame time, read once per frame. deltaTime is scaled game time; a hitch is
// clamped to maximumDeltaTime so nothing jumps.
struct Time {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;
  std::int64_t frameCount = 0;

  void Advance(float realSeconds);
  // Real seconds until `seconds` of game time (or of unscaled time) have passed;
  // infinite while the game's time stands still.
  float RealSecondsFor(float seconds, bool unscaled = false) const;
};

}  // namespace engine
