#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

// Cross-fades the round's background to the picture of a new star tier.
class BackgroundFader : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 1;

  // Starts the fade to arraySpriteBG[tier], in place of a fade still running;
  // a tier without a picture is ignored.
  void FadeTo(int tier);

 private:
  engine::Routine ProcessFadeBG(int tier);

  engine::RoutineHandle fading_;
  engine::TweenHandle fadeOut_;
  engine::TweenHandle fadeIn_;
};
