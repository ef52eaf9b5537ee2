#pragma once
#include "engine/base/math.h"
#include "engine/core/component.h"

// On a UI element: the position to use on a screen with a display cutout.
// Nothing applies it by itself; a control or animation calls SetPosition.
class SupportNotchScreenAnchoredPosition : public engine::Component {
 public:
  bool SupportOrientation = false;
  float xPosition = 0;
  float yPosition = 0;
  engine::Vec2 orgAnchoredPosition;  // where the element was made
  bool isNotchScreen = false;
  bool isPortraitView = true;

  void SetPosition();
  // The desktop window has no cutout.
  static bool IsNotchScreen() { return false; }

 protected:
  void Awake() override;
};
