#pragma once
#include "engine/base/math.h"
#include "engine/core/component.h"

namespace engine {

class CanvasRenderer;

// Something the canvas draws over its object's rectangle, which may also catch
// touches there.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // Catches touches over the rectangle: the event system's hit test sees only these.
  bool raycastTarget = true;
  // Multiplies `color`; controls tint their graphic here, so fades of `color` stay the game's.
  Color tint = Color::White();

  // The colour drawn: color × tint, the alpha also × `alpha` (the groups above).
  Color DrawColor(float alpha) const;
  // Emits the graphic; `toCanvas` maps the object's local space to backend canvas units.
  virtual void Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const = 0;
};

}  // namespace engine
