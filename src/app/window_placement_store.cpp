/*
 * Turns the window placement into one line of five numbers and back, and merges a stored one into
 * the start-up options only if it parses and passes the size limits.
 */
#include "app/window_placement_store.h"

#include <sstream>

#include "data/pref_keys.h"

namespace {

constexpr int kMinSide = 90, kMaxSide = 16384;

// "x y width height fullscreen"; nothing unless all five read and the size is sane.
std::optional<engine::WindowPlacement> Parse(const std::string& text) {
  engine::WindowPlacement placement;
  std::istringstream in(text);
  int fullscreen = 0;
  if (!(in >> placement.position.x >> placement.position.y >> placement.size.x >> placement.size.y >> fullscreen)) {
    return std::nullopt;
  }
  // 1280 by 720 passes; a side of 80, or a flag of 2, drops the whole placement, position
  // included.
  bool sane = placement.size.x >= kMinSide && placement.size.y >= kMinSide && placement.size.x <= kMaxSide &&
              placement.size.y <= kMaxSide && (fullscreen == 0 || fullscreen == 1);
  if (!sane) return std::nullopt;
  placement.fullscreen = fullscreen == 1;
  return placement;
}

}  // namespace

void WindowPlacementStore::Apply(engine::WindowOptions& window, bool sizeGiven, bool fullscreenGiven) {
  std::optional<engine::WindowPlacement> last = Parse(PrefKeys::WindowPlacement.Get());
  if (!last) return;
  window.position = last->position;
  if (!sizeGiven) {
    window.width = last->size.x;
    window.height = last->size.y;
  }
  // A size given on the command line also sets the stored fullscreen aside, which would otherwise
  // hide that size.
  if (!sizeGiven && !fullscreenGiven) window.fullscreen = last->fullscreen;
}

void WindowPlacementStore::Remember(const engine::WindowPlacement& placement) {
  std::ostringstream out;
  // The order must match what Parse reads.
  out << placement.position.x << ' ' << placement.position.y << ' ' << placement.size.x << ' ' << placement.size.y
      << ' ' << (placement.fullscreen ? 1 : 0);
  PrefKeys::WindowPlacement.Set(out.str());
}
