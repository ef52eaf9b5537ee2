#include "engine/platform/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/text_input.h"
#include "engine/platform/first_window_size.h"
#include "engine/platform/sdl_event_converter.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/software_render_backend.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 960;  // when the screen's size is unknown
// A larger side makes WindowSize ignore the options.
constexpr int kMaxSide = 16384;
// How often a driver without input of its own looks for pushed events: a small
// share of an audio period, so a pushed touch is not held back.
constexpr std::chrono::microseconds kPushedEventPoll(200);

bool HasOwnInput() {
  // The driver name is null while video is not initialised, which counts as no input.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

// Reads SDL's last error, so it must be called before cleanup that could replace the message.
std::string NoDisplay(const std::string& what) {
  return what + " (" + SDL_GetError() + "); run with --headless to play without a window";
}

// The screen whose usable area shows the point, if any does.
std::optional<int> DisplayShowing(const SDL_Point& point) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && SDL_PointInRect(&point, &usable)) return i;
  }
  return std::nullopt;
}

// The size asked for or remembered, fitted to the usable area of the screen the window
// opens on; else the first run's size.
SDL_Point WindowSize(const WindowOptions& options) {
  SDL_Rect usable{};
  const int display = options.position ? DisplayShowing(*options.position).value_or(0) : 0;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = SDL_Rect{};
  bool given = options.width > 0 && options.height > 0 && options.width <= kMaxSide && options.height <= kMaxSide;
  if (given) return FitWindowSize({options.width, options.height}, usable);
  if (usable.w < 1 || usable.h < 1) return {kDefaultWidth, kDefaultHeight};
  return FirstWindowSize(usable);
}

// A remembered corner is kept only while some screen still shows it.
SDL_Point WindowPosition(const WindowOptions& options) {
  if (options.position && DisplayShowing(*options.position)) return *options.position;
  return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
}

bool TogglesFullscreen(const SDL_Keysym& key) {
  bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

// The window events after which the window no longer shows the last frame.
bool LosesPicture(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      return true;
    default:
      return false;
  }
}

}  // namespace

Letterbox PointerLetterbox(int widthPoints, int heightPoints, float pixelsPerPoint) {
  // The ratio is a divisor below, so zero or less is taken as 1.
  const float ratio = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  // The fit is made in pixels, as for drawing, then brought back to points, in which SDL reports
  // the mouse. At ratio 2 a window of 540 by 960 points is fitted as 1080 by 1920 pixels, and
  // scale, offset and canvas size are then halved.
  Letterbox box = Letterbox::Fit(static_cast<int>(std::lround(widthPoints * ratio)),
                                 static_cast<int>(std::lround(heightPoints * ratio)));
  box.target = {static_cast<float>(std::max(widthPoints, 1)), static_cast<float>(std::max(heightPoints, 1))};
  box.scale /= ratio;
  box.offset = box.offset * (1 / ratio);
  box.canvasSize = box.canvasSize * (1 / ratio);
  return box;
}

SurfacePtr SurfaceOf(const Picture& picture) {
  // The picture's 0xRRGGBBAA words are SDL's RGBA8888 on any byte order.
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_RGBA8888),
      &SDL_FreeSurface);
  if (!surface) return surface;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * sizeof(std::uint32_t);
  const auto* from = picture.Pixels().data();
  auto* to = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < picture.height(); ++y) {
    std::memcpy(to + static_cast<std::size_t>(y) * surface->pitch, from + static_cast<std::size_t>(y) * picture.width(),
                rowBytes);
  }
  return surface;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = NoDisplay("no display available");
    return nullptr;
  }
  // Without a display SDL quietly picks its offscreen driver, which shows nothing.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "offscreen") == 0) {
    SDL_SetError("SDL found no display and fell back to its offscreen driver");
    error = NoDisplay("no display available");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Point size = WindowSize(options), at = WindowPosition(options);
  SDL_Window* window =
      SDL_CreateWindow("lumo", at.x, at.y, size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = NoDisplay("the window could not be opened");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (options.icon) {
    if (SurfacePtr icon = SurfaceOf(*options.icon)) SDL_SetWindowIcon(window, icon.get());
  }
  std::unique_ptr<SdlWindow> result(new SdlWindow(window));
  // The GPU when there is one; else our own rasteriser, far faster than SDL's software renderer.
  result->renderer_ = SdlRenderBackend::ForWindow(window, options.render);
  if (!result->renderer_) result->renderer_ = SoftwareRenderBackend::ForWindow(window, options.render);
  if (!result->renderer_) {
    error = NoDisplay("the window has no renderer");
    return nullptr;
  }
  // While a frame is drawn the window system's input is read, so the press watch meets
  // a press then; the events wait in SDL's queue for the next frame.
  result->renderer_->WhileFinishing(&SDL_PumpEvents);
  // Opened windowed first, so that leaving fullscreen has a size to go back to.
  if (options.fullscreen) result->SetFullscreen(true);
  return result;
}

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) {
  int width = 1, height = 1;
  SDL_GetWindowSize(window_, &width, &height);
  UpdateLetterbox(width, height);
  waitsForInput_ = HasOwnInput();
  // SDL starts with text input on; it stays off until a text box takes the cursor.
  text_input::SetPlatformSwitch([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
}
SdlWindow::~SdlWindow() {
  text_input::SetPlatformSwitch(nullptr);
  WatchPresses(nullptr);
  renderer_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::WatchPresses(PressWatch watch) {
  // The watch is removed before its function is replaced and added only for a non-empty one, so
  // OnSdlEvent has something to call.
  if (pressWatch_) SDL_DelEventWatch(&SdlWindow::OnSdlEvent, this);
  pressWatch_ = std::move(watch);
  if (pressWatch_) SDL_AddEventWatch(&SdlWindow::OnSdlEvent, this);
}

int SDLCALL SdlWindow::OnSdlEvent(void* self, SDL_Event* event) {
  if (event->type != SDL_MOUSEBUTTONDOWN && event->type != SDL_FINGERDOWN && event->type != SDL_KEYDOWN) return 0;
  auto& window = *static_cast<SdlWindow*>(self);
  Letterbox letterbox;
  {
    std::lock_guard hold(window.letterboxLock_);
    letterbox = window.letterbox_;
  }
  std::optional<InputEvent> press = ConvertSdlEvent(*event, letterbox);  // none for a key's repeats
  using Type = InputEvent::Type;
  if (press && (press->type == Type::PointerDown || press->type == Type::KeyDown)) window.pressWatch_(*press);
  return 0;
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
    if (events.size() > before || redraw_) return;
  }
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (fullscreen == IsFullscreen()) return;
  // Must be read before the switch, while the window still has its windowed size and place.
  if (fullscreen) windowed_ = Placement();
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Debug::LogWarning(std::string("the window cannot change to or from fullscreen: ") + SDL_GetError());
    return;
  }
  if (!fullscreen) {
    SDL_SetWindowSize(window_, windowed_.size.x, windowed_.size.y);
    SDL_SetWindowPosition(window_, windowed_.position.x, windowed_.position.y);
  }
  // Not every driver says it resized the window.
  int width = 1, height = 1;
  SDL_GetWindowSize(window_, &width, &height);
  UpdateLetterbox(width, height);
}

// The desktop fullscreen flag contains this bit, so the test covers both kinds.
bool SdlWindow::IsFullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }

WindowPlacement SdlWindow::Placement() const {
  // While fullscreen, the remembered windowed place is reported, so storing the result does not
  // lose it.
  if (IsFullscreen()) return {windowed_.position, windowed_.size, true};
  WindowPlacement placement;
  SDL_GetWindowPosition(window_, &placement.position.x, &placement.position.y);
  SDL_GetWindowSize(window_, &placement.size.x, &placement.size.y);
  return placement;
}

void SdlWindow::UpdateLetterbox(int width, int height) {
  // Drawing is in pixels, which a high-density display has more of than the window has points.
  int points = 0, pixels = 0, unused = 0;
  SDL_GetWindowSize(window_, &points, &unused);
  SDL_GetWindowSizeInPixels(window_, &pixels, &unused);
  const Letterbox box = PointerLetterbox(width, height, points > 0 && pixels > 0 ? static_cast<float>(pixels) / points : 1);
  redraw_ = true;
  std::lock_guard hold(letterboxLock_);
  letterbox_ = box;
}

void SdlWindow::Take(const SDL_Event& event, std::vector<InputEvent>& events) {
  if (event.type == SDL_WINDOWEVENT && LosesPicture(event.window.event)) redraw_ = true;
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    UpdateLetterbox(event.window.data1, event.window.data2);
  }
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && TogglesFullscreen(event.key.keysym)) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat) SetFullscreen(!IsFullscreen());
    return;
  }
  if (std::optional<InputEvent> converted = ConvertSdlEvent(event, letterbox_)) events.push_back(*converted);
  if (event.type == SDL_DROPFILE) SDL_free(event.drop.file);  // SDL hands the path over to be freed
}

}  // namespace engine
