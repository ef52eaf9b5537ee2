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

}  // namespace engine
