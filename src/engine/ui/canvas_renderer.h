#pragma once
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_rect.h"

namespace engine {

class GameObject;
class World;

// Draws object trees to a backend: depth first in sibling order, so later
// siblings and children land on top. Skips inactive objects, disabled graphics
// and anything fully transparent or outside the canvas or its masks. Triangles
// of one texture are batched into one call; the buffers are kept, so a steady
// frame allocates nothing.
class CanvasRenderer {
 public:
  explicit CanvasRenderer(RenderBackend& backend) : backend_(backend) {}

  // The loaded scenes in load order. Call between the backend's BeginFrame and EndFrame.
  void Draw(const World& world);
  // One tree, `root` included.
  void Draw(GameObject* root);

  // For graphics: a triangle in canvas units, cut to the current mask.
  void AddTriangle(TextureId texture, const Vertex& a, const Vertex& b, const Vertex& c);
  // Corners in order around the quad.
  void AddQuad(TextureId texture, const Vertex (&corners)[4]);
  // Drawn unless its box lies wholly outside the current mask; texts are not cut.
  void AddText(const TextDraw& text);

 private:
  void DrawTree(GameObject* root);
  void Visit(GameObject* object, const Affine& parentToCanvas, const CanvasGroup::State& outer);
  void Flush();

  RenderBackend& backend_;
  std::vector<Vertex> batch_;
  TextureId batchTexture_ = 0;
  ClipRect clip_ = ClipRect::Canvas();
};

}  // namespace engine
