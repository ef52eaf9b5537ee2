#include "adverts/ui_popup_reward_ad.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"

void UIPopupRewardAd::Start() {
  if (btnClose) btnClose->SetActive(false);
  StartRoutine(CountDown());
}

engine::Routine UIPopupRewardAd::CountDown() {
  // A time that is not a number would never run out.
  float t = std::isfinite(forceQuitTime) ? forceQuitTime : 0;
  while (t > 0) {
    t -= engine::World::Current().time().deltaTime;
    if (imgGaugeTime) imgGaugeTime->fillAmount = t / forceQuitTime;
    if (textRemainTime) textRemainTime->text = std::to_string(static_cast<int>(std::trunc(t)) + 1);
    co_await engine::NextFrame{};
  }
  // The close button takes the count-down's place; the last second must not show through it.
  if (imgGaugeTime) imgGaugeTime->gameObject()->SetActive(false);
  if (btnClose) btnClose->SetActive(true);
}
