#include "engine/platform/sdl_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/log.h"

namespace engine {
namespace {

class SdlWindowTest : public ::testing::Test {
 protected:
  // SDL's dummy video driver: windows without a display, drawn in software.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  static std::unique_ptr<SdlWindow> Open(WindowOptions options) {
    std::string error;
    Debug::SetQuiet(true);
    auto window = SdlWindow::Open(options, error);
    Debug::SetQuiet(false);
    EXPECT_NE(window, nullptr) << error;
    return window;
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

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
  WindowOptions options;
  options.width = 360;
  options.height = 640;
  auto window = Open(options);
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
  EXPECT_NEAR(width * 16.0 / 9, height, 2);
}

TEST_F(SdlWindowTest, PollsPointersThroughTheCurrentLetterbox) {
  WindowOptions options;
  options.width = 360;
  options.height = 640;
  auto window = Open(options);
  ASSERT_NE(window, nullptr);
  std::vector<InputEvent> events;
  window->PollEvents(events);  // whatever the window said on opening
  events.clear();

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

  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[0].position, (Vec2{360, 640}));
  EXPECT_EQ(events[1].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(events[1].position, (Vec2{0, 640}));
  EXPECT_EQ(events[2].type, InputEvent::Type::Back);
  EXPECT_FLOAT_EQ(window->CurrentLetterbox().scale, 0.5625f);
}

TEST_F(SdlWindowTest, DrawsIntoTheWindowAndKeepsTheFrameForScreenshots) {
  WindowOptions options;
  options.width = 360;
  options.height = 640;
  auto window = Open(options);
  ASSERT_NE(window, nullptr);
  RenderBackend& renderer = window->Renderer();
  Color green{0, 1, 0, 1};
  std::vector<Vertex> triangle = {{{0, 0}, green, {}}, {{720, 0}, green, {}}, {{0, 1280}, green, {}}};
  renderer.BeginFrame(Color::Black());
  renderer.DrawTriangles(0, triangle);
  renderer.EndFrame();
  auto pixels = window->Renderer().ReadFrame();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 360);
  EXPECT_EQ(pixels->At(20, 20), 0x00ff00ffu);
  EXPECT_EQ(pixels->At(350, 630), 0x000000ffu);
}

TEST_F(SdlWindowTest, WithoutADisplayTheErrorPointsToHeadless) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto window = SdlWindow::Open({}, error);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no display available"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
