#include "engine/ui/canvas_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/cached_layer.h"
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

constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr ClipRect kNothing{{kCanvasWidth, kCanvasHeight}, {0, 0}};

ClipRect Union(const ClipRect& a, const ClipRect& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

}  // namespace

CanvasRenderer::~CanvasRenderer() {
  for (const auto& [marker, layer] : layers_) backend_.DestroyTexture(layer.texture);
}

void CanvasRenderer::Draw(const World& world) {
  for (const auto& scene : world.Scenes()) {
    if (!scene->unloading()) DrawTree(scene->root());
  }
  Flush();
  FreeUndrawnLayers();
}

std::uint64_t CanvasRenderer::Signature(const World& world) {
  Probe probe{kFnvBasis, kNothing};
  probe_ = &probe;
  inLayer_ = true;  // a layer shows what its subtree draws, so the subtree is folded in
  for (const auto& scene : world.Scenes()) {
    if (!scene->unloading()) DrawTree(scene->root());
  }
  Flush();
  inLayer_ = false;
  probe_ = nullptr;
  return probe.signature;
}

void CanvasRenderer::FreeUndrawnLayers() {
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (it->second.drawn) {
      it->second.drawn = false;
      ++it;
      continue;
    }
    backend_.DestroyTexture(it->second.texture);
    it = layers_.erase(it);
  }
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
  const CachedLayer* layer = nullptr;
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
      case CanvasRole::Layer:
        layer = static_cast<const CachedLayer*>(component.get());
        break;
      case CanvasRole::Span: {
        const CanvasArea shown = backend_.ShownArea();
        clip_ = {shown.min, shown.max};
        break;
      }
      case CanvasRole::Other:
        break;
    }
  }
  // Nothing below a transparent group or outside an empty mask can show.
  if (group.alpha > 0 && clip_.min.x < clip_.max.x && clip_.min.y < clip_.max.y) {
    if (layer && !inLayer_) {
      DrawLayered(*layer, object, toCanvas, group, hasGraphic);
    } else {
      DrawContents(object, toCanvas, group, hasGraphic);
    }
  }
  clip_ = saved;
}

void CanvasRenderer::DrawContents(GameObject* object, const Affine& toCanvas, const CanvasGroup::State& group,
                                  bool hasGraphic) {
  if (hasGraphic && clip_.Overlaps(CanvasBox(object->transform(), toCanvas))) {
    for (const auto& component : object->Components()) {
      if (RoleOf(*component) != CanvasRole::Graphic || !component->IsActiveAndEnabled()) continue;
      static_cast<const Graphic&>(*component).Draw(*this, toCanvas, group.alpha);
    }
  }
  for (const auto& child : object->Children()) Visit(child.get(), toCanvas, group);
}

void CanvasRenderer::DrawLayered(const CachedLayer& marker, GameObject* object, const Affine& toCanvas,
                                 const CanvasGroup::State& group, bool hasGraphic) {
  Flush();
  Layer& layer = layers_[&marker];
  layer.drawn = true;
  if (!layer.texture) layer.texture = backend_.CreateLayer();
  if (!layer.texture) return DrawContents(object, toCanvas, group, hasGraphic);
  // The subtree is walked once to see what it would draw, which is cheap next to painting it.
  Probe probe{kFnvBasis, kNothing};
  inLayer_ = true;
  probe_ = &probe;
  DrawContents(object, toCanvas, group, hasGraphic);
  Flush();
  probe_ = nullptr;
  if (probe.signature != layer.signature || !backend_.DrawLayer(layer.texture, probe.bounds.min, probe.bounds.max)) {
    backend_.BeginLayer(layer.texture);
    DrawContents(object, toCanvas, group, hasGraphic);
    Flush();
    backend_.EndLayer();
    layer.signature = probe.signature;
    backend_.DrawLayer(layer.texture, probe.bounds.min, probe.bounds.max);
  }
  inLayer_ = false;
}

void CanvasRenderer::Fold(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) probe_->signature = (probe_->signature ^ p[i]) * kFnvPrime;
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

void CanvasRenderer::AddText(const TextDraw& unclipped) {
  const Vec2 corners[] = {unclipped.transform.Apply({0, 0}), unclipped.transform.Apply({unclipped.size.x, 0}),
                          unclipped.transform.Apply(unclipped.size), unclipped.transform.Apply({0, unclipped.size.y})};
  const ClipRect box = ClipRect::Around(corners);
  if (!clip_.Overlaps(box)) return;
  TextDraw text = unclipped;
  text.clipMin = clip_.min;
  text.clipMax = clip_.max;
  Flush();
  if (!probe_) return backend_.DrawText(text);
  Fold(text.text.data(), text.text.size());
  const float numbers[] = {text.fontSize,      text.color.r,       text.color.g,       text.color.b,
                           text.color.a,       text.transform.a,   text.transform.b,   text.transform.c,
                           text.transform.d,   text.transform.tx,  text.transform.ty,  text.size.x,
                           text.size.y,        static_cast<float>(text.align), static_cast<float>(text.valign),
                           static_cast<float>(text.wrap), text.clipMin.x,  text.clipMin.y,
                           text.clipMax.x,     text.clipMax.y};
  Fold(numbers, sizeof numbers);
  probe_->bounds = Union(probe_->bounds, clip_.Intersect(box));
}

void CanvasRenderer::Flush() {
  if (batch_.empty()) return;
  if (probe_) {
    Fold(&batchTexture_, sizeof batchTexture_);
    Fold(batch_.data(), batch_.size() * sizeof(Vertex));
    for (const Vertex& v : batch_) probe_->bounds = Union(probe_->bounds, {v.position, v.position});
  } else {
    backend_.DrawTriangles(batchTexture_, batch_);
  }
  batch_.clear();
}

}  // namespace engine
