#pragma once
#include <string>

#include "engine/render/render_backend.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_fit.h"

namespace engine {

// A label: UTF-8 text laid out in the object's rectangle by the backend.
// Unlike an image it lets touches through unless asked to catch them. What it
// shows is fitted to its rectangle (FittedText), so no text spills out of it.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;  // canvas units
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = false;  // break lines at the rectangle's width

  void Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const override;
  // What Draw shows now: the text and size fitted to the rectangle, measured by `measure`.
  const FittedText& Shown(RenderBackend& measure) const;

 private:
  // What `shown_` was fitted for: fitted again only when one of these changes.
  struct FitInput {
    std::string text;
    float fontSize = 0;
    Vec2 size;
    bool wrap = false;
  };
  mutable FitInput fittedFor_;
  mutable bool fitted_ = false;
  mutable FittedText shown_;
};

}  // namespace engine
