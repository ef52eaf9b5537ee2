#include <SDL.h>

#include <cstdint>

#include "app/play_session.h"
#include "support/window_sizes.h"

namespace {

// The lobby in a window on SDL's dummy driver, resized as a player resizes it.
class WideLobbyTest : public PlaySession {
 protected:
  WideLobbyTest() : PlaySession(testing_support::Screen::DummyWindow) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartAndClaimTheDailyBonus());
    ASSERT_NO_FATAL_FAILURE(CloseTheLobbysPopups());
  }
  engine::FrameRenderBackend::Pixels Frame() {
    h().StepSeconds(0.5f);
    return h().LastFrame();
  }
  static std::uint32_t Rgb(std::uint32_t rgba) { return rgba >> 8; }
  static int Brightness(std::uint32_t rgba) {
    return static_cast<int>((rgba >> 24) + ((rgba >> 16) & 0xff) + ((rgba >> 8) & 0xff));
  }
};

TEST_F(WideLobbyTest, TheSkyRunsAcrossAWideWindowAndAPopupDimsItAllButATallWindowKeepsItsBars) {
  for (const testing_support::WindowSize& c : testing_support::kWideAndTallWindows) {
    SCOPED_TRACE(c.name);
    h().ResizeWindow(c.width, c.height);
    const auto frame = Frame();
    ASSERT_EQ(frame.width, c.width);
    if (!c.sides) {
      EXPECT_EQ(Rgb(frame.At(c.width / 2, 2)), 0u);
      EXPECT_EQ(Rgb(frame.At(c.width / 2, c.height - 3)), 0u);
      continue;
    }
    // The sky's gradient at the window's edges, the same as beside it on the canvas.
    const int middle = c.height / 2;
    EXPECT_NE(Rgb(frame.At(2, middle)), 0u);
    EXPECT_EQ(Rgb(frame.At(2, middle)), Rgb(frame.At(c.width - 3, middle)));
    // No dark seam where the canvas meets a side, even on a pixel the canvas covers in part.
    const engine::Letterbox& box = h().engine().window()->CurrentLetterbox();
    for (const int x : {static_cast<int>(box.offset.x) - 1, static_cast<int>(box.offset.x + box.canvasSize.x)}) {
      EXPECT_NEAR(Brightness(frame.At(x, middle)), Brightness(frame.At(2, middle)), 24) << "column " << x;
    }
    popups().Open(PopupType::PopupSettings);
    const auto dimmed = Frame();
    EXPECT_LT(Brightness(dimmed.At(2, middle)), Brightness(frame.At(2, middle)));
    while (Top() != PopupType::None) popups().Close();
  }
}

TEST_F(WideLobbyTest, FullscreenOnTheDesktopsWiderScreenShowsTheSides) {
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.state = SDL_PRESSED;
  f11.key.keysym.sym = SDLK_F11;
  ASSERT_EQ(SDL_PushEvent(&f11), 1);
  const auto frame = Frame();
  ASSERT_TRUE(h().engine().IsFullscreen());
  ASSERT_GT(frame.width * 16, frame.height * 9);  // the dummy display is wider than the canvas
  EXPECT_NE(Rgb(frame.At(2, frame.height / 2)), 0u);
}

}  // namespace
