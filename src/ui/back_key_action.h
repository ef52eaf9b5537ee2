#pragma once
#include <functional>

#include "engine/core/component.h"

// What the back key does to a screen of the native shell's layer (the privacy
// page closes); a shell screen without one takes the key and stays (an advert).
class BackKeyAction : public engine::Component {
 public:
  std::function<void()> onBack;
};
