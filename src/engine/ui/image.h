#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class FillMethod {
  Horizontal,  // from the left edge
  Vertical,    // from the bottom edge
  Radial360,   // clockwise from the top, around the centre
};

// A rectangle of colour, or of a picture tinted by the colour, which may be
// drawn only in part (gauges).
class Image : public Graphic {
 public:
  Sprite sprite;
  // 0..1 of the picture shown, by `fillMethod`; 1 shows it whole.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Shrinks the drawn rectangle to the picture's proportions, placed by the pivot.
  bool preserveAspect = false;

  void Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const override;

 private:
  struct Frame;
  void DrawRadial(CanvasRenderer& renderer, const Frame& frame, float amount) const;
};

}  // namespace engine
