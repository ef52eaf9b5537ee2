#pragma once
#include "engine/core/component.h"

namespace engine {

// Marks a still, opaque backdrop: the canvas paints its object and subtree once
// into a layer and copies that every frame, until what they draw changes. What
// the subtree leaves uncovered shows black, so it must cover its area opaquely.
class CachedLayer : public Component {};

}  // namespace engine
