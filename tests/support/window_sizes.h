#pragma once

namespace testing_support {

// Window shapes a desktop player has: two wide screens, whose sides the game fills,
// and a tall window, which keeps black bars above and below the canvas.
struct WindowSize {
  const char* name;
  int width, height;
  bool sides;
};

inline constexpr WindowSize kWideAndTallWindows[] = {
    {"1920x1080", 1920, 1080, true},
    {"1366x768", 1366, 768, true},
    {"tall, 540x1200", 540, 1200, false},
};

}  // namespace testing_support
