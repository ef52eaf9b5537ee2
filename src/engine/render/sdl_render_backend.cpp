#include "engine/render/sdl_render_backend.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/text_estimate.h"

namespace engine {

namespace {

constexpr int kMaxTargetSide = 16384;
constexpr float kMaxFontPixels = 512;
constexpr float kMaxCoordinate = 32768;  // target pixels; SDL's software rasteriser overflows far beyond
constexpr std::size_t kMaxVertices = std::size_t{1} << 24;
constexpr float kDegreesPerRadian = 57.2957795f;

Uint8 ToByte(float v) { return !(v > 0) ? 0 : v >= 1 ? 255 : static_cast<Uint8>(v * 255 + 0.5f); }

bool IsDrawable(SDL_FPoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxCoordinate &&
         std::fabs(p.y) < kMaxCoordinate;
}

SDL_Rect CanvasRect(const Letterbox& box) {
  return {static_cast<int>(box.offset.x), static_cast<int>(box.offset.y),
          static_cast<int>(std::lround(box.canvasSize.x)), static_cast<int>(std::lround(box.canvasSize.y))};
}

int WrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Left: break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

// Where a length of `content` sits in `box` for an alignment of 0 (start), 1 (middle) or 2 (end).
float Place(int alignment, float box, float content) { return alignment * (box - content) / 2; }

}  // namespace

SdlRenderBackend::TtfUse::TtfUse() : ready(TTF_Init() == 0) {
  if (!ready) Debug::LogError(std::string("SDL_ttf did not start: ") + TTF_GetError());
}

SdlRenderBackend::TtfUse::~TtfUse() {
  if (ready) TTF_Quit();
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, const Options& options) {
  Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                       (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Debug::LogError(std::string("no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Debug::Log(std::string("renderer: ") + info.name +
             ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync"));
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, options));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int width, int height, const Options& options) {
  if (width < 1 || height < 1 || width > kMaxTargetSide || height > kMaxTargetSide) {
    Debug::LogError("offscreen target " + std::to_string(width) + "x" + std::to_string(height) +
                    " is outside 1.." + std::to_string(kMaxTargetSide));
    return nullptr;
  }
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
  if (!renderer) {
    Debug::LogError(std::string("no offscreen renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface.release(), options));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, const Options& options)
    : surface_(surface), renderer_(renderer), texts_(options.cachedTexts) {
  if (ttf_.ready) OpenFont(options.font);
  if (!surface_ && !SDL_RenderTargetSupported(renderer)) {
    Debug::LogWarning("this renderer cannot keep frames: window screenshots are unavailable");
    keepFrames_ = false;
  }
  UpdateLetterbox();
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  if (frame_) SDL_DestroyTexture(frame_);
}

void SdlRenderBackend::OpenFont(const std::string& familyOrPath) {
  std::optional<FontFile> file = FindFont(familyOrPath);
  if (!file) return;
  fontPixels_ = 32;
  font_.reset(TTF_OpenFontIndex(file->path.c_str(), fontPixels_, file->index));
  if (!font_) {
    Debug::LogError("font " + file->path + " could not be opened (" + TTF_GetError() +
                    "); texts will not be drawn");
  }
}

void SdlRenderBackend::UpdateLetterbox() {
  int width = 1, height = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  letterbox_ = Letterbox::Fit(width, height);
}

SDL_Texture* SdlRenderBackend::MadeTexture(SDL_Texture* texture) {
  if (texture) ++texturesMade_;
  return texture;
}

bool SdlRenderBackend::PrepareFrameTexture() {
  int width = static_cast<int>(letterbox_.target.x), height = static_cast<int>(letterbox_.target.y);
  int frameWidth = 0, frameHeight = 0;
  if (frame_ && SDL_QueryTexture(frame_, nullptr, nullptr, &frameWidth, &frameHeight) == 0 &&
      frameWidth == width && frameHeight == height) {
    return true;
  }
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = MakeTarget();
  if (!frame_) {
    Debug::LogError(std::string("no frame texture, window screenshots are unavailable: ") + SDL_GetError());
    keepFrames_ = false;
    return false;
  }
  return true;
}

SDL_Texture* SdlRenderBackend::MakeTarget() {
  SDL_Texture* texture = MadeTexture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                       static_cast<int>(letterbox_.target.x),
                                                       static_cast<int>(letterbox_.target.y)));
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

TextureId SdlRenderBackend::CreateTexture(int width, int height, std::span<const std::uint32_t> rgba) {
  if (!IsValidTextureData(width, height, rgba.size())) return 0;
  SDL_Texture* texture = MadeTexture(
      SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture) {
    Debug::LogError(std::string("texture not made: ") + SDL_GetError());
    return 0;
  }
  // ARGB is what every SDL renderer holds natively, software included.
  std::vector<std::uint32_t> argb(rgba.size());
  std::transform(rgba.begin(), rgba.end(), argb.begin(), [](std::uint32_t p) { return (p >> 8) | (p << 24); });
  SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (std::all_of(rgba.begin(), rgba.end(), [](std::uint32_t p) { return (p & 0xff) == 0xff; })) {
    opaque_.insert(texture);
  }
  textures_[nextId_] = texture;
  return nextId_++;
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
  auto found = textures_.find(id);
  if (found == textures_.end()) return;
  opaque_.erase(found->second);
  layerFits_.erase(id);
  SDL_DestroyTexture(found->second);
  textures_.erase(found);
}

void SdlRenderBackend::BeginFrame(Color clear) {
  UpdateLetterbox();
  if (!surface_ && keepFrames_ && PrepareFrameTexture()) SDL_SetRenderTarget(renderer_.get(), frame_);
  ClearTo(clear);
  inFrame_ = true;
}

void SdlRenderBackend::ClearTo(Color clear) {
  SDL_Renderer* renderer = renderer_.get();
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect canvas = CanvasRect(letterbox_);
  // A window cannot show through, so the canvas is always opaque.
  SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_RenderFillRect(renderer, &canvas);
  SDL_RenderSetClipRect(renderer, &canvas);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

TextureId SdlRenderBackend::CreateLayer() {
  if (!SDL_RenderTargetSupported(renderer_.get())) return 0;
  SDL_Texture* texture = MakeTarget();
  if (!texture) {
    Debug::LogError(std::string("layer not made: ") + SDL_GetError());
    return 0;
  }
  textures_[nextId_] = texture;
  return nextId_++;
}

void SdlRenderBackend::BeginLayer(TextureId layer) {
  auto found = textures_.find(layer);
  if (found == textures_.end()) return;
  int width = 0, height = 0;
  SDL_QueryTexture(found->second, nullptr, nullptr, &width, &height);
  if (width != static_cast<int>(letterbox_.target.x) || height != static_cast<int>(letterbox_.target.y)) {
    SDL_Texture* resized = MakeTarget();
    if (!resized) return;
    SDL_DestroyTexture(found->second);
    found->second = resized;
  }
  SDL_SetRenderTarget(renderer_.get(), found->second);
  ClearTo(Color::Black());
  layerFits_[layer] = letterbox_;
}

void SdlRenderBackend::EndLayer() {
  SDL_SetRenderTarget(renderer_.get(), FrameTarget());
  SDL_Rect canvas = CanvasRect(letterbox_);
  SDL_RenderSetClipRect(renderer_.get(), &canvas);
}

bool SdlRenderBackend::DrawLayer(TextureId layer, Vec2 min, Vec2 max) {
  auto found = textures_.find(layer);
  auto fit = layerFits_.find(layer);
  if (found == textures_.end() || fit == layerFits_.end()) return false;
  const Letterbox& painted = fit->second;
  if (painted.target != letterbox_.target || painted.scale != letterbox_.scale || painted.offset != letterbox_.offset) {
    return false;
  }
  const Vec2 from = letterbox_.ToTarget(min), to = letterbox_.ToTarget(max);
  const SDL_Rect canvas = CanvasRect(letterbox_);
  SDL_Rect box{static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)), 0, 0};
  box.w = static_cast<int>(std::lround(to.x)) - box.x;
  box.h = static_cast<int>(std::lround(to.y)) - box.y;
  SDL_Rect part;
  if (!IsDrawable({from.x, from.y}) || !IsDrawable({to.x, to.y}) || !SDL_IntersectRect(&box, &canvas, &part)) return true;
  SDL_RenderCopy(renderer_.get(), found->second, &part, &part);
  return true;
}

void SdlRenderBackend::DrawTriangles(TextureId texture, std::span<const Vertex> vertices) {
  SDL_Texture* sdlTexture = nullptr;
  if (texture != 0) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    sdlTexture = found->second;
  }
  vertices_.clear();
  std::size_t count = std::min(vertices.size() - vertices.size() % 3, kMaxVertices);
  for (std::size_t i = 0; i < count;) {
    // An upright quad goes the rasteriser's fast way; what came before it is drawn first, to keep the order.
    if (i + 6 <= count) {
      if (std::optional<UprightQuad> quad = UprightQuad::Of(vertices.subspan(i, 6))) {
        if (DrawUpright(sdlTexture, *quad)) {
          i += 6;
          continue;
        }
      }
    }
    SDL_Vertex triangle[3];
    bool drawable = true;
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = vertices[i + k];
      Vec2 p = letterbox_.ToTarget(v.position);
      triangle[k] = {{p.x, p.y},
                     {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                     {v.uv.x, v.uv.y}};
      drawable = drawable && IsDrawable(triangle[k].position) && IsDrawable(triangle[k].tex_coord);
    }
    if (drawable) vertices_.insert(vertices_.end(), triangle, triangle + 3);
    i += 3;
  }
  FlushGeometry(sdlTexture);
}

void SdlRenderBackend::FlushGeometry(SDL_Texture* texture) {
  if (vertices_.empty()) return;
  SDL_RenderGeometry(renderer_.get(), texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  vertices_.clear();
}

bool SdlRenderBackend::DrawUpright(SDL_Texture* texture, const UprightQuad& quad) {
  const Vec2 min = letterbox_.ToTarget(quad.min), max = letterbox_.ToTarget(quad.max);
  if (!IsDrawable({min.x, min.y}) || !IsDrawable({max.x, max.y})) return false;
  SDL_FRect dst{min.x, min.y, max.x - min.x, max.y - min.y};
  const Uint8 r = ToByte(quad.color.r), g = ToByte(quad.color.g), b = ToByte(quad.color.b), a = ToByte(quad.color.a);
  if (!texture) {
    FlushGeometry(nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), r, g, b, a);
    SDL_RenderFillRectF(renderer_.get(), &dst);
    return true;
  }
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  // The copy takes whole texels only; a picture cut mid-texel stays triangles.
  const std::optional<SDL_Rect> src = quad.TexelRect(width, height);
  if (!src) return false;
  FlushGeometry(texture);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  // An opaque picture drawn opaque is a plain copy, with no blending per pixel.
  const bool copiesOver = a == 255 && opaque_.contains(texture);
  if (copiesOver) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip) {
    SDL_RenderCopyExF(renderer_.get(), texture, &*src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_RenderCopyF(renderer_.get(), texture, &*src, &dst);
  }
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  if (copiesOver) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return true;
}

int SdlRenderBackend::PixelSize(float fontSize) const {
  return static_cast<int>(std::lround(std::clamp(fontSize * letterbox_.scale, 1.f, kMaxFontPixels)));
}

void SdlRenderBackend::UseFontPixels(int pixels) {
  if (fontPixels_ == pixels) return;
  TTF_SetFontSize(font_.get(), pixels);
  fontPixels_ = pixels;
}

const TextCache::Entry* SdlRenderBackend::Rendered(std::string_view text, float fontSize, int wrapWidth,
                                                   TextAlign align) {
  bool multiline = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
  TextKey key{text, PixelSize(fontSize), wrapWidth, multiline ? static_cast<int>(align) : 0};
  if (const TextCache::Entry* cached = texts_.Find(key)) return cached;

  UseFontPixels(key.pixelSize);
  TTF_SetFontWrappedAlign(font_.get(), WrappedAlign(static_cast<TextAlign>(key.align)));
  std::string terminated(text);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font_.get(), terminated.c_str(), {255, 255, 255, 255},
                                     static_cast<Uint32>(wrapWidth));
  TextCache::Entry entry;
  if (surface) {
    entry.texture = MadeTexture(SDL_CreateTextureFromSurface(renderer_.get(), surface));
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
      entry.width = surface->w;
      entry.height = surface->h;
    }
    SDL_FreeSurface(surface);
  }
  if (!entry.texture) {
    Debug::LogWarning("a text of " + std::to_string(text.size()) + " bytes at " +
                      std::to_string(key.pixelSize) + " px is not drawn: " + SDL_GetError());
  }
  return &texts_.Insert(key, entry);
}

void SdlRenderBackend::DrawText(const TextDraw& draw) {
  if (!font_ || draw.text.empty() || !std::isfinite(draw.fontSize) || draw.fontSize <= 0) return;
  int wrapWidth = 0;
  if (draw.wrap) {
    float width = draw.size.x * letterbox_.scale;
    if (!std::isfinite(width)) return;
    wrapWidth = static_cast<int>(std::lround(std::clamp(width, 1.f, static_cast<float>(kMaxTargetSide))));
  }
  const TextCache::Entry* entry = Rendered(draw.text, draw.fontSize, wrapWidth, draw.align);
  Uint8 alpha = ToByte(draw.color.a);
  if (!entry->texture || alpha == 0) return;

  // The text's box-local extent, then its target-pixel frame: a turned, scaled
  // and perhaps mirrored rectangle, which is what SDL_RenderCopyEx draws.
  float scale = letterbox_.scale;
  Vec2 size{entry->width / scale, entry->height / scale};
  Vec2 origin{Place(static_cast<int>(draw.align), draw.size.x, size.x),
              Place(static_cast<int>(draw.valign), draw.size.y, size.y)};
  Affine toTarget = Affine{scale, 0, 0, scale, letterbox_.offset.x, letterbox_.offset.y} * draw.transform;
  float across = std::hypot(toTarget.a, toTarget.b);
  if (!(across > 0) || !std::isfinite(across)) return;
  float cosine = toTarget.a / across, sine = toTarget.b / across;
  float down = cosine * toTarget.d - sine * toTarget.c;  // negative when mirrored
  bool mirrored = down < 0;
  Vec2 corner = toTarget.Apply({origin.x, mirrored ? origin.y + size.y : origin.y});
  SDL_FRect dst{corner.x, corner.y, size.x * across, size.y * std::fabs(down)};
  if (!IsDrawable({dst.x, dst.y}) || !IsDrawable({dst.w, dst.h})) return;

  SDL_SetTextureColorMod(entry->texture, ToByte(draw.color.r), ToByte(draw.color.g), ToByte(draw.color.b));
  SDL_SetTextureAlphaMod(entry->texture, alpha);
  if (std::fabs(sine) < 1e-6f && cosine > 0 && !mirrored) {
    if (std::lround(dst.w) == entry->width && std::lround(dst.h) == entry->height) {
      // Unscaled: land on whole pixels so glyphs stay sharp.
      dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(entry->width),
             static_cast<float>(entry->height)};
    }
    SDL_RenderCopyF(renderer_.get(), entry->texture, nullptr, &dst);
    return;
  }
  SDL_FPoint pivot{0, 0};
  SDL_RenderCopyExF(renderer_.get(), entry->texture, nullptr, &dst, std::atan2(sine, cosine) * kDegreesPerRadian,
                    &pivot, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

Vec2 SdlRenderBackend::MeasureText(std::string_view text, float fontSize) {
  if (!font_) return EstimateTextSize(text, fontSize);
  if (!std::isfinite(fontSize) || fontSize <= 0) return {};
  if (text.empty()) {
    UseFontPixels(PixelSize(fontSize));
    return {0, TTF_FontHeight(font_.get()) / letterbox_.scale};
  }
  const TextCache::Entry* entry = Rendered(text, fontSize, 0, TextAlign::Left);
  return Vec2{static_cast<float>(entry->width), static_cast<float>(entry->height)} * (1 / letterbox_.scale);
}

void SdlRenderBackend::EndFrame() {
  if (!inFrame_) return;
  SDL_Renderer* renderer = renderer_.get();
  SDL_RenderSetClipRect(renderer, nullptr);
  if (!surface_ && frame_ && SDL_GetRenderTarget(renderer) == frame_) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer);
  inFrame_ = false;
  frameDone_ = true;
}

std::optional<SdlRenderBackend::Pixels> SdlRenderBackend::ReadFrame() {
  if (!frameDone_ || inFrame_ || (!surface_ && !frame_)) {
    Debug::LogError("no finished frame to read");
    return std::nullopt;
  }
  SDL_Renderer* renderer = renderer_.get();
  Pixels pixels;
  if (surface_) {
    pixels.width = surface_->w;
    pixels.height = surface_->h;
  } else {
    SDL_QueryTexture(frame_, nullptr, nullptr, &pixels.width, &pixels.height);
    SDL_SetRenderTarget(renderer, frame_);
  }
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
  int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.rgba.data(),
                                    pixels.width * 4);
  if (!surface_) SDL_SetRenderTarget(renderer, nullptr);
  if (result != 0) {
    Debug::LogError(std::string("frame not read: ") + SDL_GetError());
    return std::nullopt;
  }
  return pixels;
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
  std::optional<Pixels> pixels = ReadFrame();
  if (!pixels) {
    Debug::LogError("screenshot " + path + " not saved");
    return false;
  }
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      pixels->rgba.data(), pixels->width, pixels->height, 32, pixels->width * 4, SDL_PIXELFORMAT_RGBA8888));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    Debug::LogError("screenshot " + path + " not saved: " + IMG_GetError());
    return false;
  }
  Debug::Log("screenshot saved: " + path);
  return true;
}

}  // namespace engine
