/*
 * Feeds hand-built SDL events to ConvertSdlEvent and compares the result with the expected
 * InputEvent, or with nothing where the game should not hear of the event. One group of helpers
 * builds SDL events from zeroed structs, another builds the expected results. Pointer positions
 * pass through a Letterbox, which maps window pixels to the canvas of 720 by 1280 units, so the
 * expected positions depend on the window size chosen in the test.
 */
#include "engine/platform/sdl_event_converter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <optional>

namespace engine {
namespace {

using Type = InputEvent::Type;

// A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks events that SDL makes up from
// touches.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.button.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The mask of held buttons is what tells a drag from a hover.
SDL_Event Motion(int x, int y, Uint32 buttons, Uint32 which = 0) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, where mouse positions are pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.key.type = type;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Window(Uint8 event, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

// Fills the precise amounts and leaves the whole-number x and y at 0, so a converter reading those
// would see no movement.
SDL_Event Wheel(float x, float y, int mouseX, int mouseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL,
                Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.mouseX = mouseX;
  e.wheel.mouseY = mouseY;
  e.wheel.direction = direction;
  return e;
}

// SDL keeps committed and composing text in different members of the event union, so the type
// decides which buffer to fill. snprintf cuts a text that is too long for it and still ends it
// with a zero.
SDL_Event Typing(Uint32 type, const char* text) {
  SDL_Event e{};
  e.type = type;
  char* into = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
  std::snprintf(into, SDL_TEXTINPUTEVENT_TEXT_SIZE, "%s", text);
  return e;
}

// Stores the pointer itself. The test passes a local array, so the converter must copy the text
// and leave the memory alone, not free it.
SDL_Event Dropping(char* path) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = path;
  return e;
}

SDL_Event OfType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Fields not set here keep their defaults, and the comparison covers them too, so a converter that
// fills a field it should not is caught.
InputEvent Pointer(Type type, std::int64_t id, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.pointerId = id;
  e.position = at;
  return e;
}

InputEvent Scrolled(Vec2 at, Vec2 notches) {
  InputEvent e = Pointer(Type::Wheel, 0, at);
  e.scroll = notches;
  return e;
}

InputEvent Plain(Type type, std::int32_t key = 0, bool shift = false) {
  InputEvent e;
  e.type = type;
  e.key = key;
  e.shift = shift;
  return e;
}

InputEvent Typed(Type type, const char* text) {
  InputEvent e;
  e.type = type;
  e.text = text;
  return e;
}

struct ConvertCase {
  const char* name;
  SDL_Event event;
  // Empty when the event must not reach the game.
  std::optional<InputEvent> expected;
};

TEST(SdlEventConverterTest, GivesEachEventItsMeaningForTheGame) {
  // A half-size window: one window pixel is two canvas units.
  const Letterbox half = Letterbox::Fit(360, 640);
  char droppedPath[] = "/home/ana/Música/canção.mid";
  // At half size a pixel counts double, so 180, 320 becomes 360, 640. Fingers are first scaled to
  // the window: 0.5 · 360 = 180, then 360 on the canvas. A finger's id goes up by one, 0 to 1 and
  // 2 to 3, because 0 is the mouse's pointer. An amount or position that is not finite gives no
  // event, and a flipped wheel has its sign turned round.
  const ConvertCase cases[] = {
      {"left press", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 180, 320),
       Pointer(Type::PointerDown, 0, {360, 640})},
      {"left release", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 90, 160),
       Pointer(Type::PointerUp, 0, {180, 320})},
      {"right press", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10),
       Pointer(Type::SecondaryPress, 0, {20, 20})},
      {"right release", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10), std::nullopt},
      {"middle press", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10), std::nullopt},
      {"press made up from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID),
       std::nullopt},
      {"drag", Motion(36, 64, SDL_BUTTON_LMASK), Pointer(Type::PointerMove, 0, {72, 128})},
      {"hover", Motion(36, 64, 0), Pointer(Type::PointerHover, 0, {72, 128})},
      {"hover made up from a touch", Motion(36, 64, 0, SDL_TOUCH_MOUSEID), std::nullopt},
      {"drag made up from a touch", Motion(36, 64, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), std::nullopt},
      {"finger down", Finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f), Pointer(Type::PointerDown, 1, {360, 320})},
      {"finger moves", Finger(SDL_FINGERMOTION, 2, 0.1f, 1), Pointer(Type::PointerMove, 3, {72, 1280})},
      {"finger up", Finger(SDL_FINGERUP, 2, 1, 0), Pointer(Type::PointerUp, 3, {720, 0})},
      {"finger at no place", Finger(SDL_FINGERDOWN, 1, std::numeric_limits<float>::quiet_NaN(), 0), std::nullopt},
      {"wheel away from the user", Wheel(0, 1, 180, 320), Scrolled({360, 640}, {0, 1})},
      {"wheel, a fraction sideways", Wheel(-0.5f, 0, 36, 64), Scrolled({72, 128}, {-0.5f, 0})},
      {"wheel of a flipped device", Wheel(0, 2, 36, 64, SDL_MOUSEWHEEL_FLIPPED), Scrolled({72, 128}, {0, -2})},
      {"wheel made up from a touch", Wheel(0, 1, 36, 64, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), std::nullopt},
      {"wheel by no amount", Wheel(std::numeric_limits<float>::infinity(), 0, 36, 64), std::nullopt},
      {"escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), Plain(Type::Back)},
      {"escape released", Key(SDL_KEYUP, SDLK_ESCAPE), std::nullopt},
      {"android back", Key(SDL_KEYDOWN, SDLK_AC_BACK), Plain(Type::Back)},
      {"lane key", Key(SDL_KEYDOWN, SDLK_d), Plain(Type::KeyDown, SDLK_d)},
      {"lane key held", Key(SDL_KEYDOWN, SDLK_d, 1), std::nullopt},
      {"lane key released", Key(SDL_KEYUP, SDLK_d), Plain(Type::KeyUp, SDLK_d)},
      {"tab", Key(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_NUM), Plain(Type::KeyDown, SDLK_TAB)},
      {"shift+tab", Key(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_RSHIFT), Plain(Type::KeyDown, SDLK_TAB, true)},
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), Plain(Type::Pause)},
      {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), Plain(Type::Resume)},
      {"window closed", Window(SDL_WINDOWEVENT_CLOSE), Plain(Type::Quit)},
      {"mouse left the window", Window(SDL_WINDOWEVENT_LEAVE), Plain(Type::PointerLeave)},
      {"quit", OfType(SDL_QUIT), Plain(Type::Quit)},
      {"resize", Window(SDL_WINDOWEVENT_SIZE_CHANGED, 100, 100), std::nullopt},
      {"typing", Typing(SDL_TEXTINPUT, "a"), Typed(Type::Text, "a")},
      {"a Chinese word committed", Typing(SDL_TEXTINPUT, "茉莉"), Typed(Type::Text, "茉莉")},
      {"composing", Typing(SDL_TEXTEDITING, "mo li"), Typed(Type::TextEditing, "mo li")},
      {"composition cleared", Typing(SDL_TEXTEDITING, ""), Typed(Type::TextEditing, "")},
      {"a file dropped", Dropping(droppedPath), Typed(Type::Drop, "/home/ana/Música/canção.mid")},
      {"a drop without a path", Dropping(nullptr), std::nullopt},
  };
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<InputEvent> got = ConvertSdlEvent(c.event, half);
    // ASSERT leaves the test on a mismatch, so the lines below can read both values once got is
    // known to be set.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->type, c.expected->type);
    EXPECT_EQ(got->pointerId, c.expected->pointerId);
    EXPECT_FLOAT_EQ(got->position.x, c.expected->position.x);
    EXPECT_FLOAT_EQ(got->position.y, c.expected->position.y);
    EXPECT_EQ(got->key, c.expected->key);
    EXPECT_EQ(got->shift, c.expected->shift);
    EXPECT_EQ(got->text, c.expected->text);
    EXPECT_FLOAT_EQ(got->scroll.x, c.expected->scroll.x);
    EXPECT_FLOAT_EQ(got->scroll.y, c.expected->scroll.y);
  }
}

TEST(SdlEventConverterTest, PointersInAWideWindowSkipTheSideBar) {
  // 1280×720: the canvas is 405 pixels wide and starts at x = 437.
  const Letterbox wide = Letterbox::Fit(1280, 720);
  std::optional<InputEvent> left = ConvertSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 437, 360), wide);
  ASSERT_TRUE(left);
  // The scale is 720 / 1280 = 0.5625, so y is 360 / 0.5625 = 640.
  EXPECT_FLOAT_EQ(left->position.x, 0);
  EXPECT_FLOAT_EQ(left->position.y, 640);
  std::optional<InputEvent> finger = ConvertSdlEvent(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f), wide);
  ASSERT_TRUE(finger);
  // 0.5 · 1280 = 640 pixels, and (640 − 437) / 0.5625 ≈ 360.9. The bar's rounded-down width, 437
  // for 437.5, is why a tolerance of 1 is needed.
  EXPECT_NEAR(finger->position.x, 360, 1);
  EXPECT_FLOAT_EQ(finger->position.y, 640);
  std::optional<InputEvent> inBar = ConvertSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 360), wide);
  ASSERT_TRUE(inBar);
  // (100 − 437) / 0.5625 ≈ −599: a press in the bar is passed on with a position off the canvas,
  // neither dropped nor clamped.
  EXPECT_LT(inBar->position.x, 0);
}

}  // namespace
}  // namespace engine
