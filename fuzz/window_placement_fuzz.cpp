// Arbitrary text as the stored window placement: what the start-up takes from it
// is a usable window, and remembering that window gives it back unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/window_placement_store.h"
#include "data/pref_keys.h"
#include "data/prefs.h"
#include "engine/base/log.h"

namespace {

// Starts from options as a launch would leave them, lets the store fill in the rest and traps when
// the outcome breaks a rule. The text comes from the stored preference, so that has to be set
// before the call.
engine::WindowOptions Applied(bool sizeGiven, bool fullscreenGiven) {
  engine::WindowOptions window;
  if (sizeGiven) {
    window.width = 640;
    window.height = 360;
  }
  window.fullscreen = fullscreenGiven;
  WindowPlacementStore::Apply(window, sizeGiven, fullscreenGiven);
  // Zero by zero passes as no size chosen, while 640 by 0 or a negative side traps.
  if (window.width < 0 || window.height < 0 || (window.width == 0) != (window.height == 0)) __builtin_trap();
  if (sizeGiven && (window.width != 640 || window.height != 360)) __builtin_trap();
  if (fullscreenGiven && !window.fullscreen) __builtin_trap();
  return window;
}

bool Same(const engine::WindowOptions& a, const engine::WindowOptions& b) {
  // The coordinates are compared once both sides are known to have a position; two absent
  // positions are equal.
  const bool samePosition = a.position.has_value() == b.position.has_value() &&
                            (!a.position || (a.position->x == b.position->x && a.position->y == b.position->y));
  return samePosition && a.width == b.width && a.height == b.height && a.fullscreen == b.fullscreen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Opened once per process, with the process number in the folder name so that parallel runs do
  // not share preferences.
  static const bool opened = [] {
    engine::Debug::SetQuiet(true);
    Prefs::Open(std::filesystem::temp_directory_path() / ("lumo-window-placement-fuzz-" + std::to_string(::getpid())));
    return true;
  }();
  (void)opened;
  // Built with its length, so a zero byte in the input does not cut the text short.
  PrefKeys::WindowPlacement.Set(std::string(reinterpret_cast<const char*>(data), size));
  (void)Applied(true, false);
  (void)Applied(false, true);
  const engine::WindowOptions window = Applied(false, false);
  if (window.width == 0) return 0;  // nothing usable was stored
  WindowPlacementStore::Remember({window.position.value_or(SDL_Point{0, 0}), {window.width, window.height},
                                  window.fullscreen});
  if (!Same(Applied(false, false), window)) __builtin_trap();
  return 0;
}
