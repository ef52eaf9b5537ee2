#pragma once
#include <SDL2/SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/input_event.h"
#include "engine/render/frame_render_backend.h"
#include "engine/render/letterbox.h"
#include "engine/render/picture.h"

namespace engine {

struct WindowOptions {
  int width = 0, height = 0;          // in screen points, fitted to the usable screen; 0: FirstWindowSize
  std::optional<SDL_Point> position;  // top left corner; none: centred
  bool fullscreen = false;            // the desktop's size, without a mode change
  FrameRenderBackend::Options render;
  std::optional<Picture> icon;        // the window's icon; none: the desktop's own
};

// A picture as an SDL surface of its own pixels, for SDL_SetWindowIcon; null
// when SDL cannot make one.
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
SurfacePtr SurfaceOf(const Picture& picture);

// Where the window is, to open it there next time: the size and position it has
// when not fullscreen, and whether it is.
struct WindowPlacement {
  SDL_Point position{0, 0};
  SDL_Point size{0, 0};
  bool fullscreen = false;
};

// Pointer positions in window points to canvas units, when the window draws
// `pixelsPerPoint` pixels a point (2 on a high-density display): the drawing's
// letterbox in pixels, carried over to points so both agree exactly.
Letterbox PointerLetterbox(int widthPoints, int heightPoints, float pixelsPerPoint);

// The game's desktop window, its renderer and its input.
class SdlWindow {
 public:
  // Null, with `error` telling the player what to do, when there is no display
  // (also when SDL fell back to its offscreen driver, which shows nothing).
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  FrameRenderBackend& Renderer() { return *renderer_; }
  SDL_Window* Handle() const { return window_; }
  // Appends what happened since the last call; resizing updates the mapping of pointers.
  void PollEvents(std::vector<InputEvent>& events);
  // Waits for the first event the game cares about (or one that needs the window
  // drawn again), or until `due`; then appends it and whatever else came, as PollEvents does.
  void WaitEvents(std::vector<InputEvent>& events, std::chrono::steady_clock::time_point due);
  const Letterbox& CurrentLetterbox() const { return letterbox_; }
  // Runs `watch` for each press (a mouse button, a finger or a key down, no key repeats)
  // the moment SDL takes it in, on the thread that delivers it (the input thread on a phone, the main thread
  // on a desktop), before the press is queued for PollEvents. Null stops watching.
  using PressWatch = std::function<void(const InputEvent&)>;
  void WatchPresses(PressWatch watch);
  // F11 and Alt+Enter toggle it; leaving it restores the windowed size.
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  WindowPlacement Placement() const;
  // True once after the window's picture was lost or its size changed (and at first):
  // the next frame must be drawn even when it shows what the last one showed.
  bool TakeRedraw() { return std::exchange(redraw_, false); }

 private:
  explicit SdlWindow(SDL_Window* window);
  void Take(const SDL_Event& event, std::vector<InputEvent>& events);
  void UpdateLetterbox(int width, int height);
  static int SDLCALL OnSdlEvent(void* self, SDL_Event* event);

  SDL_Window* window_;
  WindowPlacement windowed_;  // kept while fullscreen
  std::unique_ptr<FrameRenderBackend> renderer_;
  Letterbox letterbox_;  // written on the main thread, read by the press watch under the lock
  std::mutex letterboxLock_;
  PressWatch pressWatch_;
  // Drivers without input of their own (dummy, offscreen) only get events pushed
  // by other threads, which SDL cannot wait for: they are polled instead.
  bool waitsForInput_ = true;
  bool redraw_ = true;
};

}  // namespace engine
