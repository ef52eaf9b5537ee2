#include "engine/base/background.h"

namespace engine {

// A thread asked for here would never start: the page has one thread, busy with the game.
std::launch BackgroundLaunch() { return std::launch::deferred; }

}  // namespace engine
