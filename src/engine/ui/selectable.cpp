/*
 * Counts the pointers held on a control and changes its graphic only when the first one presses
 * and the last one lifts. A press is refused while the control is not interactable, but a release
 * is taken in any state.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

Graphic* Selectable::Target() const {
  return targetGraphic ? targetGraphic.Get() : gameObject()->GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (pressCount_++ == 0) ShowPressed(true);
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // The press was refused or dropped by OnDisable, so the count must not fall below zero.
  if (pressCount_ == 0) return;
  if (--pressCount_ == 0) ShowPressed(false);
}

void Selectable::OnDisable() {
  if (pressCount_ == 0) return;
  pressCount_ = 0;
  ShowPressed(false);
}

void Selectable::ShowPressed(bool pressed) {
  Graphic* graphic = Target();
  if (!graphic) return;
  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint:
      graphic->tint = pressed ? pressedColor : Color::White();
      break;
    case Transition::Scale: {
      Vec2& scale = graphic->transform().localScale;
      // Saved before shrinking, so the release restores it: 1.5 shows as 1.38 at a pressedScale of
      // 0.92.
      if (pressed) releasedScale_ = scale;
      scale = pressed ? releasedScale_ * pressedScale : releasedScale_;
      break;
    }
  }
}

}  // namespace engine
