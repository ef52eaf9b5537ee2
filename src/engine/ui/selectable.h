#pragma once
#include "engine/base/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

// Base of the controls: whether they react, and the feedback shown on their
// target graphic while a pointer holds them down.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class Transition {
    None,
    ColorTint,  // the target graphic's tint becomes pressedColor
    Scale,      // the target graphic's object shrinks to pressedScale
  };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  // The graphic that shows the feedback; the graphic on this object unless set.
  Ref<Graphic> targetGraphic;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  float pressedScale = 0.92f;
  // Where the keyboard's focus starts on its dialog, and what Enter presses before the focus shows.
  bool focusFirst = false;

  // Its own flag, enabled and active, and every canvas group above allowing it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressCount_ > 0; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 protected:
  void OnDisable() override;

 private:
  Graphic* Target() const;
  void ShowPressed(bool pressed);

  int pressCount_ = 0;  // pointers holding it: two fingers may press one control
  Vec2 releasedScale_{1, 1};
};

}  // namespace engine
