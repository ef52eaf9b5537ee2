#include "engine/render/text_textures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/text_estimate.h"

namespace engine {

namespace {

constexpr float kMaxFontPixels = 512;
constexpr float kMaxWrapPixels = 16384;

int WrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Left: break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

int PixelSize(float fontSize, float scale) {
  return static_cast<int>(std::lround(std::clamp(fontSize * scale, 1.f, kMaxFontPixels)));
}

// The wrapping width in pixels of a box `width` wide (0: no wrapping); none when it is not a number.
std::optional<int> WrapPixels(bool wrap, float width, float scale) {
  if (!wrap) return 0;
  const float pixels = width * scale;
  if (!std::isfinite(pixels)) return std::nullopt;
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

TextTextures::TextTextures(const FrameRenderBackend::Options& options, Make make,
                           std::function<void(TextureId)> release)
    : make_(std::move(make)), cache_(options.cachedTexts, std::move(release)) {
  if (ttf_.ready) OpenFont(options.font);
}

void TextTextures::OpenFont(const std::string& familyOrPath) {
  std::optional<FontFile> file = FindFont(familyOrPath);
  if (!file) return;
  fontPixels_ = 32;
  font_.reset(TTF_OpenFontIndex(file->path.c_str(), fontPixels_, file->index));
  if (!font_) {
    Debug::LogError("font " + file->path + " could not be opened (" + TTF_GetError() +
                    "); texts will not be drawn");
  }
}

void TextTextures::UseFontPixels(int pixels) {
  if (fontPixels_ == pixels) return;
  TTF_SetFontSize(font_.get(), pixels);
  fontPixels_ = pixels;
}

const TextCache::Entry& TextTextures::Rendered(std::string_view text, float fontSize, float scale, int wrapWidth,
                                               TextAlign align) {
  bool multiline = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
  TextKey key{text, PixelSize(fontSize, scale), wrapWidth, multiline ? static_cast<int>(align) : 0};
  if (const TextCache::Entry* cached = cache_.Find(key)) return *cached;

  UseFontPixels(key.pixelSize);
  TTF_SetFontWrappedAlign(font_.get(), WrappedAlign(static_cast<TextAlign>(key.align)));
  std::string terminated(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font_.get(), terminated.c_str(), {255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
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
  return cache_.Insert(key, entry);
}

std::optional<TextTextures::Placed> TextTextures::Place(const TextDraw& draw, float scale) {
  if (!font_ || draw.text.empty() || !std::isfinite(draw.fontSize) || draw.fontSize <= 0) return std::nullopt;
  const std::optional<int> wrapWidth = WrapPixels(draw.wrap, draw.size.x, scale);
  if (!wrapWidth) return std::nullopt;
  const TextCache::Entry& rendering = Rendered(draw.text, draw.fontSize, scale, *wrapWidth, draw.align);
  // A colour whose alpha rounds to 0 shows nothing.
  if (!rendering.texture || !(draw.color.a * 255 >= 0.5f)) return std::nullopt;
  Placed placed;
  placed.rendering = &rendering;
  placed.size = {rendering.width / scale, rendering.height / scale};
  placed.origin = {Align(static_cast<int>(draw.align), draw.size.x, placed.size.x),
                   Align(static_cast<int>(draw.valign), draw.size.y, placed.size.y)};
  return placed;
}

Vec2 TextTextures::Measure(std::string_view text, float fontSize, float scale, float wrapWidth) {
  if (!font_) return EstimateTextSize(text, fontSize);
  const std::optional<int> wrapPixels = WrapPixels(wrapWidth > 0, wrapWidth, scale);
  if (!std::isfinite(fontSize) || fontSize <= 0 || !wrapPixels) return {};
  if (text.empty()) {
    UseFontPixels(PixelSize(fontSize, scale));
    return {0, TTF_FontHeight(font_.get()) / scale};
  }
  const TextCache::Entry& rendering = Rendered(text, fontSize, scale, *wrapPixels, TextAlign::Left);
  return Vec2{static_cast<float>(rendering.width), static_cast<float>(rendering.height)} * (1 / scale);
}

}  // namespace engine
