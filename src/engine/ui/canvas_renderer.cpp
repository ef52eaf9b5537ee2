#include "engine/ui/canvas_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_role.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// The object's rectangle on the canvas, as a bounding box.
ClipRect CanvasBox(const Transform& transform, const Affine& toCanvas) {
  Vec2 min = transform.RectMin(), max = min + transform.size;
  const Vec2 corners[] = {toCanvas.Apply(min), toCanvas.Apply({max.x, min.y}), toCanvas.Apply(max),
                          toCanvas.Apply({min.x, max.y})};
  return ClipRect::Around(corners);
}

}  // namespace

void CanvasRenderer::Draw(const World& world) {
  for (const auto& scene : world.Scenes()) {
    if (!scene->unloading()) DrawTree(scene->root());
  }
  Flush();
}

void CanvasRenderer::Draw(GameObject* root) {
  DrawTree(root);
  Flush();
}

void CanvasRenderer::DrawTree(GameObject* root) {
  if (!root) return;
  clip_ = ClipRect::Canvas();
  Affine parent = kWorldToCanvas;
  if (GameObject* p = root->Parent()) parent = kWorldToCanvas * p->transform().LocalToWorld();
  Visit(root, parent, {});
}

void CanvasRenderer::Visit(GameObject* object, const Affine& parentToCanvas, const CanvasGroup::State& outer) {
  if (!object->activeInHierarchy()) return;
  Affine toCanvas = parentToCanvas * object->transform().LocalMatrix();
  CanvasGroup::State group = outer;
  ClipRect saved = clip_;
  bool hasGraphic = false;
  for (const auto& component : object->Components()) {
    if (!component->enabled()) continue;
    switch (RoleOf(*component)) {
      case CanvasRole::Group:
        group = static_cast<const CanvasGroup&>(*component).Apply(group);
        break;
      case CanvasRole::Mask:
        clip_ = clip_.Intersect(CanvasBox(object->transform(), toCanvas));
        break;
      case CanvasRole::Graphic:
        hasGraphic = true;
        break;
      case CanvasRole::Other:
        break;
    }
  }
  // Nothing below a transparent group or outside an empty mask can show.
  if (group.alpha > 0 && clip_.min.x < clip_.max.x && clip_.min.y < clip_.max.y) {
    if (hasGraphic && clip_.Overlaps(CanvasBox(object->transform(), toCanvas))) {
      for (const auto& component : object->Components()) {
        if (RoleOf(*component) != CanvasRole::Graphic || !component->IsActiveAndEnabled()) continue;
        static_cast<const Graphic&>(*component).Draw(*this, toCanvas, group.alpha);
      }
    }
    for (const auto& child : object->Children()) Visit(child.get(), toCanvas, group);
  }
  clip_ = saved;
}

void CanvasRenderer::AddTriangle(TextureId texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  const Vec2 points[] = {a.position, b.position, c.position};
  ClipRect box = ClipRect::Around(points);
  if (!clip_.Overlaps(box)) return;
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  if (clip_.Contains(box)) {
    batch_.insert(batch_.end(), {a, b, c});
    return;
  }
  Vertex polygon[7];
  int count = clip_.Cut({a, b, c}, polygon);
  for (int i = 1; i + 1 < count; ++i) batch_.insert(batch_.end(), {polygon[0], polygon[i], polygon[i + 1]});
}

void CanvasRenderer::AddQuad(TextureId texture, const Vertex (&v)[4]) {
  // An unturned quad cut by the mask stays one quad, which the backend can copy.
  const Vec2 points[] = {v[0].position, v[1].position, v[2].position, v[3].position};
  const ClipRect box = ClipRect::Around(points);
  Vertex cut[4];
  if (clip_.Overlaps(box) && !clip_.Contains(box) && clip_.CutUpright(v, cut)) {
    AddTriangle(texture, cut[0], cut[1], cut[2]);
    AddTriangle(texture, cut[0], cut[2], cut[3]);
    return;
  }
  AddTriangle(texture, v[0], v[1], v[2]);
  AddTriangle(texture, v[0], v[2], v[3]);
}

void CanvasRenderer::AddText(const TextDraw& text) {
  const Vec2 corners[] = {text.transform.Apply({0, 0}), text.transform.Apply({text.size.x, 0}),
                          text.transform.Apply(text.size), text.transform.Apply({0, text.size.y})};
  if (!clip_.Overlaps(ClipRect::Around(corners))) return;
  Flush();
  backend_.DrawText(text);
}

void CanvasRenderer::Flush() {
  if (batch_.empty()) return;
  backend_.DrawTriangles(batchTexture_, batch_);
  batch_.clear();
}

}  // namespace engine
