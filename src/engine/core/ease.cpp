/*
 * Maps progress t to eased progress through one switch, with the bounce pieces in a helper. The
 * curves start at 0 and end at 1 up to rounding, but the Back curves leave that range on the way.
 * The overshoot s matters only to them.
 */
#include "engine/core/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas with the same steepness, each shifted to its own low point. At t = 1 the last
// gives 7.5625 * 0.04545^2 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t, float s) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
    case Ease::InOutBack: {
      // Both halves use the same widened overshoot, so they meet at 0.5 when u reaches 1.
      float k = s * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
      u -= 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
  }
  return t;
}

}  // namespace engine
