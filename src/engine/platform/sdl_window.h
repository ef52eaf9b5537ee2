#pragma once
#include <SDL2/SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/input_event.h"
#include "engine/render/letterbox.h"
#include "engine/render/sdl_render_backend.h"

namespace engine {

struct WindowOptions {
  int width = 0, height = 0;  // 0: 540×960, or less to fit the display
  bool fullscreen = false;    // the desktop's size, without a mode change
  SdlRenderBackend::Options render;
};

// The game's desktop window, its renderer and its input.
class SdlWindow {
 public:
  // Null, with `error` telling the player what to do, when there is no display.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlRenderBackend& Renderer() { return *renderer_; }
  SDL_Window* Handle() const { return window_; }
  // Appends what happened since the last call; resizing updates the mapping of pointers.
  void PollEvents(std::vector<InputEvent>& events);
  // Waits for the first event the game cares about, or until `due`; then appends
  // it and whatever else came, as PollEvents does.
  void WaitEvents(std::vector<InputEvent>& events, std::chrono::steady_clock::time_point due);
  const Letterbox& CurrentLetterbox() const { return letterbox_; }
  // Fills the desktop (no mode change) or goes back to the window; false when refused.
  bool SetFullscreen(bool on);

 private:
  explicit SdlWindow(SDL_Window* window);
  void Take(const SDL_Event& event, std::vector<InputEvent>& events);

  SDL_Window* window_;
  std::unique_ptr<SdlRenderBackend> renderer_;
  Letterbox letterbox_;
  // Drivers without input of their own (dummy, offscreen) only get events pushed
  // by other threads, which SDL cannot wait for: they are polled instead.
  bool waitsForInput_ = true;
};

}  // namespace engine
