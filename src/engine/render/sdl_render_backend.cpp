/*
 * Draws frames of canvas-unit shapes, pictures and text through an SDL2 renderer, into a window
 * or, when surface_ is set, into an offscreen surface. BeginFrame fits the letterbox to the
 * target, chooses where to draw and clears it; the drawing methods then map canvas units to target
 * pixels through that letterbox, and EndFrame presents. A window's frame normally goes through the
 * texture frame_, which ReadFrame can read back afterwards. Pictures, layers and text renderings
 * share one id space in textures_, and the text cache makes and drops its entries there through
 * callbacks.
 */
#include "engine/render/sdl_render_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr float kMaxCoordinate = 32768;  // target pixels; SDL's software rasteriser overflows far beyond
// Keeps the vertex count of one call well within the int that SDL_RenderGeometry takes.
constexpr std::size_t kMaxVertices = std::size_t{1} << 24;
constexpr float kDegreesPerRadian = 57.2957795f;

// Maps 0..1 to 0..255, rounded: 0.5 gives 127.5 + 0.5 = 128. Written as !(v > 0) so that NaN gives
// 0 and never reaches the cast.
Uint8 ToByte(float v) { return !(v > 0) ? 0 : v >= 1 ? 255 : static_cast<Uint8>(v * 255 + 0.5f); }

// Guards the float to int conversions and SDL's own arithmetic: NaN, infinities and far-off points
// are refused before they get there.
bool IsDrawable(SDL_FPoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxCoordinate &&
         std::fabs(p.y) < kMaxCoordinate;
}

SDL_Rect TargetRect(const Letterbox& box) {
  return {0, 0, static_cast<int>(box.target.x), static_cast<int>(box.target.y)};
}

}  // namespace

// Each null return happens before a backend owns anything, so a renderer that turns out to be
// unwanted has to be destroyed by hand here. The null surface given to the constructor is what
// marks the backend as a window's in the other methods.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, const Options& options) {
  // Asked for SDL's software renderer: ours is faster, and made without SDL's first
  // giving the window a GPU-backed surface of its own.
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && SDL_strcasecmp(driver, "software") == 0) {
    return nullptr;
  }
  Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                       (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated);
  if (!renderer) {
    Debug::Log(std::string("no accelerated renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // A render-driver hint can still hand out SDL's software renderer: ours is faster.
  if (info.flags & SDL_RENDERER_SOFTWARE) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(renderer, nullptr, options));
  backend->fence_ = GpuFence::For(renderer);
  Debug::Log(std::string("renderer: ") + info.name +
             ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync") +
             (backend->fence_ ? ", input read while the GPU draws" : ""));
  return backend;
}

// The surface stays in its own smart pointer until the renderer exists, so a failure frees it. The
// software renderer draws straight into that surface, so the backend takes both over and, by
// member order, destroys the renderer first.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int width, int height, const Options& options) {
  if (!IsValidTargetSize(width, height)) return nullptr;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
  if (!renderer) {
    Debug::LogError(std::string("no offscreen renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface.release(), options));
}

// The text cache gets two callbacks into this object, one to register a texture and one to drop it
// by id. The closing FitTarget gives the letterbox a scale, so text can be measured before the
// first frame.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, const Options& options)
    : surface_(surface),
      renderer_(renderer),
      texts_(std::make_unique<TextTextures>(
          options, [this](SDL_Surface& white) { return TextTexture(white); },
          [this](TextureId id) { DestroyTexture(id); })) {
  if (!surface_ && !SDL_RenderTargetSupported(renderer)) {
    Debug::LogWarning("this renderer cannot keep frames: window screenshots are unavailable");
    keepFrames_ = false;
  }
  FitTarget();
}

SdlRenderBackend::~SdlRenderBackend() {
  // Must come before the loop: dropping the cache may call DestroyTexture, which looks ids up in
  // textures_ and would otherwise find textures already destroyed. The textures in turn go before
  // the renderer, a member destroyed after this body.
  texts_.reset();
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  if (frame_) SDL_DestroyTexture(frame_);
}

// If SDL cannot tell the output size, the 1 × 1 start values stand, so the letterbox is never
// fitted to a zero size.
void SdlRenderBackend::FitTarget() {
  int width = 1, height = 1;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  letterbox_ = Letterbox::Fit(width, height);
}

// Wraps the calls that create textures so that GetStats can report how many were made; a null
// passes through uncounted.
SDL_Texture* SdlRenderBackend::MadeTexture(SDL_Texture* texture) {
  if (texture) ++texturesMade_;
  return texture;
}

// Reuses the kept frame while its size matches the letterbox's target and replaces it after a
// resize. On failure keepFrames_ goes off for good, so later frames are drawn straight to the
// window and ReadFrame has nothing to read.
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
  // Without blending, copying a frame or a layer replaces the pixels beneath it, whatever its
  // alpha. The caller owns the texture.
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
  // Moves alpha from the low byte to the high one: 0x11223380 becomes 0x80112233.
  std::transform(rgba.begin(), rgba.end(), argb.begin(), [](std::uint32_t p) { return (p >> 8) | (p << 24); });
  SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // A single pixel with alpha below 255 keeps the picture out of opaque_; DrawUpright turns
  // blending off only for those listed there.
  if (std::all_of(rgba.begin(), rgba.end(), [](std::uint32_t p) { return (p & 0xff) == 0xff; })) {
    opaque_.insert(texture);
  }
  textures_[nextId_] = texture;
  // Ids count up from 1, which leaves 0 free to mean failure or no texture.
  return nextId_++;
}

// Unknown ids are ignored. The pointer leaves opaque_ before the texture is destroyed, because a
// later texture could get the same address and be taken for opaque.
void SdlRenderBackend::DestroyTexture(TextureId id) {
  auto found = textures_.find(id);
  if (found == textures_.end()) return;
  opaque_.erase(found->second);
  layerFits_.erase(id);
  SDL_DestroyTexture(found->second);
  textures_.erase(found);
}

void SdlRenderBackend::BeginFrame(Color clear) {
  // The letterbox comes first because PrepareFrameTexture sizes the frame from it, and the target
  // is set before ClearTo so that the clear lands in it.
  FitTarget();
  if (!surface_ && keepFrames_ && PrepareFrameTexture()) SDL_SetRenderTarget(renderer_.get(), frame_);
  ClearTo(clear);
  inFrame_ = true;
}

// Leaves the renderer with no clip and with blending on, the state in which DrawUpright's plain
// fills mix their alpha with what is beneath.
void SdlRenderBackend::ClearTo(Color clear) {
  SDL_Renderer* renderer = renderer_.get();
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // A window cannot show through, so the target is always opaque.
  SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The new layer has no entry in layerFits_ yet, so DrawLayer answers false until BeginLayer has
// been called for it.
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

// A layer made for another target size is replaced under the same id, so callers keep their
// handle. The old texture is destroyed only once the new one exists. The letterbox is recorded so
// that DrawLayer can tell when the painting no longer fits.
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
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

// False asks the caller to paint the layer again; true means the copy was made or nothing of the
// box falls on the target. The letterbox must match exactly, since an offset or scale change moves
// the drawing even at the same size.
bool SdlRenderBackend::DrawLayer(TextureId layer, Vec2 min, Vec2 max) {
  auto found = textures_.find(layer);
  auto fit = layerFits_.find(layer);
  if (found == textures_.end() || fit == layerFits_.end()) return false;
  const Letterbox& painted = fit->second;
  if (painted.target != letterbox_.target || painted.scale != letterbox_.scale || painted.offset != letterbox_.offset) {
    return false;
  }
  const Vec2 from = letterbox_.ToTarget(min), to = letterbox_.ToTarget(max);
  const SDL_Rect target = TargetRect(letterbox_);
  // Checked before WholePixels turns the corners into whole numbers.
  if (!IsDrawable({from.x, from.y}) || !IsDrawable({to.x, to.y})) return true;
  const auto [x0, y0, x1, y1] = letterbox_.WholePixels(min, max);
  const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
  SDL_Rect part;
  if (!SDL_IntersectRect(&box, &target, &part)) return true;
  // Source and destination are the same rectangle: the layer has the target's pixel grid, so
  // texels go across one to one without scaling.
  SDL_RenderCopy(renderer_.get(), found->second, &part, &part);
  return true;
}

// Triangles gather in vertices_ and go to SDL in one call, while upright quads are tried as
// rectangle copies. A quad that DrawUpright refuses comes back as triangles. An unknown texture id
// draws nothing, rather than falling back to plain colour.
void SdlRenderBackend::DrawTriangles(TextureId texture, std::span<const Vertex> vertices) {
  SDL_Texture* sdlTexture = nullptr;
  if (texture != 0) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    sdlTexture = found->second;
  }
  vertices_.clear();
  // An upright quad goes the rasteriser's fast way; what came before it is drawn first, to keep the order.
  ForEachShape(
      vertices.first(std::min(vertices.size(), kMaxVertices)),
      [&](const UprightQuad& quad) { return DrawUpright(sdlTexture, quad); },
      [&](std::span<const Vertex, 3> corners) {
        SDL_Vertex triangle[3];
        bool drawable = true;
        for (int k = 0; k < 3; ++k) {
          const Vertex& v = corners[k];
          Vec2 p = letterbox_.ToTarget(v.position);
          triangle[k] = {{p.x, p.y},
                         {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                         {v.uv.x, v.uv.y}};
          drawable = drawable && IsDrawable(triangle[k].position) && IsDrawable(triangle[k].tex_coord);
        }
        // One undrawable corner drops the whole triangle; adding only some of its corners would
        // shift the grouping by threes for those that follow.
        if (drawable) vertices_.insert(vertices_.end(), triangle, triangle + 3);
      });
  FlushGeometry(sdlTexture);
}

// The texture must be the one the waiting triangles were gathered for, which holds because a
// DrawTriangles call uses a single texture. Clearing keeps the vector's storage for the next
// batch.
void SdlRenderBackend::FlushGeometry(SDL_Texture* texture) {
  if (vertices_.empty()) return;
  SDL_RenderGeometry(renderer_.get(), texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  vertices_.clear();
}

// Each false is returned before anything is flushed or drawn, so the caller can still add the quad
// to the batch in its proper place.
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
  // The tint and blend mode belong to the texture, not to the call, so they are put back before
  // its next use.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  if (copiesOver) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return true;
}

// Registers a text's rendering like a picture, but without an opaque_ entry. The surface is only
// read here; the text's colour is applied as a tint in DrawPlaced.
TextureId SdlRenderBackend::TextTexture(SDL_Surface& white) {
  SDL_Texture* texture = MadeTexture(SDL_CreateTextureFromSurface(renderer_.get(), &white));
  if (!texture) return 0;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  textures_[nextId_] = texture;
  return nextId_++;
}

void SdlRenderBackend::DrawText(const TextDraw& draw) {
  const std::optional<TextTextures::Placed> placed = texts_->Place(draw, letterbox_.scale);
  if (!placed) return;
  const Vec2 from = letterbox_.ToTarget(draw.clipMin), to = letterbox_.ToTarget(draw.clipMax);
  if (!IsDrawable({from.x, from.y}) || !IsDrawable({to.x, to.y})) return;
  const SDL_Rect target = TargetRect(letterbox_);
  SDL_Rect mask{static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)), 0, 0};
  // The size comes from the rounded edges, not from a rounded width, so neighbouring clips meet
  // without a gap: edges 10.4 and 20.6 become 10 and 21, a width of 11.
  mask.w = static_cast<int>(std::lround(to.x)) - mask.x;
  mask.h = static_cast<int>(std::lround(to.y)) - mask.y;
  SDL_Rect cut;
  // An empty or inverted clip, or one wholly off the target, ends here with the renderer's clip
  // untouched.
  if (!SDL_IntersectRect(&mask, &target, &cut)) return;
  SDL_RenderSetClipRect(renderer_.get(), &cut);
  DrawPlaced(draw, *placed);
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void SdlRenderBackend::DrawPlaced(const TextDraw& draw, const TextTextures::Placed& placed) {
  SDL_Texture* texture = textures_.at(placed.rendering->texture);
  const Vec2 size = placed.size, origin = placed.origin;

  // The text's target-pixel frame: a turned, scaled and perhaps mirrored
  // rectangle, which is what SDL_RenderCopyEx draws.
  const float scale = letterbox_.scale;
  // The text's own transform applies first, then the letterbox's scale and offset, taking
  // box-local units straight to target pixels.
  Affine toTarget = Affine{scale, 0, 0, scale, letterbox_.offset.x, letterbox_.offset.y} * draw.transform;
  float across = std::hypot(toTarget.a, toTarget.b);
  // A width collapsed to zero, or a NaN, would make the divisions below meaningless.
  if (!(across > 0) || !std::isfinite(across)) return;
  float cosine = toTarget.a / across, sine = toTarget.b / across;
  // The length of the box's y axis measured at right angles to its x axis. A quarter turn at scale
  // 2 has a = 0, b = 2, c = -2, d = 0, so cosine is 0, sine is 1 and down is 0 × 0 - 1 × (-2) = 2.
  float down = cosine * toTarget.d - sine * toTarget.c;  // negative when mirrored
  bool mirrored = down < 0;
  // A mirrored box runs upwards from its origin, so its bottom edge supplies the corner SDL draws
  // from. With down = -1 and a height of 10 from y = 0, the corner lies at -10 and the rectangle
  // ends at 0.
  Vec2 corner = toTarget.Apply({origin.x, mirrored ? origin.y + size.y : origin.y});
  SDL_FRect dst{corner.x, corner.y, size.x * across, size.y * std::fabs(down)};
  if (!IsDrawable({dst.x, dst.y}) || !IsDrawable({dst.w, dst.h})) return;

  const int width = placed.rendering->width, height = placed.rendering->height;
  SDL_SetTextureColorMod(texture, ToByte(draw.color.r), ToByte(draw.color.g), ToByte(draw.color.b));
  SDL_SetTextureAlphaMod(texture, ToByte(draw.color.a));
  // The cosine test keeps out a half turn, whose sine is also near zero.
  if (std::fabs(sine) < 1e-6f && cosine > 0 && !mirrored) {
    if (std::lround(dst.w) == width && std::lround(dst.h) == height) {
      // Unscaled: land on whole pixels so glyphs stay sharp.
      dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(width), static_cast<float>(height)};
    }
    SDL_RenderCopyF(renderer_.get(), texture, nullptr, &dst);
    return;
  }
  // The corner is already in its final place, so the turn is made about it; a null pivot would
  // make SDL turn about the rectangle's centre. Both SDL's angle and this one grow clockwise with
  // y down.
  SDL_FPoint pivot{0, 0};
  SDL_RenderCopyExF(renderer_.get(), texture, nullptr, &dst, std::atan2(sine, cosine) * kDegreesPerRadian, &pivot,
                    mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// Measures at the same scale that DrawText passes to Place, so FitTarget has to run before
// measuring if the window was resized.
Vec2 SdlRenderBackend::MeasureText(std::string_view text, float fontSize) {
  return texts_->Measure(text, fontSize, letterbox_.scale);
}

Vec2 SdlRenderBackend::MeasureWrappedText(std::string_view text, float fontSize, float width) {
  return texts_->Measure(text, fontSize, letterbox_.scale, width);
}

// Does nothing without a BeginFrame. A window's frame is copied from frame_ to the back buffer
// before presenting, and frame_ keeps its pixels for ReadFrame. With a fence, the queued drawing
// is flushed first so that the GPU has work under way to wait on.
void SdlRenderBackend::EndFrame() {
  if (!inFrame_) return;
  SDL_Renderer* renderer = renderer_.get();
  SDL_RenderSetClipRect(renderer, nullptr);
  if (!surface_ && frame_ && SDL_GetRenderTarget(renderer) == frame_) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, frame_, nullptr, nullptr);
  }
  // The frame is drawn while the thread does its other work; the present then only shows it.
  if (fence_ && whileFinishing_ && SDL_RenderFlush(renderer) == 0) fence_->WaitWhile(whileFinishing_, kFinishingPoll);
  SDL_RenderPresent(renderer);
  inFrame_ = false;
  frameDone_ = true;
}

// Works only between frames, once one has finished, and gives nothing when a window has no kept
// frame.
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
    // SDL reads pixels from the current target, so the kept frame is made the target for the read
    // and released afterwards, even when the read fails.
    SDL_SetRenderTarget(renderer, frame_);
  }
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
  // RGBA8888 is a packed format, so each 32-bit value reads 0xRRGGBBAA; the last argument is the
  // row length in bytes.
  int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.rgba.data(),
                                    pixels.width * 4);
  if (!surface_) SDL_SetRenderTarget(renderer, nullptr);
  if (result != 0) {
    Debug::LogError(std::string("frame not read: ") + SDL_GetError());
    return std::nullopt;
  }
  return pixels;
}

}  // namespace engine
