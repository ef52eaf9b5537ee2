/*
 * Makes std::async start work on a new thread, never deferred.
 */
#include "engine/base/background.h"

namespace engine {

std::launch BackgroundLaunch() { return std::launch::async; }

}  // namespace engine
