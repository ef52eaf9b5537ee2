#pragma once
#include "engine/core/component.h"

// On a label whose text the code writes: gives it the default font only.
class LocalizingFont : public engine::Component {
 public:
  // Runs when the element starts.
  void Refresh();

 protected:
  void Start() override { Refresh(); }
};
