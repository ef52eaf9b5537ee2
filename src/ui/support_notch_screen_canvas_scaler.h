#pragma once
#include "engine/core/component.h"

// Beside a CanvasScaler: the match factor to use on a screen with a display
// cutout. Nothing applies it by itself; a control calls SetValue.
class SupportNotchScreenCanvasScaler : public engine::Component {
 public:
  bool SupportOrientation = false;
  float matchWidthOrHeight = 0;
  float orgMathWidthOrHeight = 0;  // the factor when it was made
  bool isNotchScreen = false;
  bool isPortraitView = true;

  void SetValue();

 protected:
  void Awake() override;
};
