#pragma once
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// An on/off switch flipped by a click; an optional graphic is shown while on.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Tells the listeners when the value changes.
  void SetIsOn(bool on);
  // Sets the value (and the graphic) without telling anyone.
  void SetIsOnWithoutNotify(bool on);
  // The graphic enabled while on; null for none.
  void SetGraphic(Graphic* graphic);
  Graphic* graphic() const { return graphic_.Get(); }

  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ShowGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
};

}  // namespace engine
