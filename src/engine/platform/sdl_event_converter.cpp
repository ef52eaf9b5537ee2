/*
 * Turns one SDL event into at most one InputEvent. ConvertSdlEvent passes the event to
 * ConvertKind, which picks a converter by event type, and then stamps SDL's time on whatever comes
 * back. Pointer positions go through the letterbox on the way, and an empty result means the event
 * is dropped. No state is kept between calls, so SdlWindow can use it both for its queue and for
 * its press watch, on whichever thread that runs.
 */
#include "engine/platform/sdl_event_converter.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

using Type = InputEvent::Type;

InputEvent Pointer(Type type, std::int64_t id, Vec2 canvas) {
  InputEvent event;
  event.type = type;
  event.pointerId = id;
  event.position = canvas;
  return event;
}

InputEvent Plain(Type type, std::int32_t key = 0) {
  InputEvent event;
  event.type = type;
  event.key = key;
  return event;
}

std::optional<InputEvent> FromMouseButton(const SDL_MouseButtonEvent& button, const Letterbox& window) {
  // Without this a tap would press twice, as pointer 0 and as its finger's own pointer.
  if (button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
  Vec2 at = window.ToCanvas({static_cast<float>(button.x), static_cast<float>(button.y)});
  if (button.button == SDL_BUTTON_RIGHT) {
    // The right button counts on the press alone, so no release follows a SecondaryPress.
    if (button.type != SDL_MOUSEBUTTONDOWN) return std::nullopt;
    return Pointer(Type::SecondaryPress, 0, at);
  }
  if (button.button != SDL_BUTTON_LEFT) return std::nullopt;
  return Pointer(button.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, 0, at);
}

// A phone only knows where a finger is while it is down, so a mouse moves the pointer only while
// pressed; without a button it hovers, which only a mouse can.
std::optional<InputEvent> FromMouseMotion(const SDL_MouseMotionEvent& motion, const Letterbox& window) {
  if (motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
  // The state is a mask of the buttons held, so a drag with only the right button is still a
  // hover.
  return Pointer(motion.state & SDL_BUTTON_LMASK ? Type::PointerMove : Type::PointerHover, 0,
                 window.ToCanvas({static_cast<float>(motion.x), static_cast<float>(motion.y)}));
}

// The wheel scrolls what lies under the mouse; SDL counts in notches, fractions on precise devices.
std::optional<InputEvent> FromMouseWheel(const SDL_MouseWheelEvent& wheel, const Letterbox& window) {
  if (wheel.which == SDL_TOUCH_MOUSEID || !std::isfinite(wheel.preciseX) || !std::isfinite(wheel.preciseY)) {
    return std::nullopt;
  }
  InputEvent event = Pointer(Type::Wheel, 0,
                             window.ToCanvas({static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY)}));
  // SDL negates the amounts of a flipped wheel; a preciseY of -1.5 becomes 1.5 again here.
  const float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  event.scroll = Vec2{wheel.preciseX, wheel.preciseY} * sign;
  return event;
}

std::optional<InputEvent> FromFinger(const SDL_TouchFingerEvent& finger, const Letterbox& window) {
  // The id is raised by one below: -1 would land on the mouse's 0, and the largest id would
  // overflow.
  if (finger.fingerId < 0 || finger.fingerId == std::numeric_limits<SDL_FingerID>::max() ||
      !std::isfinite(finger.x) || !std::isfinite(finger.y)) {
    return std::nullopt;
  }
  Type type = finger.type == SDL_FINGERDOWN ? Type::PointerDown
              : finger.type == SDL_FINGERUP ? Type::PointerUp
                                            : Type::PointerMove;
  // SDL gives finger positions as fractions of the window.
  return Pointer(type, finger.fingerId + 1, window.ToCanvas(Vec2{finger.x, finger.y} * window.target));
}

std::optional<InputEvent> FromKey(const SDL_KeyboardEvent& key) {
  // Dropped before the key is looked at, so holding Escape gives one Back, not a stream of them.
  if (key.repeat) return std::nullopt;
  bool down = key.type == SDL_KEYDOWN;
  SDL_Keycode code = key.keysym.sym;
  // Back is sent on the press; the release gives nothing, as no KeyDown went before it.
  if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
    if (down) return Plain(Type::Back);
    return std::nullopt;
  }
  InputEvent event = Plain(down ? Type::KeyDown : Type::KeyUp, code);
  event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  return event;
}

InputEvent Typed(Type type, const char* text) {
  InputEvent event = Plain(type);
  event.text = text;
  return event;
}

std::optional<InputEvent> FromWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return Plain(Type::Pause);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Plain(Type::Resume);
    // SDL by default also sends SDL_QUIT when the last window closes, so one close can give two
    // Quit events.
    case SDL_WINDOWEVENT_CLOSE: return Plain(Type::Quit);
    case SDL_WINDOWEVENT_LEAVE: return Plain(Type::PointerLeave);
    default: return std::nullopt;
  }
}

std::optional<InputEvent> ConvertKind(const SDL_Event& event, const Letterbox& window) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return FromMouseButton(event.button, window);
    case SDL_MOUSEMOTION: return FromMouseMotion(event.motion, window);
    case SDL_MOUSEWHEEL: return FromMouseWheel(event.wheel, window);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return FromFinger(event.tfinger, window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return FromKey(event.key);
    case SDL_TEXTINPUT: return Typed(Type::Text, event.text.text);
    case SDL_TEXTEDITING: return Typed(Type::TextEditing, event.edit.text);
    // The path stays the caller's to free, which SdlWindow::Take does after the conversion.
    case SDL_DROPFILE: return event.drop.file ? std::optional(Typed(Type::Drop, event.drop.file)) : std::nullopt;
    case SDL_WINDOWEVENT: return FromWindow(event.window);
    case SDL_QUIT: return Plain(Type::Quit);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<InputEvent> ConvertSdlEvent(const SDL_Event& event, const Letterbox& window) {
  std::optional<InputEvent> converted = ConvertKind(event, window);
  // Every SDL event starts with the common fields, so the timestamp can be read whatever the kind.
  if (converted) converted->timeMs = event.common.timestamp;
  return converted;
}

}  // namespace engine
