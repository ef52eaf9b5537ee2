#pragma once
#include "engine/core/component.h"

// On a label: shows the running app version ("v1.0.0") once the configuration is loaded.
class AppVersionText : public engine::Component {
 protected:
  void Start() override;
};
