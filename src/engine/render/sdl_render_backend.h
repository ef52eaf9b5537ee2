#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/font_finder.h"
#include "engine/render/letterbox.h"
#include "engine/render/render_backend.h"
#include "engine/render/text_cache.h"
#include "engine/render/upright_quad.h"

namespace engine {

// Draws with SDL2's renderer into a window or an offscreen surface, the canvas
// letterboxed into the target. Pictures use straight alpha and linear
// filtering; texts are rendered white at the pixel size the letterbox needs,
// cached, and tinted when drawn.
class SdlRenderBackend final : public RenderBackend {
 public:
  struct Options {
    std::string font = kDefaultFontFamily;  // family name, or a font file's path
    std::size_t cachedTexts = 256;
    bool vsync = true;  // window targets only
  };
  struct Stats {
    std::uint64_t texturesMade = 0;  // every SDL texture ever made: pictures, texts, frame
    std::size_t cachedTexts = 0;
  };
  // The last finished frame, each pixel 0xRRGGBBAA, row by row.
  struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;
    std::uint32_t At(int x, int y) const { return rgba[static_cast<std::size_t>(y) * width + x]; }
  };

  // Draws into the window: accelerated with vsync when the system has it,
  // else in software. Null (and a log line) when SDL gives no renderer.
  static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, const Options& options);
  // Draws in software into an offscreen surface of this many pixels.
  static std::unique_ptr<SdlRenderBackend> Offscreen(int width, int height, const Options& options);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> rgba) override;
  void DestroyTexture(TextureId id) override;
  float PixelsPerUnit() const override { return letterbox_.scale; }
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices) override;
  void DrawText(const TextDraw& text) override;
  Vec2 MeasureText(std::string_view text, float fontSize) override;
  void EndFrame() override;
  TextureId CreateLayer() override;
  void BeginLayer(TextureId layer) override;
  void EndLayer() override;
  bool DrawLayer(TextureId layer, Vec2 min, Vec2 max) override;
  bool SaveScreenshot(const std::string& path) override;

  std::optional<Pixels> ReadFrame();
  Stats GetStats() const { return {texturesMade_, texts_.Size()}; }
  bool HasFont() const { return font_ != nullptr; }
  const Letterbox& CurrentLetterbox() const { return letterbox_; }

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  };
  struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  // SDL_ttf counts its users, so each backend holds one.
  struct TtfUse {
    TtfUse();
    ~TtfUse();
    bool ready;
  };

  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, const Options& options);
  void OpenFont(const std::string& familyOrPath);
  void UpdateLetterbox();
  bool PrepareFrameTexture();
  SDL_Texture* MakeTarget();
  // Where the frame is drawn: the window's kept frame, or the renderer's own target.
  SDL_Texture* FrameTarget() const { return !surface_ && keepFrames_ ? frame_ : nullptr; }
  void ClearTo(Color clear);
  int PixelSize(float fontSize) const;
  void UseFontPixels(int pixels);
  // The cached rendering of a text at the current scale, made on a miss.
  const TextCache::Entry* Rendered(std::string_view text, float fontSize, int wrapWidth, TextAlign align);
  SDL_Texture* MadeTexture(SDL_Texture* texture);
  void FlushGeometry(SDL_Texture* texture);
  // False when the quad must be drawn as triangles after all.
  bool DrawUpright(SDL_Texture* texture, const UprightQuad& quad);

  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;  // offscreen target only
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  TtfUse ttf_;
  std::unique_ptr<TTF_Font, FontDeleter> font_;
  int fontPixels_ = 0;
  TextCache texts_;  // declared after the renderer, so its textures go first
  // A window's back buffer is undefined after presenting, so window frames are
  // drawn into this texture, which keeps the last one for screenshots.
  SDL_Texture* frame_ = nullptr;
  bool keepFrames_ = true;
  Letterbox letterbox_;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  std::unordered_set<SDL_Texture*> opaque_;  // pictures without a transparent pixel
  std::unordered_map<TextureId, Letterbox> layerFits_;  // the letterbox each layer was painted for
  TextureId nextId_ = 1;
  std::uint64_t texturesMade_ = 0;
  std::vector<SDL_Vertex> vertices_;  // reused, so steady frames allocate nothing
  bool inFrame_ = false;
  bool frameDone_ = false;
};

}  // namespace engine
