/*
 * Records object trees as a list of backend calls and then replays that list. The walk carries a
 * transform, a group state and a clip box down to the graphics, which call back into the Add
 * methods; those gather vertices and steps and fold them into the signature probe_ points at.
 * Triangles become a step only in Flush, so it has to run before another kind of step is added and
 * before the probe changes. A cached layer's subtree is recorded under a probe of its own, whose
 * result is then folded into the frame's.
 */
#include "engine/ui/canvas_renderer.h"

#include <cstring>
#include <span>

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
  // All four corners are mapped because a turn can make any of them the outermost. A 10 by 10
  // rectangle turned by 45 degrees gives a box about 14.1 wide, so a turned mask cuts to that box
  // and not to its own outline.
  Vec2 min = transform.RectMin(), max = min + transform.size;
  const Vec2 corners[] = {toCanvas.Apply(min), toCanvas.Apply({max.x, min.y}), toCanvas.Apply(max),
                          toCanvas.Apply({min.x, max.y})};
  return ClipRect::Around(corners);
}

constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// An inside-out box, the starting value for Union: joined with the point (10, 20) it gives exactly
// that point, since min takes the smaller and max the larger numbers.
constexpr ClipRect kNothing{{kCanvasWidth, kCanvasHeight}, {0, 0}};

ClipRect Union(const ClipRect& a, const ClipRect& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

}  // namespace

// The layer textures belong to this object, so the backend has to outlive it.
CanvasRenderer::~CanvasRenderer() {
  for (const auto& [marker, layer] : layers_) backend_.DestroyTexture(layer.texture);
}

void CanvasRenderer::Draw(const World& world) {
  Record(world);
  Replay();
}

// Neither runs the overlay nor frees layers, so the textures of trees not drawn here stay.
void CanvasRenderer::Draw(GameObject* root) {
  BeginRecording();
  RecordTree(root);
  Flush();
  Replay();
}

std::uint64_t CanvasRenderer::Record(const World& world) {
  BeginRecording();
  for (const auto& scene : world.Scenes()) {
    if (!scene->unloading()) RecordTree(scene->root());
  }
  // Each Visit puts clip_ back, so the overlay starts with the whole canvas as its clip.
  if (overlay) overlay(*this);
  // The last batch reaches the steps and the signature only here, so this has to come before the
  // signature is returned.
  Flush();
  FreeUndrawnLayers();
  return frame_.signature;
}

void CanvasRenderer::BeginRecording() {
  steps_.clear();
  vertices_.clear();
  // batchTexture_ can keep its old value: with no vertices gathered, a change of texture flushes
  // nothing.
  batchStart_ = 0;
  frame_ = {kFnvBasis, kNothing};
  probe_ = &frame_;
}

void CanvasRenderer::FreeUndrawnLayers() {
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (it->second.drawn) {
      // Clearing the mark here readies it for the next recording. Layers that are erased have no
      // step in this one, so no step is left pointing at them.
      it->second.drawn = false;
      ++it;
      continue;
    }
    backend_.DestroyTexture(it->second.texture);
    it = layers_.erase(it);
  }
}

void CanvasRenderer::RecordTree(GameObject* root) {
  if (!root) return;
  clip_ = ClipRect::Canvas();
  Affine parent = kWorldToCanvas;
  // A root with a parent still lands where it belongs, but groups and masks above it are not
  // applied.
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
        // Replaces the clip instead of narrowing it, so masks above, or earlier on this object, no
        // longer cut what follows.
        clip_ = {shown.min, shown.max};
        break;
      }
      case CanvasRole::Other:
        break;
    }
  }
  // Nothing below a transparent group or outside an empty mask can show.
  if (group.alpha > 0 && clip_.min.x < clip_.max.x && clip_.min.y < clip_.max.y) {
    // Layers do not nest: RecordLayered ends by pointing probe_ back at the frame, which would cut
    // an outer layer's signature short.
    if (layer && !inLayer_) {
      RecordLayered(*layer, object, toCanvas, group, hasGraphic);
    } else {
      RecordContents(object, toCanvas, group, hasGraphic);
    }
  }
  // Siblings must not be cut by this object's mask.
  clip_ = saved;
}

void CanvasRenderer::RecordContents(GameObject* object, const Affine& toCanvas, const CanvasGroup::State& group,
                                    bool hasGraphic) {
  // Only the object's own graphics are skipped when its box is out of sight. Children are visited
  // regardless, since they may lie outside their parent's rectangle.
  if (hasGraphic && clip_.Overlaps(CanvasBox(object->transform(), toCanvas))) {
    for (const auto& component : object->Components()) {
      if (RoleOf(*component) != CanvasRole::Graphic || !component->IsActiveAndEnabled()) continue;
      static_cast<const Graphic&>(*component).Draw(*this, toCanvas, group.alpha);
    }
  }
  for (const auto& child : object->Children()) Visit(child.get(), toCanvas, group);
}

void CanvasRenderer::RecordLayered(const CachedLayer& marker, GameObject* object, const Affine& toCanvas,
                                   const CanvasGroup::State& group, bool hasGraphic) {
  // Triangles gathered so far lie under the layer and belong to the frame's signature, so they
  // become a step first.
  Flush();
  // References into an unordered_map survive later inserts, so the step can keep a pointer to this
  // entry.
  Layer& layer = layers_[&marker];
  layer.drawn = true;
  if (!layer.texture) layer.texture = backend_.CreateLayer();
  if (!layer.texture) return RecordContents(object, toCanvas, group, hasGraphic);
  // An index, because steps_ may reallocate while the subtree is recorded.
  const std::size_t at = steps_.size();
  steps_.push_back({.kind = Step::Kind::Layer, .layer = &layer});
  Probe painted{kFnvBasis, kNothing};
  inLayer_ = true;
  probe_ = &painted;
  RecordContents(object, toCanvas, group, hasGraphic);
  // Has to run while probe_ is still the layer's and before the steps are counted.
  Flush();
  probe_ = &frame_;
  inLayer_ = false;
  // The frame shows the layer's part under what it paints.
  Fold(&painted.signature, sizeof painted.signature);
  Fold(&painted.bounds, sizeof painted.bounds);
  Step& step = steps_[at];
  // With the layer's step at 4 and three steps recorded after it, the size is 8 and the count 8 -
  // 4 - 1 = 3.
  step.count = steps_.size() - at - 1;
  step.painted = painted;
}

void CanvasRenderer::Replay() { ReplaySteps(0, steps_.size()); }

void CanvasRenderer::ReplaySteps(std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const Step& step = steps_[i];
    switch (step.kind) {
      case Step::Kind::Triangles:
        backend_.DrawTriangles(step.texture, std::span(vertices_).subspan(step.first, step.count));
        break;
      case Step::Kind::Text:
        backend_.DrawText(step.text);
        break;
      case Step::Kind::Layer:
        ReplayLayer(step, i + 1);
        // Skips the steps that paint the layer: for a layer at 4 with count 3, i becomes 7 and the
        // loop goes on at 8.
        i += step.count;
        break;
    }
  }
}

void CanvasRenderer::ReplayLayer(const Step& step, std::size_t paintFrom) {
  Layer& layer = *step.layer;
  const ClipRect& bounds = step.painted.bounds;
  // A matching signature is not enough: when DrawLayer returns false, the layer is painted again
  // from its steps.
  if (step.painted.signature == layer.signature && backend_.DrawLayer(layer.texture, bounds.min, bounds.max)) return;
  backend_.BeginLayer(layer.texture);
  ReplaySteps(paintFrom, paintFrom + step.count);
  backend_.EndLayer();
  layer.signature = step.painted.signature;
  backend_.DrawLayer(layer.texture, bounds.min, bounds.max);
}

// FNV-1a over whole words, each step stirred so that high bits reach the low ones;
// any one word changed changes the signature.
void CanvasRenderer::Fold(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::uint64_t signature = probe_->signature;
  for (; size >= sizeof(std::uint64_t); p += sizeof(std::uint64_t), size -= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    signature = (signature ^ word) * kFnvPrime;
    signature ^= signature >> 29;
  }
  for (; size > 0; ++p, --size) signature = (signature ^ *p) * kFnvPrime;
  probe_->signature = signature;
}

void CanvasRenderer::AddTriangle(TextureId texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  const Vec2 points[] = {a.position, b.position, c.position};
  ClipRect box = ClipRect::Around(points);
  // Tested before the texture, so a triangle out of sight does not break up the batch.
  if (!clip_.Overlaps(box)) return;
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  if (clip_.Contains(box)) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  // Three corners, plus at most one more for each of the box's four sides.
  Vertex polygon[7];
  int count = clip_.Cut({a, b, c}, polygon);
  // A fan around the first corner: five corners give the triangles 0 1 2, 0 2 3 and 0 3 4, and
  // fewer than three give none.
  for (int i = 1; i + 1 < count; ++i) vertices_.insert(vertices_.end(), {polygon[0], polygon[i], polygon[i + 1]});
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
  // Earlier triangles must lie under the text, so they become a step before it.
  Flush();
  Fold(text.text.data(), text.text.size());
  // Whatever changes the look of a text has to be folded here; a field left out could change
  // without changing the signature, and the old picture would stand.
  const float numbers[] = {text.fontSize,      text.color.r,       text.color.g,       text.color.b,
                           text.color.a,       text.transform.a,   text.transform.b,   text.transform.c,
                           text.transform.d,   text.transform.tx,  text.transform.ty,  text.size.x,
                           text.size.y,        static_cast<float>(text.align), static_cast<float>(text.valign),
                           static_cast<float>(text.wrap), text.clipMin.x,  text.clipMin.y,
                           text.clipMax.x,     text.clipMax.y};
  Fold(numbers, sizeof numbers);
  if (inLayer_) probe_->bounds = Union(probe_->bounds, clip_.Intersect(box));
  steps_.push_back({.kind = Step::Kind::Text, .text = text});
}

void CanvasRenderer::Flush() {
  // With batchStart_ at 6 and 12 vertices gathered, the step covers 6 vertices from 6 on, and the
  // next batch starts at 12.
  const std::size_t count = vertices_.size() - batchStart_;
  if (count == 0) return;
  const std::span batch = std::span(vertices_).subspan(batchStart_, count);
  Fold(&batchTexture_, sizeof batchTexture_);
  Fold(batch.data(), batch.size_bytes());
  if (inLayer_) {
    for (const Vertex& v : batch) probe_->bounds = Union(probe_->bounds, {v.position, v.position});
  }
  steps_.push_back({.kind = Step::Kind::Triangles, .texture = batchTexture_, .first = batchStart_, .count = count});
  batchStart_ = vertices_.size();
}

}  // namespace engine
