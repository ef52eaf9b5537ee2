#include "ui/popup_open_tweener.h"

#include "engine/core/ease.h"
#include "engine/core/tween.h"

void PopupOpenTweener::Start() {
  engine::GameObject* panel = ObjMainPanel.Get();
  if (!panel) return;
  const engine::Vec2 full = panel->transform().localScale;
  panel->transform().localScale = {startScale, startScale};
  // Unscaled, so that a popup over a paused round still opens.
  engine::ScaleTo(panel, full, tweenTime).SetEase(engine::Ease::OutBack, engine::kBackOvershoot).SetUnscaled();
}
