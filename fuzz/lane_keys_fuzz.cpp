// Arbitrary text as the stored lane keys: every lane gets its own key, one the game
// does not keep for itself, each bound key leads back to its lane, and a new binding
// on top is kept.
#include <SDL2/SDL_keycode.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "data/pref_keys.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "play/lane_keys.h"

namespace {

void CheckLanes() {
  const std::array<std::int32_t, 4> keys = LaneKeys::BoundKeys();
  const std::array<std::string, 4> names = LaneKeys::KeyNames();
  for (std::size_t lane = 0; lane < keys.size(); ++lane) {
    if (LaneKeys::IsReserved(keys[lane]) || names[lane].empty()) __builtin_trap();
    const std::optional<int> found = LaneKeys::LaneOf(keys[lane]);
    if (!found || static_cast<std::size_t>(*found) != lane) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool opened = [] {
    engine::Debug::SetQuiet(true);
    Prefs::Open(std::filesystem::temp_directory_path() / ("lumo-lane-keys-fuzz-" + std::to_string(::getpid())));
    return true;
  }();
  (void)opened;
  PrefKeys::LaneKeys.Set(std::string(reinterpret_cast<const char*>(data), size));
  CheckLanes();
  const bool bound = LaneKeys::Bind(2, SDLK_SPACE) == LaneKeys::Binding::Bound;
  CheckLanes();
  if (bound && LaneKeys::BoundKeys()[2] != SDLK_SPACE) __builtin_trap();
  return 0;
}
