/*
 * Drawing calls are recorded in a draw list, and the frame's pixels change only when that list is
 * drawn: when a frame begins or ends, before a read-back, or right after a layer is used as a
 * picture. Positions go through the letterbox into target pixels; upright quads become fills or
 * copies, everything else triangles. `target_` says where new entries go, the frame or a layer in
 * `textures_`. Recorded entries point at pixel buffers, so a texture destroyed meanwhile is set
 * aside until the list is drawn. The order is BeginFrame, drawing, EndFrame, and ReadFrame gives
 * pixels only once a frame has ended.
 */
#include "engine/render/software_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/pixel_blend.h"

namespace engine {

namespace {

constexpr float kMaxCoordinate = 32768;  // target pixels and uv; beyond, a draw is dropped as wild
constexpr std::uint32_t kOpaqueBlack = 0xff000000;

// Refuses NaN and infinity as well as far-off values, which keeps the later conversions to int in
// range. The comparison is strict, so 32768 itself is refused.
bool IsDrawable(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxCoordinate && std::fabs(p.y) < kMaxCoordinate;
}

// 0xAARRGGBB to 0xRRGGBBAA.
std::uint32_t ToRgba(std::uint32_t argb) { return argb << 8 | argb >> 24; }

// The alpha mask is left out on purpose of the test: a surface with an unused top byte can take
// the frame's rows too, as the frame is opaque.
bool HoldsArgb(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0x00ff0000 && format.Gmask == 0x0000ff00 &&
         format.Bmask == 0x000000ff;
}

}  // namespace

std::unique_ptr<SoftwareRenderBackend> SoftwareRenderBackend::ForWindow(SDL_Window* window, const Options& options) {
  // The window system takes our pixels as they are (on X11, shared memory). Left to
  // itself SDL would show them through a texture of its GPU renderer, which on a
  // machine without a GPU loads Mesa's own software rasteriser and LLVM: some 60 MB
  // and tens of milliseconds of start-up, to copy a picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Asked for here to find out early whether the window can be drawn in. The pointer isn't kept,
  // because SDL replaces the surface when the window is resized.
  if (!SDL_GetWindowSurface(window)) {
    Debug::LogError(std::string("the window has no surface to draw in: ") + SDL_GetError());
    return nullptr;
  }
  Debug::Log("renderer: our own, in software, no vsync");
  // The size of 1 by 1 is only a fallback: FitTarget takes the surface's size whenever it can get
  // the surface.
  return std::unique_ptr<SoftwareRenderBackend>(new SoftwareRenderBackend(window, 1, 1, options));
}

std::unique_ptr<SoftwareRenderBackend> SoftwareRenderBackend::Offscreen(int width, int height,
                                                                        const Options& options) {
  if (!IsValidTargetSize(width, height)) return nullptr;
  return std::unique_ptr<SoftwareRenderBackend>(new SoftwareRenderBackend(nullptr, width, height, options));
}

// Text renderings live in `textures_` like other pictures, made and destroyed through these two
// callbacks. Fitting the target at once gives layers and text measuring a usable letterbox before
// the first frame.
SoftwareRenderBackend::SoftwareRenderBackend(SDL_Window* window, int width, int height, const Options& options)
    : window_(window),
      width_(width),
      height_(height),
      drawer_(options.drawThreads, window != nullptr),
      texts_(
          options, [this](SDL_Surface& white) { return TextTexture(white); },
          [this](TextureId id) { DestroyTexture(id); }) {
  FitTarget();
}

// Changes the letterbox alone; the frame's buffer takes the new size in BeginFrame.
void SoftwareRenderBackend::FitTarget() {
  int width = width_, height = height_;
  if (window_) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      width = surface->w;
      height = surface->h;
    }
  }
  letterbox_ = Letterbox::Fit(width, height);
}

// Ids count up from 1 and are not reused, so 0 can mean "no texture" and a stale id finds nothing.
// Map nodes keep their address when the table grows, which `target_` and the recorded entries rely
// on.
TextureId SoftwareRenderBackend::Keep(Texture texture) {
  ++texturesMade_;
  textures_.emplace(nextId_, std::move(texture));
  return nextId_++;
}

TextureId SoftwareRenderBackend::CreateTexture(int width, int height, std::span<const std::uint32_t> rgba) {
  if (!IsValidTextureData(width, height, rgba.size())) return 0;
  Texture texture;
  texture.pixels.Resize(width, height);
  std::transform(rgba.begin(), rgba.end(), texture.pixels.pixels.begin(), pixel::Premultiply);
  // One texel with alpha below 255 makes the whole picture non-opaque: 0x102030ff passes,
  // 0x102030fe does not.
  texture.opaque = std::all_of(rgba.begin(), rgba.end(), [](std::uint32_t p) { return (p & 0xff) == 0xff; });
  return Keep(std::move(texture));
}

TextureId SoftwareRenderBackend::TextTexture(SDL_Surface& white) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(&white, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return 0;
  Texture texture;
  texture.pixels.Resize(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are found by pitch, since a surface may pad its rows beyond width times 4 bytes.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             static_cast<std::size_t>(y) * argb->pitch);
    // Alpha has to be in the low byte before premultiplying: half-transparent white 0x80ffffff
    // becomes 0xffffff80 first.
    std::transform(row, row + argb->w, texture.pixels.Row(y), [](std::uint32_t p) {
      return pixel::Premultiply(ToRgba(p));
    });
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return Keep(std::move(texture));
}

void SoftwareRenderBackend::DestroyTexture(TextureId id) {
  auto found = textures_.find(id);
  if (found == textures_.end()) return;
  // A layer destroyed while it is being painted sends further drawing to the frame, so `target_`
  // never dangles.
  if (target_ == &found->second.pixels) target_ = &frame_;
  if (recorded_.IsEmpty()) {
    textures_.erase(found);
  } else {
    // Extracting the node moves no pixels, so recorded pointers into them stay good, while the id
    // stops being found at once.
    destroyedWhileRecorded_.push_back(textures_.extract(found));
  }
}

// The set-aside textures may go only after the draw, which still reads their pixels. One band
// instead of one per row of height makes it a single pass.
void SoftwareRenderBackend::DrawRecorded(bool inBands) {
  drawer_.Draw(recorded_, inBands ? frame_.height : 1, whileFinishing_, kFinishingPoll);
  recorded_.Reset();
  destroyedWhileRecorded_.clear();
}

PixelRect SoftwareRenderBackend::TargetRect() const {
  return {0, 0, static_cast<int>(letterbox_.target.x), static_cast<int>(letterbox_.target.y)};
}

namespace {

// A window cannot show through, so the target is always opaque.
std::uint32_t OpaqueColour(Color clear) { return pixel::Tint::Of({clear.r, clear.g, clear.b, 1}).Colour(); }

}  // namespace

void SoftwareRenderBackend::ClearTo(PixelBuffer& buffer, Color clear) {
  // Every target of a frame has the letterbox's size, so this never moves pixels the list already points into.
  buffer.Resize(static_cast<int>(letterbox_.target.x), static_cast<int>(letterbox_.target.y));
  recorded_.Clear(buffer, TargetRect(), OpaqueColour(clear));
}

// While a layer is being painted the clear stays pending, so it lands just before the first thing
// drawn into the frame itself. Resetting it keeps it to one per frame.
void SoftwareRenderBackend::RecordFrameClear() {
  if (!frameClear_ || target_ != &frame_) return;
  recorded_.Clear(frame_, TargetRect(), *frameClear_);
  frameClear_.reset();
}

void SoftwareRenderBackend::BeginFrame(Color clear) {
  // Must come before the resize below, which could move pixels that recorded entries point into.
  DrawRecorded();  // drawn outside a frame, or in one never ended
  FitTarget();
  target_ = &frame_;
  frame_.Resize(static_cast<int>(letterbox_.target.x), static_cast<int>(letterbox_.target.y));
  // Only remembered here; RecordFrameClear puts it in the list, or DrawLayer drops it.
  frameClear_ = OpaqueColour(clear);
  inFrame_ = true;
}

TextureId SoftwareRenderBackend::CreateLayer() {
  Texture layer;
  layer.layer = true;
  layer.pixels.Resize(static_cast<int>(letterbox_.target.x), static_cast<int>(letterbox_.target.y));
  // Filled directly rather than through the list, as nothing recorded can refer to these new
  // pixels yet. `paintedFor` stays empty, so DrawLayer refuses the layer until BeginLayer has been
  // called on it.
  pixel::StoreSpan(layer.pixels.pixels.data(), static_cast<int>(layer.pixels.pixels.size()), kOpaqueBlack);
  return Keep(std::move(layer));
}

// Starts the layer again from black and notes the letterbox it is painted for, which DrawLayer
// compares later. An unknown id leaves the target as it was.
void SoftwareRenderBackend::BeginLayer(TextureId layer) {
  auto found = textures_.find(layer);
  if (found == textures_.end()) return;
  ClearTo(found->second.pixels, Color::Black());
  found->second.paintedFor = letterbox_;
  target_ = &found->second.pixels;
}

void SoftwareRenderBackend::EndLayer() { target_ = &frame_; }

// False means the layer holds no picture fit for the current letterbox. True means it was handled,
// even when nothing of it falls inside the target.
bool SoftwareRenderBackend::DrawLayer(TextureId layer, Vec2 min, Vec2 max) {
  auto found = textures_.find(layer);
  if (found == textures_.end() || !found->second.paintedFor) return false;
  const Letterbox& painted = *found->second.paintedFor;
  // The copy is pixel for pixel, without scaling or shifting, so the two letterboxes must match
  // exactly.
  if (painted.target != letterbox_.target || painted.scale != letterbox_.scale || painted.offset != letterbox_.offset) {
    return false;
  }
  const Vec2 from = letterbox_.ToTarget(min), to = letterbox_.ToTarget(max);
  if (!IsDrawable(from) || !IsDrawable(to)) return true;
  const auto [x0, y0, x1, y1] = letterbox_.WholePixels(min, max);
  const PixelRect part = PixelRect{x0, y0, x1, y1}.Intersect(TargetRect());
  if (part.IsEmpty()) return true;
  // On a 1280 by 720 target, a part of exactly {0, 0, 1280, 720} makes the clear needless; one
  // ending at 1279 leaves a column that still needs it.
  if (part == TargetRect() && target_ == &frame_) frameClear_.reset();  // replaced as a whole
  RecordFrameClear();
  recorded_.CopyLayer(*target_, found->second.pixels, part);
  return true;
}

void SoftwareRenderBackend::DrawTriangles(TextureId texture, std::span<const Vertex> vertices) {
  const Texture* picture = nullptr;
  // Texture 0 draws plain colour, while an id that isn't found draws nothing.
  if (texture != 0) {
    auto found = textures_.find(texture);
    if (found == textures_.end()) return;
    picture = &found->second;
  }
  // A layer drawn as a picture is read across bands, so what is recorded up to it is drawn in one pass.
  const bool readsALayer = picture && picture->layer;
  // When DrawUpright returns false, the quad goes to the second callback as triangles.
  ForEachShape(
      vertices, [&](const UprightQuad& quad) { return DrawUpright(picture, quad); },
      [&](std::span<const Vertex, 3> corners) { DrawTriangle(picture, corners); });
  if (readsALayer) DrawRecorded(false);
}

bool SoftwareRenderBackend::DrawUpright(const Texture* texture, const UprightQuad& quad) {
  const Vec2 min = letterbox_.ToTarget(quad.min), max = letterbox_.ToTarget(quad.max);
  // Checked before anything is recorded, so a refusal leaves no half-drawn quad behind the
  // triangles.
  if (!IsDrawable(min) || !IsDrawable(max) || !IsDrawable(quad.uvMin) || !IsDrawable(quad.uvMax)) return false;
  const pixel::Tint tint = pixel::Tint::Of(quad.color);
  RecordFrameClear();
  if (!texture) {
    recorded_.Fill(*target_, DrawnRect(), min.x, min.y, max.x, max.y, tint.Colour());
    return true;
  }
  const double width = texture->pixels.width, height = texture->pixels.height;
  UprightCopy copy;
  copy.left = min.x;
  copy.top = min.y;
  copy.right = max.x;
  copy.bottom = max.y;
  // A flip swaps the ends of the source span instead of the destination's. For a picture 64 texels
  // wide with u from 0 to 0.5, the span runs 0 to 32, or 32 to 0 when flipped.
  copy.fromU = (quad.flipX ? quad.uvMax.x : quad.uvMin.x) * width;
  copy.toU = (quad.flipX ? quad.uvMin.x : quad.uvMax.x) * width;
  copy.fromV = (quad.flipY ? quad.uvMax.y : quad.uvMin.y) * height;
  copy.toV = (quad.flipY ? quad.uvMin.y : quad.uvMax.y) * height;
  copy.tint = tint;
  // Cut mid-texel (by a mask), a picture keeps its texels unblended up to the cut, as SDL's path shows it.
  copy.filtered = quad.TexelRect(texture->pixels.width, texture->pixels.height).has_value();
  recorded_.Copy(*target_, DrawnRect(), texture->pixels, texture->opaque, copy);
  return true;
}

// One wild corner drops the whole triangle, before the frame's clear is recorded for it. Each
// corner keeps its own colour, where an upright quad has a single tint.
void SoftwareRenderBackend::DrawTriangle(const Texture* texture, std::span<const Vertex, 3> corners) {
  TrianglePoint points[3];
  for (int k = 0; k < 3; ++k) {
    const Vertex& v = corners[k];
    const Vec2 p = letterbox_.ToTarget(v.position);
    if (!IsDrawable(p) || !IsDrawable(v.uv)) return;
    const Vec2 texel = texture ? Vec2{v.uv.x * texture->pixels.width, v.uv.y * texture->pixels.height} : Vec2{};
    points[k] = {p, texel, v.color};
  }
  RecordFrameClear();
  recorded_.Triangle(*target_, DrawnRect(), texture ? &texture->pixels : nullptr, points);
}

void SoftwareRenderBackend::DrawText(const TextDraw& draw) {
  // Making room for a new rendering can evict one already recorded in this frame; DestroyTexture
  // then keeps its pixels until they are drawn.
  const std::optional<TextTextures::Placed> placed = texts_.Place(draw, letterbox_.scale);
  if (!placed) return;
  // The rendering's rectangle in the box, carried to the canvas: a quad like any picture's.
  const Vec2 from = placed->origin, to = placed->origin + placed->size;
  const Vertex a{draw.transform.Apply(from), draw.color, {0, 0}}, b{draw.transform.Apply({to.x, from.y}), draw.color, {1, 0}};
  const Vertex c{draw.transform.Apply(to), draw.color, {1, 1}}, d{draw.transform.Apply({from.x, to.y}), draw.color, {0, 1}};
  // Two triangles sharing the diagonal from a to c. A transform that turns the text still works,
  // as the corners are carried over one by one.
  const Vertex quad[6] = {a, b, c, a, c, d};
  const Vec2 maskMin = letterbox_.ToTarget(draw.clipMin), maskMax = letterbox_.ToTarget(draw.clipMax);
  if (!IsDrawable(maskMin) || !IsDrawable(maskMax)) return;
  // The mask is rounded to whole pixels: an edge at 10.4 cuts at 10, one at 10.5 at 11.
  textCut_ = PixelRect{static_cast<int>(std::lround(maskMin.x)), static_cast<int>(std::lround(maskMin.y)),
                       static_cast<int>(std::lround(maskMax.x)), static_cast<int>(std::lround(maskMax.y))};
  DrawTriangles(placed->rendering->texture, quad);
  // DrawnRect reads the cut while shapes are recorded, so it must be set for exactly this one
  // call, or later pictures would be cut by the text's mask.
  textCut_.reset();
}

// Measured at the letterbox's scale, the same as DrawText uses, so both can share a cached
// rendering.
Vec2 SoftwareRenderBackend::MeasureText(std::string_view text, float fontSize) {
  return texts_.Measure(text, fontSize, letterbox_.scale);
}

Vec2 SoftwareRenderBackend::MeasureWrappedText(std::string_view text, float fontSize, float width) {
  return texts_.Measure(text, fontSize, letterbox_.scale, width);
}

void SoftwareRenderBackend::EndFrame() {
  if (!inFrame_) return;
  // A layer left open would make RecordFrameClear do nothing, so the frame is made the target
  // first. A frame in which nothing was drawn still gets its clear this way.
  target_ = &frame_;
  RecordFrameClear();
  DrawRecorded();
  target_ = &frame_;
  if (window_) Present();
  inFrame_ = false;
  frameDone_ = true;
}

void SoftwareRenderBackend::Present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // Resized since the frame began: the next frame fits the new surface.
  if (!surface || surface->w != frame_.width || surface->h != frame_.height) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  // With the same layout, rows are copied as they are, one at a time because the surface's pitch
  // may differ from the frame's; other formats go through SDL's conversion.
  if (HoldsArgb(*surface->format)) {
    for (int y = 0; y < frame_.height; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                  frame_.Row(y), static_cast<std::size_t>(frame_.width) * sizeof(std::uint32_t));
    }
  } else {
    SDL_ConvertPixels(frame_.width, frame_.height, SDL_PIXELFORMAT_ARGB8888, frame_.pixels.data(), frame_.width * 4,
                      surface->format->format, surface->pixels, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

std::optional<FrameRenderBackend::Pixels> SoftwareRenderBackend::ReadFrame() {
  // Refused before the first EndFrame and between BeginFrame and EndFrame.
  if (!frameDone_ || inFrame_) {
    Debug::LogError("no finished frame to read");
    return std::nullopt;
  }
  DrawRecorded();  // drawn since the frame ended
  Pixels pixels;
  pixels.width = frame_.width;
  pixels.height = frame_.height;
  pixels.rgba.resize(frame_.pixels.size());
  // Only the byte order changes: in an opaque frame, premultiplied colours equal the plain ones.
  std::transform(frame_.pixels.begin(), frame_.pixels.end(), pixels.rgba.begin(), ToRgba);
  return pixels;
}

}  // namespace engine
