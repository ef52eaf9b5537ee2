/*
 * Covers a scene change with the panel that belongs to the chosen effect. FadeIn picks the panel,
 * hides the others and starts the fade; SetOpacity then acts on that panel, and FadeOut relies on
 * the same choice.
 */
#include "ui/ui_scene_loading.h"

#include <string>

#include "data/global_setting.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"

engine::Routine UISceneLoading::FadeIn(SceneType, SceneChangeEffect effect, std::function<void()> onEventFadeInEnd,
                                       engine::Color fadeColor) {
  currentChangeEffect = effect;
  const int index = static_cast<int>(effect);
  // Cleared first, so an effect without a panel does not fade the panel of the previous change.
  // The fade still starts then, with nothing to show.
  currentPanel.Reset();
  if (index >= 0 && index < static_cast<int>(PanelsGroupChangeEffect.size())) {
    currentPanel = PanelsGroupChangeEffect[index];
  } else {
    engine::Debug::LogError("no overlay panel for scene change effect " + std::to_string(index));
  }
  HideAllPanels();
  if (currentPanel) currentPanel->gameObject()->SetActive(true);
  // Set before BeginFade, because the duration getters return these two fields, which start at 0.
  fadeInTime = FadeInDefaultTimes;
  fadeOutTime = FadeOutDefaultTimes;
  gameObject()->SetActive(true);
  if (effect == SceneChangeEffect::Color && ImageColorFade) ImageColorFade->color = fadeColor;
  BeginFade(FadeState::FadeIn, std::move(onEventFadeInEnd));
  co_return;
}

void UISceneLoading::FadeOut(std::function<void()> onEventFadeOutEnd) {
  BeginFade(FadeState::FadeOut, std::move(onEventFadeOutEnd));
}

void UISceneLoading::Awake() { HideAllPanels(); }

void UISceneLoading::Start() {
  if (textVersion) textVersion->text = "v" + GlobalSetting::ConfigData.AppVersion;
}

void UISceneLoading::SetOpacity(float alpha) {
  if (currentPanel) currentPanel->alpha = alpha;
}

void UISceneLoading::HideAllPanels() {
  for (const auto& panel : PanelsGroupChangeEffect) {
    if (panel) panel->gameObject()->SetActive(false);
  }
}
