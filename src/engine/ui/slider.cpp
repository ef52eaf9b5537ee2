/*
 * Turns a pointer's world position into a value from 0 to 1 and lays out the fill and the handle
 * from it. Presses and drags both go through ValueAt and SetValue. An accepted press sets moved_,
 * and without it drags and the release do nothing to the value or its listeners.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  // std::clamp would let NaN through, so NaN and the infinities become 0.
  value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  ShowValue();
}

float Slider::ValueAt(Vec2 world) const {
  const Transform& t = transform();
  const Affine toWorld = t.LocalToWorld();
  if (!toWorld.Invertible() || t.size.x <= 0) return value_;
  const Vec2 local = toWorld.Inverse().Apply(world);
  // With the left edge at -100 and a width of 200, a local x of 50 gives 150 / 200 = 0.75. Past
  // the edges the result leaves 0..1 and SetValue clamps it.
  return (local.x - t.RectMin().x) / t.size.x;
}

void Slider::ShowValue() {
  const Transform& t = transform();
  const float left = t.RectMin().x;
  const float width = t.size.x * value_;
  if (GameObject* f = fill.Get()) {
    Transform& ft = f->transform();
    ft.size.x = width;
    // The position is that of the pivot, so this offset keeps the left edge still as the width
    // changes.
    ft.localPosition.x = left + width * ft.pivot.x;
  }
  if (GameObject* h = handle.Get()) h->transform().localPosition.x = left + width;
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  moved_ = true;
  SetValue(ValueAt(data.position));
}

void Slider::OnPointerUp(const PointerEventData& data) {
  Selectable::OnPointerUp(data);
  if (!moved_) return;
  moved_ = false;
  onValueReleased.Invoke(value_);
}

void Slider::OnBeginDrag(const PointerEventData& data) { OnDrag(data); }

void Slider::OnDrag(const PointerEventData& data) {
  if (moved_ && IsInteractable()) SetValue(ValueAt(data.position));
}

}  // namespace engine
