/*
 * Checks the size of offscreen targets and saves the last finished frame as a PNG. SaveScreenshot
 * reads the frame, wraps its pixels in a surface, encodes that into a string through a hand-made
 * stream, and only then writes the bytes to the path. A step that fails is logged and ends the
 * save with false.
 */
#include "engine/render/frame_render_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/file_write.h"
#include "engine/base/log.h"

namespace engine {

namespace {
constexpr int kMaxTargetSide = 16384;

// SDL_image's writer does not report a failed write (a full disk gives a cut PNG and
// success), so the PNG is made in memory and written by us.
std::string& TextOf(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }

std::size_t AppendToText(SDL_RWops* stream, const void* bytes, std::size_t size, std::size_t count) {
  TextOf(stream).append(static_cast<const char*>(bytes), size * count);
  return count;
}

Sint64 TextSize(SDL_RWops* stream) { return static_cast<Sint64>(TextOf(stream).size()); }

Sint64 SeekTextEnd(SDL_RWops* stream, Sint64 offset, int whence) {
  // Writes only append, so the current position is always the end; a zero offset from either gives
  // the size, and a real move is refused.
  return offset == 0 && whence != RW_SEEK_SET ? TextSize(stream) : -1;
}

int CloseText(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

std::optional<std::string> EncodePng(SDL_Surface* surface) {
  std::string png;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return std::nullopt;
  // The stream only points at `png`, so the string must outlive it; CloseText frees the stream and
  // leaves the string alone.
  stream->hidden.unknown.data1 = &png;
  stream->write = AppendToText;
  stream->size = TextSize;
  stream->seek = SeekTextEnd;
  stream->close = CloseText;
  if (IMG_SavePNG_RW(surface, stream, 1) != 0) return std::nullopt;
  return png;
}

}  // namespace

bool IsValidTargetSize(int width, int height) {
  if (width >= 1 && height >= 1 && width <= kMaxTargetSide && height <= kMaxTargetSide) return true;
  Debug::LogError("offscreen target " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." +
                  std::to_string(kMaxTargetSide));
  return false;
}

bool FrameRenderBackend::SaveScreenshot(const std::string& path) {
  std::optional<Pixels> pixels = ReadFrame();
  if (!pixels) {
    Debug::LogError("screenshot " + path + " not saved");
    return false;
  }
  // The surface borrows the frame's memory, so `pixels` must stay alive and unchanged while it is
  // used. The format is a packed one, matching 0xRRGGBBAA values whatever the byte order.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels->rgba.data(), pixels->width, pixels->height, 32, pixels->width * 4,
                                         SDL_PIXELFORMAT_RGBA8888),
      &SDL_FreeSurface);
  const std::optional<std::string> png = surface ? EncodePng(surface.get()) : std::nullopt;
  if (!png) {
    Debug::LogError("screenshot " + path + " not saved: " + IMG_GetError());
    return false;
  }
  if (!WriteBytes(path, *png)) {
    Debug::LogError("screenshot " + path + " not saved: " + std::strerror(errno));
    return false;
  }
  Debug::Log("screenshot saved: " + path);
  return true;
}

}  // namespace engine
