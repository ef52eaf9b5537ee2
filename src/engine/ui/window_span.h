#pragma once
#include "engine/core/component.h"

namespace engine {

// Lets its object and the subtree below draw across the whole window, beyond the
// canvas's edges: in a window wider than the canvas, its sides are the game's too.
// Everything else is cut to the canvas. Touches are not widened: nothing outside
// the canvas can be pressed.
class WindowSpan : public Component {};

}  // namespace engine
