/*
 * Joins the separate parts of a round to its GameManager: the components go on the game's own
 * object, and closures in its hooks forward each call to the right one. It also registers three
 * named effects, built from images whose movement, size and fading are left to tweens.
 */
#include "play/round_parts.h"

#include <cmath>
#include <numbers>

#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "play/background_fader.h"
#include "play/bonus_time.h"
#include "play/description_text.h"
#include "play/failure.h"
#include "play/game_manager.h"
#include "play/jewel_effect.h"
#include "play/pause.h"
#include "play/pause_overlay.h"
#include "play/tier_up_effect.h"
#include "ui/ui_art.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Effects lie over the board, so they must not catch touches meant for what is beneath; a caught
// ray would also make PauseOverlay think its button covered.
engine::Image* EffectImage(GameObject& parent, const char* name, Vec2 size, const engine::Sprite& sprite) {
  GameObject* o = parent.AddChild(name);
  o->transform().size = size;
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

// A mark that swells and fades inside a widening ring: a star or a crown lighting up.
void BuildLightUp(GameObject& root, UIArt::Kind mark) {
  constexpr Vec2 kMark{72, 72};
  constexpr float kSeconds = 0.9f;
  engine::Image* ring = EffectImage(root, "Ring", {120, 120}, UIArt::Inst()->Get(UIArt::Kind::Ring, {120, 120}));
  // The ring grows from 48 to 264 units across while the mark goes from 72 to 144, overshooting a
  // little before it settles. Both end with the fade, at 0.9 s.
  ring->gameObject()->transform().localScale = {0.4f, 0.4f};
  engine::ScaleTo(ring->gameObject(), {2.2f, 2.2f}, kSeconds).SetEase(engine::Ease::OutCubic);
  engine::FadeTo(ring, 0, kSeconds).SetEase(engine::Ease::InQuad);
  engine::Image* glow = EffectImage(root, "Glow", kMark, UIArt::Inst()->Get(mark, kMark));
  engine::ScaleTo(glow->gameObject(), {2, 2}, kSeconds).SetEase(engine::Ease::OutBack);
  engine::FadeTo(glow, 0, kSeconds).SetEase(engine::Ease::InCubic);
}

// Jewels that leave the middle of the screen and fade: jewels paid for a continue.
void BuildDecreaseJewel(GameObject& root) {
  constexpr int kJewels = 6;
  constexpr float kSeconds = 1.6f;
  constexpr Vec2 kJewel{72, 72};
  for (int i = 0; i < kJewels; ++i) {
    // Six jewels leave 60 degrees apart; the second heads for about (110, 191). The product is a
    // float before the division, so no angle is cut to a whole number.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kJewels;
    engine::Image* jewel = EffectImage(root, "Jewel", kJewel, UIArt::Inst()->Get(UIArt::Kind::Jewel, kJewel));
    GameObject* o = jewel->gameObject();
    engine::MoveTo(o, {220 * std::cos(angle), 220 * std::sin(angle)}, kSeconds).SetEase(engine::Ease::OutCubic);
    engine::ScaleTo(o, {0.4f, 0.4f}, kSeconds).SetEase(engine::Ease::InQuad);
    // The fade starts slowly while the move starts fast: halfway through, a jewel has gone about
    // 192 of its 220 units and lost only an eighth of its opacity.
    engine::FadeTo(jewel, 0, kSeconds).SetEase(engine::Ease::InCubic);
  }
}

}  // namespace

void RegisterRoundEffectTemplates() {
  engine::Templates::Register("EffStarOn", [](GameObject& root) { BuildLightUp(root, UIArt::Kind::Star); });
  engine::Templates::Register("EffCrownOn", [](GameObject& root) { BuildLightUp(root, UIArt::Kind::Crown); });
  engine::Templates::Register("EffDecreaseJewel", BuildDecreaseJewel);
}

// Meant for one call per game: another would add a second set of components and point the hooks at
// those.
void InstallRoundParts(GameManager& game, PauseOverlay& pauseOverlay) {
  GameObject& o = *game.gameObject();
  o.AddComponent<DescriptionText>();
  o.AddComponent<BackgroundFader>();
  auto* jewels = o.AddComponent<JewelEffect>();
  auto* tierUp = o.AddComponent<TierUpEffect>();
  auto* bonusTime = o.AddComponent<BonusTime>();
  auto* failure = o.AddComponent<RoundFailure>();
  GameManager* round = &game;
  // The hooks hold plain pointers to components on the game's own object, so they must not be
  // called once those are gone. This hook and the next pass the component's result back to the
  // caller.
  game.hooks.processBonusTime = [bonusTime] { return bonusTime->ProcessBonusTime(); };
  game.hooks.effectUpgradeTier = [tierUp](int tier) { return tierUp->EffectUpgradeTier(tier); };
  game.hooks.playEffectGetJewel = [jewels] { jewels->PlayEffectGetJewel(); };
  game.hooks.processGameFail = [failure] { failure->StartFailure(); };
  // The overlay sits on the canvas, not on this object, so it is held by a Ref and tested; without
  // it the round still pauses.
  engine::Ref<PauseOverlay> overlay(&pauseOverlay);
  game.hooks.pauseGame = [round, overlay] {
    // Must run first, because OnRoundPaused shows the card only if the model already says paused.
    PauseRound(*round);
    if (PauseOverlay* shown = overlay.Get()) shown->OnRoundPaused();
  };
}
