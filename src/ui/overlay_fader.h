#pragma once
#include <functional>

#include "engine/core/component.h"

// The per-frame fade both loading overlays share: in state FadeIn the opacity
// rises to 1 over the fade-in time, in FadeOut it falls to 0 and the overlay
// object deactivates; each end runs its callback once.
class OverlayFader : public engine::Component {
 public:
  enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2 };

  FadeState CurFadeState = FadeState::None;
  float fadeDeltaTime = 0;
  std::function<void()> OnCompleteFadeIn;
  std::function<void()> OnCompleteFadeOut;

 protected:
  void BeginFade(FadeState state, std::function<void()> onComplete);
  virtual float FadeInDuration() const = 0;
  virtual float FadeOutDuration() const = 0;
  virtual void SetOpacity(float alpha) = 0;
  void Update() override;
};
