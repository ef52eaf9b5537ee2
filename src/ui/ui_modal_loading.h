/*
 * Supplies OverlayFader with the fade lengths and the panel to fade; the public calls FadeIn and
 * FadeOut each take a callback for the end of their fade.
 */
#pragma once
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "ui/overlay_fader.h"

// The modal loading overlay shown inside a screen (through UIManager).
class UIModalLoading : public OverlayFader {
 public:
  float FadeInTimes = 0.4f;
  float FadeOutTimes = 0.4f;
  // May be unset; SetOpacity then changes nothing.
  engine::Ref<engine::CanvasGroup> PanelObject;

  void FadeIn(std::function<void()> onEventFadeInEnd);
  void FadeOut(std::function<void()> onEventFadeOutEnd);

 protected:
  float FadeInDuration() const override { return FadeInTimes; }
  float FadeOutDuration() const override { return FadeOutTimes; }
  void SetOpacity(float alpha) override;
};
