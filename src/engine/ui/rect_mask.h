#pragma once
#include "engine/core/component.h"

namespace engine {

// Clips what its object and the subtree below draw to the object's rectangle
// (its bounding box on the canvas when turned), and keeps touches outside the
// rectangle from reaching the subtree.
class RectMask : public Component {};

}  // namespace engine
