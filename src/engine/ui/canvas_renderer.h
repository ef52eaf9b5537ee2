#pragma once
#include <cstdint>
#include <functional>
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
// frame allocates nothing. A frame is recorded in one walk, which also signs what
// it draws, and then replayed into the backend, so a loop can leave out a frame
// that would look like the last without walking the tree twice. A CachedLayer's
// subtree is painted into a backend layer when what it draws changes, and the
// layer copied otherwise.
class CanvasRenderer {
 public:
  explicit CanvasRenderer(RenderBackend& backend) : backend_(backend) {}
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Drawn over the scenes by Draw(world), and folded into its signature.
  std::function<void(CanvasRenderer&)> overlay;

  // The loaded scenes in load order, then the overlay: Record, then Replay. Layers of
  // objects no longer drawn are freed. Call between the backend's BeginFrame and EndFrame.
  void Draw(const World& world);
  // One tree, `root` included.
  void Draw(GameObject* root);
  // Walks the loaded scenes once and keeps what they draw, drawing nothing yet;
  // layers of objects no longer drawn are freed. Returns the picture's signature:
  // equal signatures draw the same picture (texture ids are never reused).
  std::uint64_t Record(const World& world);
  // Draws what was last recorded; between the backend's BeginFrame and EndFrame.
  void Replay();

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
  // What the frame, or a layer's subtree, draws: its signature and, for a layer, where.
  struct Probe {
    std::uint64_t signature;
    ClipRect bounds;
  };
  // One recorded call into the backend.
  struct Step {
    enum class Kind { Triangles, Text, Layer };
    Kind kind = Kind::Triangles;
    TextureId texture = 0;  // triangles'
    // Triangles: their vertices in vertices_; a layer: the steps after it that paint it.
    std::size_t first = 0, count = 0;
    TextDraw text{};
    Layer* layer = nullptr;
    Probe painted{};  // a layer's: what its steps paint
  };

  void BeginRecording();
  void RecordTree(GameObject* root);
  void Visit(GameObject* object, const Affine& parentToCanvas, const CanvasGroup::State& outer);
  void RecordContents(GameObject* object, const Affine& toCanvas, const CanvasGroup::State& group, bool hasGraphic);
  void RecordLayered(const CachedLayer& marker, GameObject* object, const Affine& toCanvas,
                     const CanvasGroup::State& group, bool hasGraphic);
  // Ends the batch of triangles being gathered as one step.
  void Flush();
  void Fold(const void* bytes, std::size_t size);
  void FreeUndrawnLayers();
  void ReplaySteps(std::size_t from, std::size_t to);
  void ReplayLayer(const Step& step, std::size_t paintFrom);

  RenderBackend& backend_;
  std::vector<Step> steps_;
  std::vector<Vertex> vertices_;
  std::size_t batchStart_ = 0;  // the batch being gathered: vertices_ from here
  TextureId batchTexture_ = 0;
  ClipRect clip_ = ClipRect::Canvas();
  std::unordered_map<const CachedLayer*, Layer> layers_;
  Probe frame_{};
  Probe* probe_ = &frame_;  // a layer's while its subtree is recorded
  bool inLayer_ = false;    // layers inside layers are drawn plainly
};

}  // namespace engine
