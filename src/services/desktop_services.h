#pragma once
#include "engine/platform/input_event.h"

// Installs the desktop's platform services (games service, local
// notifications) and registers the templates of this folder's screens.
void InstallDesktopServices();

// The app's events that concern the services: focus changes and quitting
// cancel the pending notifications; F12 toggles the debug panel when enabled;
// the back key closes a services' screen. True when the event was used up
// (a back key that closed a screen) and the game should not see it.
bool HandleServiceAppEvent(const engine::InputEvent& event);
