#pragma once
#include "engine/platform/input_event.h"

// While the round waits on its start or resume row, a lane key is a finger on
// its lane at the height of the row's buttons: it presses the start button that
// stands over its lane (Start over the left two lanes, Endless over the right
// two) and does nothing beside them, so a key meant for a tile does not start
// the round by chance.
namespace start_row_keys {

// True when the key was the waiting row's, whether it pressed a button or not.
bool Handle(const engine::InputEvent& event);

}  // namespace start_row_keys
