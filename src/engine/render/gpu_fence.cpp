/*
 * Lets a thread keep working until the GPU has finished the commands sent so far, by polling an
 * OpenGL fence. For yields an object only once all four entry points are found, so WaitWhile calls
 * them unchecked, on the thread where the context is current.
 */
#include "engine/render/gpu_fence.h"

#include <cstring>
#include <thread>

namespace engine {

std::optional<GpuFence> GpuFence::For(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return std::nullopt;
  // The renderer's context is current on this thread once SDL has sent it anything.
  if (SDL_RenderFlush(renderer) != 0 || !SDL_GL_GetCurrentContext()) return std::nullopt;
  if (!SDL_GL_ExtensionSupported("GL_ARB_sync")) return std::nullopt;
  GpuFence fence;
  fence.fenceSync_ = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
  fence.clientWaitSync_ = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
  fence.deleteSync_ = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
  fence.flush_ = reinterpret_cast<void(APIENTRY*)()>(SDL_GL_GetProcAddress("glFlush"));
  if (!fence.fenceSync_ || !fence.clientWaitSync_ || !fence.deleteSync_ || !fence.flush_) return std::nullopt;
  return fence;
}

void GpuFence::WaitWhile(const std::function<void()>& work, std::chrono::microseconds poll) const {
  GLsync drawn = fenceSync_(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!drawn) return;
  // The wait below does not flush, so without this the fence might never reach the GPU and the
  // loop would not end.
  flush_();
  while (clientWaitSync_(drawn, 0, 0) == GL_TIMEOUT_EXPIRED) {
    work();
    std::this_thread::sleep_for(poll);
  }
  deleteSync_(drawn);
}

}  // namespace engine
