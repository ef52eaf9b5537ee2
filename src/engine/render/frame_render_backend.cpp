/*
 * Holds what pixel-drawing backends share: the size check for targets and the saving of a finished
 * frame as PNG through ReadFrame.
 */
#include "engine/render/frame_render_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>

#include "engine/base/log.h"

namespace engine {

namespace {
constexpr int kMaxTargetSide = 16384;
}

bool IsValidTargetSize(int width, int height) {
  // Both limits are inclusive: 16384 passes, 0 and 16385 do not.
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
  // The surface borrows the pixels without copying, so `pixels` must outlive it. RGBA8888 is a
  // packed format with red in the highest byte, matching 0xRRGGBBAA on either byte order.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels->rgba.data(), pixels->width, pixels->height, 32, pixels->width * 4,
                                         SDL_PIXELFORMAT_RGBA8888),
      &SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    Debug::LogError("screenshot " + path + " not saved: " + IMG_GetError());
    return false;
  }
  Debug::Log("screenshot saved: " + path);
  return true;
}

}  // namespace engine
