#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_rect.h"

namespace engine {

class CachedLayer;
class GameObject;
class World;

// Draws object trees to a backend: depth first in sibling order, so later
// siblings and children land on top. Skips inactive objects, disabled graphics
// and anything fully transparent or outside the canvas (the window, below a
// WindowSpan) or its masks. Triangles
// of one texture are batched into one call; the buffers are kept, so a steady
// frame allocates nothing. A CachedLayer's subtree is painted into a backend
// layer when what it draws changes, and the layer copied otherwise.
class CanvasRenderer {
 public:
  explicit CanvasRenderer(RenderBackend& backend) : backend_(backend) {}
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // The loaded scenes in load order; layers of objects no longer drawn are freed.
  // Call between the backend's BeginFrame and EndFrame.
  void Draw(const World& world);
  // One tree, `root` included.
  void Draw(GameObject* root);
  // What Draw(world) would put on the screen, walked without drawing: equal
  // signatures draw the same picture (texture ids are never reused).
  std::uint64_t Signature(const World& world);

  // For graphics: a triangle in canvas units, cut to the current mask.
  void AddTriangle(TextureId texture, const Vertex& a, const Vertex& b, const Vertex& c);
  // Corners in order around the quad.
  void AddQuad(TextureId texture, const Vertex (&corners)[4]);
  // Drawn unless its box lies wholly outside the current mask, and cut to the mask.
  void AddText(const TextDraw& text);
  // Where texts are measured.
  RenderBackend& backend() const { return backend_; }

 private:
  struct Layer {
    TextureId texture = 0;
    std::uint64_t signature = 0;  // of what was painted into it
    bool drawn = false;           // in this frame
  };
  // What a layer's subtree would draw, looked at without drawing it.
  struct Probe {
    std::uint64_t signature;
    ClipRect bounds;
  };

  void DrawTree(GameObject* root);
  void Visit(GameObject* object, const Affine& parentToCanvas, const CanvasGroup::State& outer);
  void DrawContents(GameObject* object, const Affine& toCanvas, const CanvasGroup::State& group, bool hasGraphic);
  void DrawLayered(const CachedLayer& marker, GameObject* object, const Affine& toCanvas,
                   const CanvasGroup::State& group, bool hasGraphic);
  void Flush();
  void Fold(const void* bytes, std::size_t size);
  void FreeUndrawnLayers();

  RenderBackend& backend_;
  std::vector<Vertex> batch_;
  TextureId batchTexture_ = 0;
  ClipRect clip_ = ClipRect::Canvas();
  std::unordered_map<const CachedLayer*, Layer> layers_;
  Probe* probe_ = nullptr;  // set while a layer's subtree is looked at
  bool inLayer_ = false;    // layers inside layers are drawn plainly
};

}  // namespace engine
