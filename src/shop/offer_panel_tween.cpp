/*
 * Reads the panel's own scale before shrinking it, so the tween ends at that scale, not 1.
 */
#include "shop/offer_panel_tween.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"

void ScaleOfferPanelIn(engine::GameObject* panel) {
  if (!panel) return;
  const engine::Vec2 size = panel->transform().localScale;
  panel->transform().localScale = size * 0.2f;
  engine::ScaleTo(panel, size, 0.5f).SetEase(engine::Ease::InOutBack);
}
