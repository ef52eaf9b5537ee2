#pragma once
#include "engine/platform/input_event.h"

namespace engine {

class EventSystem;
class World;

// Up and Down scroll the list on screen a step, Page Up and Page Down a
// viewport; true when the key was one of them and a list was there to take it.
bool HandleScrollKey(const InputEvent& event, const World& world, const EventSystem& events);

}  // namespace engine
