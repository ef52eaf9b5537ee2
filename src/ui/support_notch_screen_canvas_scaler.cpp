/*
 * Remembers the match factor of the CanvasScaler beside it and replaces that factor on request;
 * without a CanvasScaler both steps do nothing.
 */
#include "ui/support_notch_screen_canvas_scaler.h"

#include "engine/core/game_object.h"
#include "ui/canvas_scaler.h"

void SupportNotchScreenCanvasScaler::Awake() {
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>()) orgMathWidthOrHeight = scaler->matchWidthOrHeight;
}

void SupportNotchScreenCanvasScaler::SetValue() {
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = matchWidthOrHeight;
}
