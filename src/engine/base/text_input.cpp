/*
 * Keeps one on/off flag and passes its changes to an installable callback, which also hears the
 * current state when installed, so either may come first.
 */
#include "engine/base/text_input.h"

#include <utility>

namespace engine::text_input {

namespace {

bool on = false;
std::function<void(bool)>& PlatformSwitch() {
  static std::function<void(bool)> platformSwitch;
  return platformSwitch;
}

}  // namespace

void Set(bool value) {
  // Repeating the current state does not call the platform.
  if (value == on) return;
  on = value;
  if (PlatformSwitch()) PlatformSwitch()(on);
}

bool IsOn() { return on; }

void SetPlatformSwitch(std::function<void(bool)> platformSwitch) {
  PlatformSwitch() = std::move(platformSwitch);
  if (PlatformSwitch()) PlatformSwitch()(on);
}

}  // namespace engine::text_input
