#include "engine/platform/first_window_size.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kScreenShare = 0.9;  // room for the title bar and the desktop's edges
constexpr double kWidthPerHeight = 9.0 / 16.0;
constexpr int kMinWidth = 90, kMinHeight = 160;

}  // namespace

SDL_Point FirstWindowSize(const SDL_Rect& usable) {
  const double height = std::min(usable.h * kScreenShare, usable.w * kScreenShare / kWidthPerHeight);
  return {std::max(kMinWidth, static_cast<int>(std::lround(height * kWidthPerHeight))),
          std::max(kMinHeight, static_cast<int>(std::lround(height)))};
}

SDL_Point FitWindowSize(SDL_Point asked, const SDL_Rect& usable) {
  if (usable.w < 1 || usable.h < 1 || asked.x < 1 || asked.y < 1) return asked;
  if (asked.x <= usable.w && asked.y <= usable.h) return asked;
  const double scale = std::min(static_cast<double>(usable.w) / asked.x, static_cast<double>(usable.h) / asked.y);
  // Rounded down, so the fitted size never passes the screen's edge.
  return {std::max(1, static_cast<int>(asked.x * scale)), std::max(1, static_cast<int>(asked.y * scale))};
}

}  // namespace engine
