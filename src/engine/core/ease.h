#pragma once

namespace engine {

// Penner's easing curves over t in 0..1.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InSine, OutSine, InOutSine,
};

inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);

}  // namespace engine
