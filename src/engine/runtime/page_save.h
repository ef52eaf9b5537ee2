#pragma once
#include <functional>

namespace engine {

// What the game writes to its save folder only at shutdown, which never comes in a browser:
// there the page asks for it each time it writes the save folder back to the browser's storage
// (every few seconds and when the page is hidden). The desktop saves at shutdown alone.
void SetPageSave(std::function<void()> save);
void RunPageSave();

}  // namespace engine
