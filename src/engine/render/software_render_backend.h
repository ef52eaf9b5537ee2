#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/band_drawer.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_render_backend.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/text_textures.h"
#include "engine/render/upright_quad.h"

namespace engine {

// Our own rasteriser, for where there is no GPU: SDL's software blitters cost
// 1.7 to 5 ns a pixel, several milliseconds a frame. Pictures are kept
// premultiplied; unturned ones are copied row by row (filtered linearly when
// scaled), turned ones drawn as triangles. A frame is recorded, then drawn at
// its end on a few threads, a band of rows each, into pixels of its own, which
// are shown in the window's surface when it has a window.
class SoftwareRenderBackend final : public FrameRenderBackend {
 public:
  // Shows its frames in the window's surface; null (and a log line) without one.
  static std::unique_ptr<SoftwareRenderBackend> ForWindow(SDL_Window* window, const Options& options);
  // Draws into pixels of its own, this many.
  static std::unique_ptr<SoftwareRenderBackend> Offscreen(int width, int height, const Options& options);
  SoftwareRenderBackend(const SoftwareRenderBackend&) = delete;
  SoftwareRenderBackend& operator=(const SoftwareRenderBackend&) = delete;

  TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> rgba) override;
  void DestroyTexture(TextureId id) override;
  // The target's size: the window surface's, when there is one.
  void FitTarget() override;
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices) override;
  void DrawText(const TextDraw& text) override;
  Vec2 MeasureText(std::string_view text, float fontSize) override;
  Vec2 MeasureWrappedText(std::string_view text, float fontSize, float width) override;
  void SetTextLanguage(std::string_view language) override { texts_.UseLanguage(language); }
  void EndFrame() override;
  TextureId CreateLayer() override;
  void BeginLayer(TextureId layer) override;
  void EndLayer() override;
  bool DrawLayer(TextureId layer, Vec2 min, Vec2 max) override;

  std::optional<Pixels> ReadFrame() override;
  Stats GetStats() const override { return {texturesMade_, texts_.CachedTexts()}; }
  bool HasFont() const override { return texts_.HasFont(); }
  const Letterbox& CurrentLetterbox() const override { return letterbox_; }

 private:
  struct Texture {
    PixelBuffer pixels;
    bool opaque = false;
    bool layer = false;
    std::optional<Letterbox> paintedFor;  // layers: the letterbox they were painted for
  };
  using Textures = std::unordered_map<TextureId, Texture>;

  SoftwareRenderBackend(SDL_Window* window, int width, int height, const Options& options);
  TextureId Keep(Texture texture);
  TextureId TextTexture(SDL_Surface& white);
  void ClearTo(PixelBuffer& buffer, Color clear);
  // The frame's clear is recorded before the first thing drawn into the frame, unless
  // that is a layer covering the whole target (a wide window's sky), which replaces it.
  void RecordFrameClear();
  // Draws what is recorded, in bands unless `inBands` is false, and lets go of the textures it held.
  void DrawRecorded(bool inBands = true);
  PixelRect TargetRect() const;
  // What drawing is cut to: the target, and while a text draws, its mask.
  PixelRect DrawnRect() const { return textCut_ ? textCut_->Intersect(TargetRect()) : TargetRect(); }
  // False when the quad must be drawn as triangles after all.
  bool DrawUpright(const Texture* texture, const UprightQuad& quad);
  void DrawTriangle(const Texture* texture, std::span<const Vertex, 3> corners);
  void Present();

  SDL_Window* window_;  // null offscreen
  int width_, height_;  // offscreen target size
  Letterbox letterbox_;
  std::optional<PixelRect> textCut_;
  PixelBuffer frame_;
  std::optional<std::uint32_t> frameClear_;  // not yet recorded
  PixelBuffer* target_ = &frame_;  // the frame, or a layer being painted
  Textures textures_;
  TextureId nextId_ = 1;
  std::uint64_t texturesMade_ = 0;
  DrawList recorded_;
  std::vector<Textures::node_type> destroyedWhileRecorded_;  // their pixels are read until drawn
  BandDrawer drawer_;
  TextTextures texts_;  // holds textures_ entries: declared after them, so dropped first
  bool inFrame_ = false;
  bool frameDone_ = false;
};

}  // namespace engine
