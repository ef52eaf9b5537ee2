#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A horizontal slider over its own rectangle: a press sets the value where it
// lands and a drag follows the pointer. The value runs 0..1 from the left edge
// to the right; the fill grows from the left and the handle sits at the value.
class Slider : public Selectable, public DragHandler {
 public:
  // While the value moves.
  UiEvent<float> onValueChanged;
  // When the pointer that moved it is lifted, with the value it was left at.
  UiEvent<float> onValueReleased;
  // Both optional: a child stretched from the left edge, and a child moved along.
  Ref<GameObject> fill;
  Ref<GameObject> handle;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData&) override {}

 private:
  float ValueAt(Vec2 world) const;
  void ShowValue();

  float value_ = 0;
  bool moved_ = false;  // by the pointer held now
};

}  // namespace engine
