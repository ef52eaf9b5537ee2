#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_renderer.h"

namespace engine {

void Text::Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const {
  Color drawn = DrawColor(alpha);
  if (text.empty() || drawn.a <= 0) return;
  const Transform& t = transform();
  // The backend's box runs from its top-left corner, y down.
  Vec2 min = t.RectMin();
  Affine boxToLocal{1, 0, 0, -1, min.x, min.y + t.size.y};
  renderer.AddText({text, fontSize, drawn, align, valign, wrap, toCanvas * boxToLocal, t.size});
}

}  // namespace engine
