#include "ui/wide_backdrop.h"

#include "engine/render/render_backend.h"
#include "engine/ui/cached_layer.h"
#include "ui/ui_art.h"
#include "ui/ui_layout.h"

void BuildWideBackdrop(engine::GameObject& screen) {
  // The sky is a top-to-bottom gradient, so stretching it across any window changes nothing.
  engine::GameObject* sky =
      UILayout::Picture(screen, "WideBackdrop", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight}, UIArt::Kind::Sky)
          ->gameObject();
  UILayout::SpanWindow(*sky);
  sky->AddComponent<engine::CachedLayer>();  // painted once: stretching it is most of a frame
}
