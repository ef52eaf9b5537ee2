#pragma once
#include <SDL2/SDL.h>

#include <optional>

#include "engine/platform/input_event.h"
#include "engine/render/letterbox.h"

namespace engine {

// The game's meaning of one SDL event, positions mapped through the window's
// letterbox; nothing for events the game ignores. The left mouse button is
// pointer 0 and finger n is pointer n + 1; mouse events SDL makes up from
// touches are dropped, since the touches themselves arrive too.
std::optional<InputEvent> ConvertSdlEvent(const SDL_Event& event, const Letterbox& window);

}  // namespace engine
