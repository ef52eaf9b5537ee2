/*
 * Runs a fade over time: BeginFade sets the starting opacity, and Update moves it until the
 * duration is reached, then calls that direction's callback.
 */
#include "ui/overlay_fader.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void OverlayFader::BeginFade(FadeState state, std::function<void()> onComplete) {
  fadeDeltaTime = 0;
  SetOpacity(state == FadeState::FadeIn ? 0 : 1);
  CurFadeState = state;
  (state == FadeState::FadeIn ? OnCompleteFadeIn : OnCompleteFadeOut) = std::move(onComplete);
}

void OverlayFader::Update() {
  if (CurFadeState == FadeState::None) return;
  const bool fadingIn = CurFadeState == FadeState::FadeIn;
  const float duration = fadingIn ? FadeInDuration() : FadeOutDuration();
  // Unscaled: a paused round must not freeze an overlay.
  fadeDeltaTime = std::min(fadeDeltaTime + engine::World::Current().time().unscaledDeltaTime, duration);
  // After 0.2 of 0.5 seconds progress is 0.4, so a fade out shows 0.6; a duration of 0 ends at the
  // first update.
  const float progress = duration > 0 ? std::clamp(fadeDeltaTime / duration, 0.0f, 1.0f) : 1.0f;
  SetOpacity(fadingIn ? progress : 1 - progress);
  if (progress < 1) return;
  // Cleared before the callbacks, so a fade out begun when the fade in completes is not cancelled
  // here.
  CurFadeState = FadeState::None;
  if (fadingIn) {
    if (OnCompleteFadeIn) OnCompleteFadeIn();
  } else {
    gameObject()->SetActive(false);
    if (OnCompleteFadeOut) OnCompleteFadeOut();
  }
}
