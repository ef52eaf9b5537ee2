#pragma once
#include <functional>
#include <vector>

#include "data/scene_type.h"
#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/overlay_fader.h"

// The overlay that covers a scene change: one panel per SceneChangeEffect,
// faded in before the change and out after it.
class UISceneLoading : public OverlayFader {
 public:
  float FadeOutDefaultTimes = 0.8f;
  float FadeInDefaultTimes = 0.6f;
  float fadeInTime = 0;
  float fadeOutTime = 0;
  SceneChangeEffect currentChangeEffect = SceneChangeEffect::None;
  engine::Ref<engine::Image> ImageColorFade;
  std::vector<engine::Ref<engine::CanvasGroup>> PanelsGroupChangeEffect;  // by SceneChangeEffect
  engine::Ref<engine::CanvasGroup> currentPanel;
  engine::Ref<engine::Text> textVersion;

  // Sets the fade-in up and ends at once; the scene type is not used.
  engine::Routine FadeIn(SceneType newSceneType, SceneChangeEffect effect, std::function<void()> onEventFadeInEnd,
                         engine::Color fadeColor);
  void FadeOut(std::function<void()> onEventFadeOutEnd);

 protected:
  void Awake() override;
  void Start() override;
  float FadeInDuration() const override { return fadeInTime; }
  float FadeOutDuration() const override { return fadeOutTime; }
  void SetOpacity(float alpha) override;

 private:
  void HideAllPanels();
};
