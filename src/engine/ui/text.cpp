#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_renderer.h"

namespace engine {

const FittedText& Text::Shown(RenderBackend& measure) const {
  const Vec2 size = transform().size;
  // Compared field by field, so a steady label allocates nothing.
  if (!fitted_ || fittedFor_.text != text || fittedFor_.fontSize != fontSize || fittedFor_.size != size ||
      fittedFor_.wrap != wrap) {
    fitted_ = true;
    fittedFor_ = {text, fontSize, size, wrap};
    shown_ = FittedText::Fit(measure, text, fontSize, size, wrap);
  }
  return shown_;
}

void Text::Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const {
  Color drawn = DrawColor(alpha);
  if (text.empty() || drawn.a <= 0) return;
  const FittedText& shown = Shown(renderer.backend());
  const Transform& t = transform();
  // The backend's box runs from its top-left corner, y down.
  Vec2 min = t.RectMin();
  Affine boxToLocal{1, 0, 0, -1, min.x, min.y + t.size.y};
  renderer.AddText({shown.text, shown.fontSize, drawn, align, valign, wrap, toCanvas * boxToLocal, t.size});
}

}  // namespace engine
