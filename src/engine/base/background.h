#pragma once
#include <future>

namespace engine {

// How work meant for another thread is started with std::async: on a thread of its own
// where there are threads; in the browser, which has one, when its result is first wanted.
std::launch BackgroundLaunch();

}  // namespace engine
