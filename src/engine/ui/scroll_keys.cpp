/*
 * Turns arrow and page key presses into calls on the list that ScrollRect::OnScreen picks. The key
 * is checked first, so other keys cost no walk through the scenes.
 */
#include "engine/ui/scroll_keys.h"

#include <SDL2/SDL_keycode.h>

#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

bool HandleScrollKey(const InputEvent& event, const World& world, const EventSystem& events) {
  if (event.type != InputEvent::Type::KeyDown || !events.enabled()) return false;
  const bool step = event.key == SDLK_UP || event.key == SDLK_DOWN;
  const bool page = event.key == SDLK_PAGEUP || event.key == SDLK_PAGEDOWN;
  if (!step && !page) return false;
  ScrollRect* list = ScrollRect::OnScreen(world, events);
  if (!list) return false;
  // Forward is 1, towards the end of the list; ScrollRect turns it into a direction.
  const int forward = event.key == SDLK_DOWN || event.key == SDLK_PAGEDOWN ? 1 : -1;
  if (step) {
    list->ScrollSteps(static_cast<float>(forward));
  } else {
    list->ScrollPages(forward);
  }
  return true;
}

}  // namespace engine
