/*
 * Each text is rendered in white once per pixel size, wrap width and alignment, and then found
 * again in the cache. Place and Measure both go through Rendered, so measuring a text can leave
 * the very rendering that drawing it needs. Pixels are used inside, and results are divided by the
 * scale to return to canvas units. Without a font, Place gives nothing and Measure falls back on
 * an estimate.
 */
#include "engine/render/text_textures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/render/text_estimate.h"
#include "engine/render/text_lines.h"

namespace engine {

namespace {

constexpr float kMaxFontPixels = 512;
constexpr float kMaxWrapPixels = 16384;

// Size 20 at scale 1.5 gives 30 pixels; the result stays within 1 to 512.
int PixelSize(float fontSize, float scale) {
  return static_cast<int>(std::lround(std::clamp(fontSize * scale, 1.f, kMaxFontPixels)));
}

// The wrapping width in pixels of a box `width` wide (0: no wrapping); none when it is not a number.
std::optional<int> WrapPixels(bool wrap, float width, float scale) {
  if (!wrap) return 0;
  const float pixels = width * scale;
  if (!std::isfinite(pixels)) return std::nullopt;
  // The lower bound of 1 matters: a very narrow box would otherwise round to 0, which means no
  // wrapping.
  return static_cast<int>(std::lround(std::clamp(pixels, 1.f, kMaxWrapPixels)));
}

// Where a length of `content` sits in `box` for an alignment of 0 (start), 1 (middle) or 2 (end).
float Align(int alignment, float box, float content) { return alignment * (box - content) / 2; }

}  // namespace

TextTextures::TtfUse::TtfUse() : ready(TTF_Init() == 0) {
  if (!ready) Debug::LogError(std::string("SDL_ttf did not start: ") + TTF_GetError());
}

TextTextures::TtfUse::~TtfUse() {
  if (ready) TTF_Quit();
}

// `ttf_` is declared before the fonts, so SDL_ttf starts before they open and quits after they are
// closed.
TextTextures::TextTextures(const FrameRenderBackend::Options& options, Make make,
                           std::function<void(TextureId)> release)
    : fontSetting_(options.font), make_(std::move(make)), cache_(options.cachedTexts, std::move(release)) {
  if (ttf_.ready) OpenFonts(language_);
}

void TextTextures::OpenFonts(std::string_view language) {
  language_ = language;
  fonts_ = std::make_unique<FontChain>(FindFontChain(fontSetting_, language_));
}

void TextTextures::UseLanguage(std::string_view language) {
  if (!ttf_.ready) return;
  if (FallbackFamilies(language) == FallbackFamilies(language_)) {
    language_ = language;  // the same fonts in the same order
    return;
  }
  // The old renderings may show glyphs from fonts that now come in another order.
  cache_.Clear();
  OpenFonts(language);
}

std::u32string TextTextures::MissingGlyphs(std::string_view text) const {
  if (HasFont()) return fonts_->Missing(text);
  std::u32string all;
  for (std::size_t i = 0; i < text.size();) all.push_back(NextCodePoint(text, i));
  return all;
}

SDL_Surface* TextTextures::RenderLines(std::string_view text, int wrapWidth, TextAlign align) const {
  const std::vector<std::string_view> lines =
      BreakLines(text, wrapWidth, [this](std::string_view line) { return fonts_->Width(line); });
  std::vector<SDL_Surface*> drawn;
  int width = 0;
  for (std::string_view line : lines) {
    // A line that gives no surface keeps its place as null, so the lines below it stay at their
    // own height.
    drawn.push_back(fonts_->RenderLine(line));
    if (drawn.back()) width = std::max(width, drawn.back()->w);
  }
  // With a line height of 20 and a skip of 24, three lines take 20 + 2 × 24 = 68 pixels.
  // BreakLines returns at least one line, so the subtraction can't wrap round.
  const int height = fonts_->LineHeight() + fonts_->LineSkip() * static_cast<int>(lines.size() - 1);
  SDL_Surface* surface = WhiteSurface(width, height);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (!drawn[i]) continue;
    if (surface) {
      const float x = Align(static_cast<int>(align), static_cast<float>(width), static_cast<float>(drawn[i]->w));
      MergeWhite(*surface, *drawn[i], static_cast<int>(x), fonts_->LineSkip() * static_cast<int>(i));
    }
    SDL_FreeSurface(drawn[i]);
  }
  return surface;
}

const TextCache::Entry& TextTextures::Rendered(std::string_view text, float fontSize, float scale, int wrapWidth,
                                               TextAlign align) {
  bool multiline = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
  // Alignment makes no difference to a single line, so it is keyed as 0 and all alignments share
  // one rendering.
  TextKey key{text, PixelSize(fontSize, scale), wrapWidth, multiline ? static_cast<int>(align) : 0};
  if (const TextCache::Entry* cached = cache_.Find(key)) return *cached;

  // The chain holds one current size, which must be set before lines are measured or rendered.
  fonts_->UsePixels(key.pixelSize);
  SDL_Surface* surface = RenderLines(text, wrapWidth, static_cast<TextAlign>(key.align));
  TextCache::Entry entry;
  if (surface) {
    entry.texture = make_(*surface);
    if (entry.texture) {
      entry.width = surface->w;
      entry.height = surface->h;
    }
    SDL_FreeSurface(surface);
  }
  if (!entry.texture) {
    Debug::LogWarning("a text of " + std::to_string(text.size()) + " bytes at " + std::to_string(key.pixelSize) +
                      " px is not drawn: " + SDL_GetError());
  }
  // A failure is stored too, as texture 0, so it isn't tried and logged again on each draw while
  // it stays cached.
  return cache_.Insert(key, entry);
}

std::optional<TextTextures::Placed> TextTextures::Place(const TextDraw& draw, float scale) {
  if (!HasFont() || draw.text.empty() || !std::isfinite(draw.fontSize) || draw.fontSize <= 0) return std::nullopt;
  const std::optional<int> wrapWidth = WrapPixels(draw.wrap, draw.size.x, scale);
  if (!wrapWidth) return std::nullopt;
  const TextCache::Entry& rendering = Rendered(draw.text, draw.fontSize, scale, *wrapWidth, draw.align);
  // A colour whose alpha rounds to 0 shows nothing.
  if (!rendering.texture || !(draw.color.a * 255 >= 0.5f)) return std::nullopt;
  Placed placed;
  placed.rendering = &rendering;
  placed.size = {rendering.width / scale, rendering.height / scale};
  // In a box 100 wide, a text 40 wide starts at 0, 30 or 60. One wider than its box gets a
  // negative origin when centred or end-aligned.
  placed.origin = {Align(static_cast<int>(draw.align), draw.size.x, placed.size.x),
                   Align(static_cast<int>(draw.valign), draw.size.y, placed.size.y)};
  return placed;
}

Vec2 TextTextures::Measure(std::string_view text, float fontSize, float scale, float wrapWidth) {
  if (!HasFont()) return EstimateTextSize(text, fontSize);
  const std::optional<int> wrapPixels = WrapPixels(wrapWidth > 0, wrapWidth, scale);
  if (!std::isfinite(fontSize) || fontSize <= 0 || !wrapPixels) return {};
  if (text.empty()) {
    // The line height depends on the chain's current size, which may be left over from another
    // text.
    fonts_->UsePixels(PixelSize(fontSize, scale));
    return {0, fonts_->LineHeight() / scale};
  }
  // Alignment doesn't change the size, so Left serves for all. A text that failed to render
  // measures 0 by 0.
  const TextCache::Entry& rendering = Rendered(text, fontSize, scale, *wrapPixels, TextAlign::Left);
  return Vec2{static_cast<float>(rendering.width), static_cast<float>(rendering.height)} * (1 / scale);
}

}  // namespace engine
