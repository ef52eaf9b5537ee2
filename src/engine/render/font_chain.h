#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font_finder.h"

namespace engine {

// The fonts a text draws with, first choice first. A text is drawn in runs:
// each character in the first font that has it, a mark in its base's font,
// and a space or punctuation in the font of the run it stands in when that
// font has it. Thai runs are shaped as Thai. A character no font has is drawn
// as the first font's missing-glyph box.
class FontChain {
 public:
  // Opens each file; one that does not open is logged and left out.
  explicit FontChain(const std::vector<FontFile>& files);

  bool Empty() const { return fonts_.empty(); }
  void UsePixels(int pixels);
  // The first font's line height and the distance between two lines' tops.
  int LineHeight() const;
  int LineSkip() const;

  // The characters of `text` that no font of the chain has, each once, in order.
  std::u32string Missing(std::string_view text) const;
  // One line's width in pixels.
  int Width(std::string_view line) const;
  // One line white on transparent (ARGB8888), LineHeight() high and at least
  // one pixel wide; null when SDL cannot make it.
  SDL_Surface* RenderLine(std::string_view line) const;

 private:
  struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  struct Run {
    std::string_view text;
    TTF_Font* font;
    const char* script;  // ISO 15924, for shaping
  };

  std::vector<Run> Runs(std::string_view line) const;
  TTF_Font* FontFor(char32_t c) const;
  int RunWidth(const Run& run) const;

  std::vector<std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
  int pixels_ = 0;
};

// A transparent white surface (ARGB8888) at least one pixel each way; null when SDL cannot make it.
SDL_Surface* WhiteSurface(int width, int height);

// Copies `from` into `to` with its top left at (x, y), keeping the more opaque
// of the two at each pixel: white texts laid side by side (both ARGB8888).
void MergeWhite(SDL_Surface& to, const SDL_Surface& from, int x, int y);

}  // namespace engine
