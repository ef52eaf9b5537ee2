#pragma once
#include <functional>

namespace engine::text_input {

// Whether the platform turns key presses into text events. On only while a text
// box has the cursor: otherwise an input method could swallow the lane keys.
// Main thread only.
void Set(bool on);
bool IsOn();
// The platform's own switch, told the state at once and at every change; null: none.
void SetPlatformSwitch(std::function<void(bool)> platformSwitch);

}  // namespace engine::text_input
