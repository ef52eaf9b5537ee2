#pragma once
#include <string>

#include "engine/render/render_backend.h"
#include "engine/ui/graphic.h"

namespace engine {

// A label: UTF-8 text laid out in the object's rectangle by the backend.
// Unlike an image it lets touches through unless asked to catch them.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;  // canvas units
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = false;  // break lines at the rectangle's width

  void Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const override;
};

}  // namespace engine
