#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/font_chain.h"
#include "engine/render/frame_render_backend.h"
#include "engine/render/text_cache.h"

namespace engine {

// Texts rendered white by SDL_ttf, character by character in the first font of
// the chain that has it (FontChain), at the pixel size the letterbox needs, kept
// as a backend's textures (the least recently used dropped past a bound) and
// tinted when drawn.
class TextTextures {
 public:
  // A backend texture of a rendered text; 0 when it cannot make one.
  using Make = std::function<TextureId(SDL_Surface& white)>;
  // A text's rendering and where it lies in its box, box-local units.
  struct Placed {
    const TextCache::Entry* rendering = nullptr;
    Vec2 origin, size;
  };

  TextTextures(const FrameRenderBackend::Options& options, Make make, std::function<void(TextureId)> release);
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  bool HasFont() const { return fonts_ && !fonts_->Empty(); }
  // The fallbacks' order for texts in `language` (FallbackFamilies); drops every rendering.
  void UseLanguage(std::string_view language);
  // The characters of `text` that no font has; all of them without a font.
  std::u32string MissingGlyphs(std::string_view text) const;
  std::size_t CachedTexts() const { return cache_.Size(); }
  // None when the text shows nothing (no font, bad sizes, fully transparent).
  std::optional<Placed> Place(const TextDraw& draw, float scale);
  // Broken into lines `wrapWidth` wide (canvas units) as Place breaks a wrapped text; 0: only at '\n'.
  Vec2 Measure(std::string_view text, float fontSize, float scale, float wrapWidth = 0);

 private:
  // SDL_ttf counts its users, so each backend holds one.
  struct TtfUse {
    TtfUse();
    ~TtfUse();
    bool ready;
  };

  void OpenFonts(std::string_view language);
  // The lines of `text` drawn one under another, each aligned in the widest.
  SDL_Surface* RenderLines(std::string_view text, int wrapWidth, TextAlign align) const;
  // The cached rendering at this scale, made on a miss.
  const TextCache::Entry& Rendered(std::string_view text, float fontSize, float scale, int wrapWidth,
                                   TextAlign align);

  TtfUse ttf_;
  std::string fontSetting_;
  std::string language_;
  std::unique_ptr<FontChain> fonts_;
  Make make_;
  TextCache cache_;
};

}  // namespace engine
