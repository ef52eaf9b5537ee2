#pragma once
#include <cstdint>
#include <string>

#include "engine/base/math.h"

namespace engine {

// What the platform hands the game between frames. Pointer positions are in
// canvas units (letterbox removed); a mouse is pointer 0.
struct InputEvent {
  enum class Type {
    PointerDown, PointerMove, PointerUp,
    Wheel,           // the mouse wheel turned over `position`, by `scroll` notches (y > 0: away from the user)
    SecondaryPress,  // the mouse's secondary (right) button went down over `position`: no touch, a long press at once
    KeyDown, KeyUp,  // key = SDL keycode, repeats filtered out
    Back,            // Escape: the phone's back key
    Pause, Resume,   // window focus lost / gained: the app goes to the background and back
    Quit,            // window closed
    Text,            // typed text, committed (`text`, UTF-8); sent only while text input is on
    TextEditing,     // an input method's composition so far (`text`); empty when it is cleared
    PointerHover,    // the mouse moved over the window with no button held (pointer 0)
    PointerLeave,    // the mouse left the window
    Drop,            // a file dropped on the window: its path (`text`, UTF-8)
  };
  Type type = Type::PointerDown;
  std::int64_t pointerId = 0;
  Vec2 position;
  std::int32_t key = 0;
  bool shift = false;  // a key event's Shift held
  Vec2 scroll{};
  std::uint32_t timeMs = 0;  // the platform's stamp (SDL ticks); 0 for injected events
  std::string text{};        // Text, TextEditing and Drop: UTF-8
};

}  // namespace engine
