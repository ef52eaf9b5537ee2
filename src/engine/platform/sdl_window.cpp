#include "engine/platform/sdl_window.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/sdl_event_converter.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
constexpr int kMaxSide = 16384;
constexpr float kDisplayShare = 0.9f;  // leave room for the desktop's panels and the title bar
// How often a driver without input of its own looks for pushed events: a small
// share of an audio period, so a pushed touch is not held back.
constexpr std::chrono::microseconds kPushedEventPoll(200);

bool HasOwnInput() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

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
  waitsForInput_ = HasOwnInput();
}

bool SdlWindow::SetFullscreen(bool on) {
  return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::PollEvents(std::vector<InputEvent>& events) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Take(event, events);
}

void SdlWindow::WaitEvents(std::vector<InputEvent>& events, std::chrono::steady_clock::time_point due) {
  using namespace std::chrono;
  const std::size_t before = events.size();
  for (auto left = due - steady_clock::now(); left > steady_clock::duration::zero();
       left = due - steady_clock::now()) {
    SDL_Event event;
    bool got = false;
    if (waitsForInput_ && left >= milliseconds(1)) {
      got = SDL_WaitEventTimeout(&event, static_cast<int>(duration_cast<milliseconds>(left).count())) != 0;
    } else {
      std::this_thread::sleep_for(std::min<steady_clock::duration>(left, kPushedEventPoll));
      got = SDL_PollEvent(&event) != 0;
    }
    if (!got) continue;
    Take(event, events);
    PollEvents(events);
    if (events.size() > before) return;
  }
}

void SdlWindow::Take(const SDL_Event& event, std::vector<InputEvent>& events) {
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    letterbox_ = Letterbox::Fit(event.window.data1, event.window.data2);
  }
  if (std::optional<InputEvent> converted = ConvertSdlEvent(event, letterbox_)) events.push_back(*converted);
}

}  // namespace engine
