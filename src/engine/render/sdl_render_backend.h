#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/frame_render_backend.h"
#include "engine/render/gpu_fence.h"
#include "engine/render/text_textures.h"
#include "engine/render/upright_quad.h"

namespace engine {

// Draws with SDL2's renderer into a window (on the GPU) or an offscreen surface
// (SDL's software renderer, kept to compare with ours). Pictures use straight
// alpha and linear filtering.
class SdlRenderBackend final : public FrameRenderBackend {
 public:
  // Draws into the window on the GPU, with vsync when the system has it. Null
  // (and a log line) when SDL has no accelerated renderer for it.
  static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, const Options& options);
  // Draws with SDL's software renderer into an offscreen surface of this many pixels.
  static std::unique_ptr<SdlRenderBackend> Offscreen(int width, int height, const Options& options);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> rgba) override;
  void DestroyTexture(TextureId id) override;
  void FitTarget() override;
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices) override;
  void DrawText(const TextDraw& text) override;
  Vec2 MeasureText(std::string_view text, float fontSize) override;
  Vec2 MeasureWrappedText(std::string_view text, float fontSize, float width) override;
  void SetTextLanguage(std::string_view language) override { texts_->UseLanguage(language); }
  void EndFrame() override;
  TextureId CreateLayer() override;
  void BeginLayer(TextureId layer) override;
  void EndLayer() override;
  bool DrawLayer(TextureId layer, Vec2 min, Vec2 max) override;

  std::optional<Pixels> ReadFrame() override;
  Stats GetStats() const override { return {texturesMade_, texts_->CachedTexts()}; }
  bool HasFont() const override { return texts_->HasFont(); }
  const Letterbox& CurrentLetterbox() const override { return letterbox_; }

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, const Options& options);
  bool PrepareFrameTexture();
  SDL_Texture* MakeTarget();
  // Where the frame is drawn: the window's kept frame, or the renderer's own target.
  SDL_Texture* FrameTarget() const { return !surface_ && keepFrames_ ? frame_ : nullptr; }
  void ClearTo(Color clear);
  TextureId TextTexture(SDL_Surface& white);
  SDL_Texture* MadeTexture(SDL_Texture* texture);
  void FlushGeometry(SDL_Texture* texture);
  // False when the quad must be drawn as triangles after all.
  bool DrawUpright(SDL_Texture* texture, const UprightQuad& quad);
  // A text's rendering in its place, within the clip rectangle already set.
  void DrawPlaced(const TextDraw& draw, const TextTextures::Placed& placed);

  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;  // offscreen target only
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  // A window's back buffer is undefined after presenting, so window frames are
  // drawn into this texture, which keeps the last one for screenshots.
  SDL_Texture* frame_ = nullptr;
  bool keepFrames_ = true;
  std::optional<GpuFence> fence_;  // a window's, on OpenGL
  Letterbox letterbox_;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  std::unordered_set<SDL_Texture*> opaque_;  // pictures without a transparent pixel
  std::unordered_map<TextureId, Letterbox> layerFits_;  // the letterbox each layer was painted for
  TextureId nextId_ = 1;
  std::uint64_t texturesMade_ = 0;
  std::vector<SDL_Vertex> vertices_;  // reused, so steady frames allocate nothing
  std::unique_ptr<TextTextures> texts_;  // holds textures_ entries: dropped first
  bool inFrame_ = false;
  bool frameDone_ = false;
};

}  // namespace engine
