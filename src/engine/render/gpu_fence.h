#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <chrono>
#include <functional>
#include <optional>

namespace engine {

// Lets the thread that drew a frame with SDL's OpenGL renderer do other work while the
// GPU (or Mesa's llvmpipe threads) draws it, rather than wait inside the present. It
// needs the renderer's context current and OpenGL's sync objects; other renderers have
// none.
class GpuFence {
 public:
  static std::optional<GpuFence> For(SDL_Renderer* renderer);

  // Sends the commands SDL queued on their way and does `work` every `poll` until the
  // GPU has drawn them all.
  void WaitWhile(const std::function<void()>& work, std::chrono::microseconds poll) const;

 private:
  GpuFence() = default;

  PFNGLFENCESYNCPROC fenceSync_ = nullptr;
  PFNGLCLIENTWAITSYNCPROC clientWaitSync_ = nullptr;
  PFNGLDELETESYNCPROC deleteSync_ = nullptr;
  void(APIENTRY* flush_)() = nullptr;
};

}  // namespace engine
