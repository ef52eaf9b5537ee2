#pragma once
#include "engine/core/component.h"

// On a canvas root: how far its height rather than its width decides its
// scale on a screen of another shape (0 width, 1 height). The desktop window
// letterboxes the whole canvas, so only layouts that read it follow it.
class CanvasScaler : public engine::Component {
 public:
  float matchWidthOrHeight = 0;
};
