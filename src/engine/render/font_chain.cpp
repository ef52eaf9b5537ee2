/*
 * Draws a line of mixed-script text by cutting it into runs, each rendered in a single font, and
 * laying the results side by side on one baseline. Runs does the cutting and RunWidth measures a
 * run; Width and RenderLine add up those same measures, so a measured line and a drawn one agree.
 * The fonts share one pixel size, set by UsePixels before measuring or drawing. Line metrics, and
 * the choice of font for a character no font has, read the first font, so the chain must not be
 * empty.
 */
#include "engine/render/font_chain.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/base/utf8.h"

namespace engine {

namespace {

constexpr int kOpeningPixels = 32;

// A space or punctuation, which any script's run may hold.
bool IsNeutral(char32_t c) {
  // ASCII letters and digits are not neutral; everything else below 0x80 is, control characters
  // included.
  if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  return (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F);
}

const char* ScriptOf(char32_t c) {
  if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
  if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
  if (c >= 0x1100 && c <= 0x11FF) return "Hang";
  if (c >= 0xAC00 && c <= 0xD7AF) return "Hang";
  // Kana lies inside the Han range tested below, so it must come first: U+3042 would otherwise be
  // Hani.
  if (c >= 0x3040 && c <= 0x30FF) return "Kana";
  if (c >= 0x2E80 && c <= 0x9FFF) return "Hani";
  if (c < 0x0250 || (c >= 0x1E00 && c <= 0x1EFF)) return "Latn";
  return "Zyyy";
}

}  // namespace

FontChain::FontChain(const std::vector<FontFile>& files) : pixels_(kOpeningPixels) {
  for (const FontFile& file : files) {
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixels_, file.index);
    if (!font) {
      Debug::LogError("font " + file.path + " could not be opened (" + TTF_GetError() + ")");
      continue;
    }
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    fonts_.emplace_back(font);
  }
  if (fonts_.empty() && !files.empty()) Debug::LogError("no font could be opened; texts will not be drawn");
}

void FontChain::UsePixels(int pixels) {
  // A size change makes SDL_ttf drop its cached glyphs, so an unchanged size does nothing.
  if (pixels_ == pixels) return;
  for (auto& font : fonts_) TTF_SetFontSize(font.get(), pixels);
  pixels_ = pixels;
}

int FontChain::LineHeight() const { return TTF_FontHeight(fonts_.front().get()); }
int FontChain::LineSkip() const { return TTF_FontLineSkip(fonts_.front().get()); }

TTF_Font* FontChain::FontFor(char32_t c) const {
  for (const auto& font : fonts_) {
    if (TTF_GlyphIsProvided32(font.get(), c)) return font.get();
  }
  return nullptr;
}

std::u32string FontChain::Missing(std::string_view text) const {
  std::u32string missing;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (c == U'\n' || FontFor(c) || missing.find(c) != std::u32string::npos) continue;
    missing.push_back(c);
  }
  return missing;
}

std::vector<FontChain::Run> FontChain::Runs(std::string_view line) const {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t start = i;
    const char32_t c = NextCodePoint(line, i);
    Run* current = runs.empty() ? nullptr : &runs.back();
    // A run's text is a view into `line` that only grows at its end, so the runs must not outlive
    // the line.
    auto extend = [&] { current->text = std::string_view(current->text.data(), line.data() + i - current->text.data()); };
    // Staying in the current font wins over the chain's order: a space after a Thai word does not
    // go back to the first font and split the run.
    if (current && (IsCombiningMark(c) || IsNeutral(c)) && TTF_GlyphIsProvided32(current->font, c)) {
      extend();
      continue;
    }
    TTF_Font* font = FontFor(c);
    if (!font) font = fonts_.front().get();
    const char* script = IsNeutral(c) ? "Zyyy" : ScriptOf(c);
    // Runs break where the font changes, not the script.
    if (current && current->font == font) {
      extend();
      // A run opened by a space takes the script of its first letter.
      if (std::string_view(current->script) == "Zyyy") current->script = script;
      continue;
    }
    runs.push_back({line.substr(start, i - start), font, script});
  }
  return runs;
}

int FontChain::RunWidth(const Run& run) const {
  // The script is a setting of the font, not of the call, and runs may share a font, so it is set
  // again for each.
  TTF_SetFontScriptName(run.font, run.script);
  const std::string text(run.text);
  int width = 0;
  TTF_SizeUTF8(run.font, text.c_str(), &width, nullptr);
  return width;
}

int FontChain::Width(std::string_view line) const {
  int width = 0;
  for (const Run& run : Runs(line)) width += RunWidth(run);
  return width;
}

SDL_Surface* FontChain::RenderLine(std::string_view line) const {
  const std::vector<Run> runs = Runs(line);
  int width = 0;
  for (const Run& run : runs) width += RunWidth(run);
  SDL_Surface* surface = WhiteSurface(width, LineHeight());
  if (!surface) return nullptr;
  const int baseline = TTF_FontAscent(fonts_.front().get());
  int x = 0;
  for (const Run& run : runs) {
    // Beyond the width, this puts the run's script on its font, which the render below needs.
    const int runWidth = RunWidth(run);
    const std::string text(run.text);
    if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(run.font, text.c_str(), {255, 255, 255, 255})) {
      // Lines up baselines: with ascents of 30 for the first font and 26 for this one, the run
      // starts 4 rows down.
      MergeWhite(*surface, *drawn, x, baseline - TTF_FontAscent(run.font));
      SDL_FreeSurface(drawn);
    }
    x += runWidth;
  }
  return surface;
}

SDL_Surface* WhiteSurface(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (surface) SDL_FillRect(surface, nullptr, 0x00FFFFFF);
  return surface;
}

void MergeWhite(SDL_Surface& to, const SDL_Surface& from, int x, int y) {
  // Clips to both surfaces. With y = -4, a 40 row source and a 36 row target, source rows 4 to 39
  // land on rows 0 to 35.
  const int top = std::max(0, -y), bottom = std::min(from.h, to.h - y);
  const int left = std::max(0, -x), right = std::min(from.w, to.w - x);
  for (int row = top; row < bottom; ++row) {
    const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.pixels) + row * from.pitch);
    auto* target = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to.pixels) + (row + y) * to.pitch);
    for (int column = left; column < right; ++column) {
      // Taking the larger alpha keeps a glyph that overhangs its neighbour's box from being erased
      // by that box's transparent pixels.
      const Uint32 alpha = std::max(source[column] >> 24, target[column + x] >> 24);
      target[column + x] = (alpha << 24) | 0x00FFFFFF;
    }
  }
}

}  // namespace engine
