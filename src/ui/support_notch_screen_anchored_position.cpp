/*
 * Remembers the element's first local position and moves it to the configured one on request.
 */
#include "ui/support_notch_screen_anchored_position.h"

#include "engine/core/game_object.h"

void SupportNotchScreenAnchoredPosition::Awake() { orgAnchoredPosition = gameObject()->transform().localPosition; }

void SupportNotchScreenAnchoredPosition::SetPosition() {
  gameObject()->transform().localPosition = {xPosition, yPosition};
}
