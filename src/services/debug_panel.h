#pragma once
#include <cstdint>

#include "engine/core/component.h"

// The developers' panel: every debug option as a button; a press runs the
// option and closes the panel, so that what it opens can be seen. Off for
// players: F12 shows or hides it only while the setting "debug.panel" is true.
class DebugPanel : public engine::Component {
 public:
  static constexpr std::int32_t kToggleKey = 0x40000045;  // F12

  static bool Enabled();
  // Shows the panel on the front layer, or removes it when it is showing.
  static void Toggle();
  static bool IsShowing();

  // Registers the template "DebugPanel".
  static void RegisterTemplate();
};
