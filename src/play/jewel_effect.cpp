/*
 * Shows the round's jewel total with a short pulse, and plays a timed payment effect on the
 * canvas; both take what they need from GameManager and do nothing when the target object is
 * unset.
 */
#include "play/jewel_effect.h"

#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "play/game_manager.h"

void JewelEffect::PlayEffectGetJewel() {
  const GameManager* game = GameManager::Inst();
  engine::GameObject* counter = game->UIJewel.Get();
  if (!counter) return;
  if (auto* count = counter->GetComponentInChildren<engine::Text>(true)) count->text = std::to_string(game->savedJewel);
  // Killing the old pulse leaves the scale wherever it had got to, so it is put back to 1 before
  // the new one runs 1 to 1.5 to 1 in 0.2 seconds.
  pulse_.Kill();
  counter->transform().localScale = {1, 1};
  pulse_ = engine::NewSequence(counter, counter)
               .Append(engine::ScaleTo(counter, {kPulseScale, kPulseScale}, kPulseStepSeconds)
                           .SetEase(engine::Ease::InCubic))
               .Append(engine::ScaleTo(counter, {1, 1}, kPulseStepSeconds).SetEase(engine::Ease::InCubic))
               .handle();
}

void JewelEffect::PlayEffectDecreaseJewel() { StartRoutine(ProcessDecreaseJewel()); }

engine::Routine JewelEffect::ProcessDecreaseJewel() {
  engine::GameObject* canvas = GameManager::Inst()->canvasScaler.Get();
  if (!canvas) co_return;
  engine::Ref<engine::GameObject> effect = engine::Templates::Instantiate(EffDecreaseJewel, canvas);
  co_await engine::Seconds{kPaymentSeconds};
  // The effect may have gone during the wait.
  if (effect) engine::World::Current().Destroy(effect.Get());
}
