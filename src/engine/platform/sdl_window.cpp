#include "engine/platform/sdl_window.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/platform/sdl_event_converter.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
constexpr int kMaxSide = 16384;
constexpr float kDisplayShare = 0.9f;  // leave room for the desktop's panels and the title bar

std::string NoDisplay(const std::string& what) {
  return what + " (" + SDL_GetError() + "); run with --headless to play without a window";
}

// The default size, shrunk to fit the display at the canvas's proportions.
SDL_Point DefaultSize() {
  SDL_Rect usable{0, 0, kDefaultWidth, kDefaultHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {kDefaultWidth, kDefaultHeight};
  float fit = std::min({1.f, usable.w * kDisplayShare / kDefaultWidth, usable.h * kDisplayShare / kDefaultHeight});
  return {std::max(1, static_cast<int>(kDefaultWidth * fit)), std::max(1, static_cast<int>(kDefaultHeight * fit))};
}

SDL_Point WindowSize(const WindowOptions& options) {
  bool given = options.width > 0 && options.height > 0 && options.width <= kMaxSide && options.height <= kMaxSide;
  return given ? SDL_Point{options.width, options.height} : DefaultSize();
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = NoDisplay("no display available");
    return nullptr;
  }
  SDL_Point size = WindowSize(options);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window =
      SDL_CreateWindow("lumo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!window) {
    error = NoDisplay("the window could not be opened");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> result(new SdlWindow(window));
  result->renderer_ = SdlRenderBackend::ForWindow(window, options.render);
  if (!result->renderer_) {
    error = NoDisplay("the window has no renderer");
    return nullptr;
  }
  return result;
}

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) {
  int width = 1, height = 1;
  SDL_GetWindowSize(window_, &width, &height);
  letterbox_ = Letterbox::Fit(width, height);
}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::PollEvents(std::vector<InputEvent>& events) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      letterbox_ = Letterbox::Fit(event.window.data1, event.window.data2);
    }
    if (std::optional<InputEvent> converted = ConvertSdlEvent(event, letterbox_)) events.push_back(*converted);
  }
}

}  // namespace engine
