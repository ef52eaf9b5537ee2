/*
 * Starts the overlay's fades through BeginFade and hands the resulting opacity to the panel.
 */
#include "ui/ui_modal_loading.h"

#include "engine/core/game_object.h"

void UIModalLoading::FadeIn(std::function<void()> onEventFadeInEnd) {
  BeginFade(FadeState::FadeIn, std::move(onEventFadeInEnd));
  // Only FadeIn activates the object; FadeOut expects it to be active already.
  gameObject()->SetActive(true);
}

void UIModalLoading::FadeOut(std::function<void()> onEventFadeOutEnd) {
  BeginFade(FadeState::FadeOut, std::move(onEventFadeOutEnd));
}

void UIModalLoading::SetOpacity(float alpha) {
  if (PanelObject) PanelObject->alpha = alpha;
}
