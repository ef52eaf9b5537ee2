/*
 * Opens real SDL windows on a driver that needs no display and checks their size, events, drawing,
 * fullscreen switching and placement. Many tests open a 360 by 640 window, half the canvas. The
 * event tests push into SDL's queue and let PollEvents turn the entries into game events, which
 * also updates the letterbox used for later pointers. The drawing tests read pixels back from the
 * renderer or from the window's own surface. The last tests cover failure to open and the icon's
 * surface.
 */
#include "engine/platform/sdl_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"
#include "engine/base/text_input.h"
#include "engine/platform/first_window_size.h"
#include "engine/render/software_render_backend.h"

namespace engine {
namespace {

class SdlWindowTest : public ::testing::Test {
 protected:
  // SDL's dummy video driver: windows without a display, drawn in software.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // Hushes the log while SDL opens the window. A failure is recorded here with its error text, but
  // the null still comes back, so the caller has to check it before use.
  static std::unique_ptr<SdlWindow> Open(WindowOptions options) {
    std::string error;
    Debug::SetQuiet(true);
    auto window = SdlWindow::Open(options, error);
    Debug::SetQuiet(false);
    EXPECT_NE(window, nullptr) << error;
    return window;
  }

  static WindowOptions Portrait360() {
    WindowOptions options;
    options.width = 360;
    options.height = 640;
    return options;
  }

  // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
  // number on error. ASSERT here leaves this helper, not the calling test.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
  }

  static SDL_Event LeftPress(int x, int y) {
    SDL_Event e{};
    e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
};

TEST_F(SdlWindowTest, OpensAResizableWindowOfTheGivenSize) {
  auto window = Open(Portrait360());
  ASSERT_NE(window, nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(window->Handle(), &width, &height);
  EXPECT_EQ(width, 360);
  EXPECT_EQ(height, 640);
  EXPECT_STREQ(SDL_GetWindowTitle(window->Handle()), "lumo");
  EXPECT_TRUE(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_RESIZABLE);
  EXPECT_FLOAT_EQ(window->CurrentLetterbox().scale, 0.5f);
}

TEST_F(SdlWindowTest, DefaultSizeIsPortraitAndFitsTheDisplay) {
  auto window = Open({});
  ASSERT_NE(window, nullptr);
  int width = 0, height = 0;
  SDL_GetWindowSize(window->Handle(), &width, &height);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  EXPECT_LE(width, 540);
  EXPECT_LE(height, std::min(960, usable.h));
  // Sides rounded to whole pixels miss 9:16 slightly, hence the 2 pixels of slack.
  EXPECT_NEAR(width * 16.0 / 9, height, 2);
  SDL_Point first = FirstWindowSize(usable);
  EXPECT_EQ(width, first.x);
  EXPECT_EQ(height, first.y);
}

// SDL starts with text input on; the window keeps it off but while a text box has the cursor.
TEST_F(SdlWindowTest, TextInputIsOnOnlyWhileTheGameAsksForIt) {
  auto window = Open(Portrait360());
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(SDL_IsTextInputActive());
  text_input::Set(true);
  EXPECT_TRUE(SDL_IsTextInputActive());
  text_input::Set(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlWindowTest, PollsPointersThroughTheCurrentLetterbox) {
  auto window = Open(Portrait360());
  ASSERT_NE(window, nullptr);
  std::vector<InputEvent> events;
  window->PollEvents(events);  // whatever the window said on opening
  events.clear();

  // This press is queued before the resize and has to use the old letterbox: 180 / 0.5 = 360. The
  // one after it uses 1280 by 720, where pixel 437 is the canvas's left edge. Converting the whole
  // batch with one letterbox would misplace one of the two.
  Push(LeftPress(180, 320));
  SDL_Event resized{};
  resized.window.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.data1 = 1280;
  resized.window.data2 = 720;
  Push(resized);
  Push(LeftPress(437, 360));
  SDL_Event escape{};
  escape.key.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  Push(escape);
  window->PollEvents(events);

  // The resize is used up by the window, so three of the four pushed events come out, in order.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[0].position, (Vec2{360, 640}));
  EXPECT_EQ(events[1].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[1].position, (Vec2{0, 640}));
  EXPECT_EQ(events[2].type, InputEvent::Type::Back);
  EXPECT_FLOAT_EQ(window->CurrentLetterbox().scale, 0.5625f);
}

TEST_F(SdlWindowTest, DrawsIntoTheWindowAndKeepsTheFrameForScreenshots) {
  auto window = Open(Portrait360());
  ASSERT_NE(window, nullptr);
  RenderBackend& renderer = window->Renderer();
  Color green{0, 1, 0, 1};
  // Covers the canvas above the diagonal from top right to bottom left. Pixel 20, 20 is canvas 40,
  // 40 and lies inside; pixel 350, 630 is canvas 700, 1260 and shows the black background.
  std::vector<Vertex> triangle = {{{0, 0}, green, {}}, {{720, 0}, green, {}}, {{0, 1280}, green, {}}};
  renderer.BeginFrame(Color::Black());
  renderer.DrawTriangles(0, triangle);
  renderer.EndFrame();
  auto pixels = window->Renderer().ReadFrame();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 360);
  // Pixels read as red, green, blue, alpha from the highest byte down.
  EXPECT_EQ(pixels->At(20, 20), 0x00ff00ffu);
  EXPECT_EQ(pixels->At(350, 630), 0x000000ffu);
}

// SDL's dummy driver has no GPU renderer, so the window draws with our rasteriser into its surface.
TEST_F(SdlWindowTest, WithoutAGpuTheFrameIsShownInTheWindowSurfaceThroughResizes) {
  auto window = Open(Portrait360());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(dynamic_cast<SoftwareRenderBackend*>(&window->Renderer()), nullptr);
  // Two triangles that make up the lower half of the canvas, in blue over the green background.
  const std::vector<Vertex> lower = {{{0, 640}, {0, 0, 1, 1}, {}}, {{720, 640}, {0, 0, 1, 1}, {}},
                                     {{720, 1280}, {0, 0, 1, 1}, {}}, {{0, 640}, {0, 0, 1, 1}, {}},
                                     {{720, 1280}, {0, 0, 1, 1}, {}}, {{0, 1280}, {0, 0, 1, 1}, {}}};
  // 200 by 400 is narrower than the canvas's shape: the scale is 200 / 720 ≈ 0.278 and the canvas
  // about 356 pixels high, with bars above and below.
  for (SDL_Point size : {SDL_Point{360, 640}, SDL_Point{200, 400}}) {
    SCOPED_TRACE(size.x);
    SDL_SetWindowSize(window->Handle(), size.x, size.y);
    std::vector<InputEvent> events;
    // Lets the window take in the new size before it draws.
    window->PollEvents(events);
    window->Renderer().BeginFrame(Color::Hex(0x00ff00));
    window->Renderer().DrawTriangles(0, lower);
    window->Renderer().EndFrame();
    // Fetched anew after each resize, as SDL gives up the old surface when the window's size
    // changes.
    SDL_Surface* surface = SDL_GetWindowSurface(window->Handle());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, size.x);
    auto rgbAt = [surface](int x, int y) {
      Uint8 r = 0, g = 0, b = 0;
      // Rows are pitch bytes apart, so the row is found in bytes before the cast to 32-bit pixels.
      const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
      return (r << 16) | (g << 8) | b;
    };
    const Letterbox& box = window->Renderer().CurrentLetterbox();
    const int middle = static_cast<int>(box.offset.x + box.canvasSize.x / 2);
    // Two pixels inside the canvas's edge, clear of the bars and of rounding.
    EXPECT_EQ(rgbAt(middle, static_cast<int>(box.offset.y) + 2), 0x00ff00);
    EXPECT_EQ(rgbAt(middle, static_cast<int>(box.offset.y + box.canvasSize.y) - 2), 0x0000ff);
    EXPECT_EQ(window->Renderer().ReadFrame()->width, size.x);
  }
}

TEST_F(SdlWindowTest, F11AndAltEnterToggleFullscreenAndLeavingItRestoresTheWindowedSize) {
  auto window = Open(Portrait360());
  ASSERT_NE(window, nullptr);
  std::vector<InputEvent> events;
  window->PollEvents(events);
  const struct {
    const char* keys;
    SDL_Event press;
    bool fullscreen;
  } cases[] = {
      {"F11", KeyDown(SDLK_F11), true},
      {"F11 again", KeyDown(SDLK_F11), false},
      {"Alt+Enter", KeyDown(SDLK_RETURN, KMOD_LALT), true},
      {"Enter alone", KeyDown(SDLK_RETURN), true},
      {"Alt+keypad Enter", KeyDown(SDLK_KP_ENTER, KMOD_RALT), false},
  };
  // The rows run in order on one window, and each starts from the mode the last one left. Enter
  // alone expects fullscreen because Alt+Enter switched it on just before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    events.clear();
    Push(c.press);
    window->PollEvents(events);
    EXPECT_EQ(window->IsFullscreen(), c.fullscreen);
    EXPECT_EQ(static_cast<bool>(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP), c.fullscreen);
    // Only a key that does not toggle reaches the game.
    bool gameSawKey = std::any_of(events.begin(), events.end(), [](const InputEvent& e) { return e.type == InputEvent::Type::KeyDown; });
    EXPECT_EQ(gameSawKey, c.press.key.keysym.sym == SDLK_RETURN && !(c.press.key.keysym.mod & KMOD_ALT));
    int width = 0, height = 0;
    SDL_GetWindowSize(window->Handle(), &width, &height);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    EXPECT_EQ(width, c.fullscreen ? display.w : 360);
    EXPECT_EQ(height, c.fullscreen ? display.h : 640);
    // The pointer mapping follows the new size.
    EXPECT_FLOAT_EQ(window->CurrentLetterbox().target.x, static_cast<float>(width));
    // Placement reports the windowed size even in fullscreen, so that size is what can be
    // remembered.
    WindowPlacement placement = window->Placement();
    EXPECT_EQ(placement.fullscreen, c.fullscreen);
    EXPECT_EQ(placement.size.x, 360);
    EXPECT_EQ(placement.size.y, 640);
  }
}

TEST_F(SdlWindowTest, OpensAtARememberedCornerOnlyWhileAScreenShowsIt) {
  const struct {
    SDL_Point remembered;
    bool kept;
  } cases[] = {{{40, 30}, true}, {{5000, 5000}, false}, {{-900, 10}, false}};
  // At x = −900 a window 360 wide ends at −540, left of the display; 5000, 5000 is past its far
  // corner. Both fall back to the centre.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.remembered.x) + "," + std::to_string(c.remembered.y));
    WindowOptions options = Portrait360();
    options.position = c.remembered;
    auto window = Open(options);
    ASSERT_NE(window, nullptr);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    SDL_Point centred{(display.w - 360) / 2, (display.h - 640) / 2};
    SDL_Point at = window->Placement().position;
    EXPECT_EQ(at.x, c.kept ? c.remembered.x : centred.x);
    EXPECT_EQ(at.y, c.kept ? c.remembered.y : centred.y);
  }
}

TEST_F(SdlWindowTest, AHighDensityWindowMapsPointersExactlyAsItsPixelsAreDrawn) {
  const struct {
    int width, height;
    float pixelsPerPoint;
  } cases[] = {{360, 640, 1}, {400, 700, 2}, {1280, 720, 2}, {376, 668, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.pixelsPerPoint));
    Letterbox drawn = Letterbox::Fit(static_cast<int>(c.width * c.pixelsPerPoint), static_cast<int>(c.height * c.pixelsPerPoint));
    // Built in points yet placed as the pixel letterbox is. For 1280 by 720 at 2, the bar is 875
    // pixels or 437.5 points, while a fit made in points would round it to 437 and shift the
    // pointer by 0.5 / 0.5625 ≈ 0.9 canvas units.
    Letterbox pointers = PointerLetterbox(c.width, c.height, c.pixelsPerPoint);
    for (Vec2 point : {Vec2{0, 0}, Vec2{123, 456}, Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}}) {
      Vec2 expected = drawn.ToCanvas(point * c.pixelsPerPoint);
      Vec2 mapped = pointers.ToCanvas(point);
      EXPECT_NEAR(mapped.x, expected.x, 1e-3f);
      EXPECT_NEAR(mapped.y, expected.y, 1e-3f);
    }
    EXPECT_EQ(pointers.target, (Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}));
  }
}

TEST_F(SdlWindowTest, DrawsAtTheWindowsPixelSize) {
  auto window = Open(Portrait360());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_ALLOW_HIGHDPI);
  int pixelsWide = 0, pixelsHigh = 0;
  SDL_GetWindowSizeInPixels(window->Handle(), &pixelsWide, &pixelsHigh);
  EXPECT_EQ(window->Renderer().CurrentLetterbox().target, (Vec2{static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)}));
}

TEST_F(SdlWindowTest, SdlsQuietFallBackToItsOffscreenDriverIsNoDisplay) {
  // Replaces the driver that SetUp chose; SetUp puts it back before the next test. Open is called
  // directly, as the helper would count the missing window as a failure.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto window = SdlWindow::Open({}, error);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("offscreen"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST_F(SdlWindowTest, WithoutADisplayTheErrorPointsToHeadless) {
  // An unknown driver name makes SDL's video start-up fail, as it would on a machine without a
  // display.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto window = SdlWindow::Open({}, error);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no display available"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

// The window's icon goes to SDL as a surface: each pixel must keep its colour
// and its alpha (a byte order mixed up shows a blue icon, or none at all).
TEST_F(SdlWindowTest, AnIconSurfaceHasThePicturesPixels) {
  Picture picture(5, 3);  // odd sizes, so that a row's pitch would show
  picture.Clear(Color::Hex(0x2b2d5c));
  // Covers columns 2 to 4 of rows 0 and 1, so 3, 1 is inside and 0, 0 outside. Two different
  // colours keep a surface of one flat colour from passing.
  picture.FillRoundedRect({2, 0}, {3, 2}, 0, Color::Hex(0xffb347, 0.5f));
  const Color corner = picture.At(0, 0), spot = picture.At(3, 1);
  ASSERT_NE(corner, spot);
  SurfacePtr surface = SurfaceOf(picture);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  ASSERT_EQ(surface->w, 5);
  ASSERT_EQ(surface->h, 3);
  auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255)); };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      Uint32 word;
      // memcpy reads the four bytes without asking for an aligned Uint32. The pitch may be wider
      // than 5 · 4 = 20 bytes.
      std::memcpy(&word, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, sizeof word);
      Uint8 r, g, b, a;
      SDL_GetRGBA(word, surface->format, &r, &g, &b, &a);
      const Color want = picture.At(x, y);
      EXPECT_EQ((std::array<int, 4>{r, g, b, a}),
                (std::array<int, 4>{byte(want.r), byte(want.g), byte(want.b), byte(want.a)}))
          << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace engine
