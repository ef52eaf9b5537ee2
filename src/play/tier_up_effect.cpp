/*
 * Swaps the score for the tier display, lights the mark just earned, waits, then swaps back. The
 * wait is the routine's only pause.
 */
#include "play/tier_up_effect.h"

#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "play/background_fader.h"
#include "play/game_manager.h"
#include "play/shown.h"

engine::Routine TierUpEffect::EffectUpgradeTier(int t) {
  GameManager* game = GameManager::Inst();
  SetShown(game->UITier, true);
  SetShown(game->textScore, false);
  SetShown(game->UIJewel, true);
  game->PlayEffectGetJewel();
  // Tiers 0 to 2 light a star and change the background; 3 to 5 hide the stars and light crown t %
  // 3, so tier 4 lights the middle one.
  if (t >= 0 && t < 3) {
    if (auto* fader = gameObject()->GetComponent<BackgroundFader>()) fader->FadeTo(t);
    const auto& star = game->ObjTierStar[static_cast<std::size_t>(t)];
    SetShown(star, true);
    LightUp(star.Get(), EffStarOn);
    co_await engine::Seconds{kShowingSeconds};
  } else if (t >= 3 && t <= 5) {
    for (const auto& star : game->ObjTierStar) SetShown(star, false);
    const auto& crown = game->ObjTierCrown[static_cast<std::size_t>(t % 3)];
    SetShown(crown, true);
    LightUp(crown.Get(), EffCrownOn);
    co_await engine::Seconds{kShowingSeconds};
  }
  // A tier outside 0 to 5 gets here without a wait. A routine stopped during the wait never does,
  // so its stopper has to restore these three.
  SetShown(game->UITier, false);
  SetShown(game->textScore, true);
  SetShown(game->UIJewel, false);
}

void TierUpEffect::LightUp(engine::GameObject* mark, const std::string& effectTemplate) {
  if (!mark) return;
  engine::GameObject* effect = engine::Templates::Instantiate(effectTemplate, mark);
  if (!effect) return;
  effect->transform().localPosition = {0, 0};
  engine::DelayedCall(effect, effect, kEffectSeconds, [effect] { engine::World::Current().Destroy(effect); });
}
