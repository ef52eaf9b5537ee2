#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/frame_render_backend.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/software_render_backend.h"

namespace engine {

// The backends that draw real pixels offscreen: ours, and SDL's software renderer
// (which draws as the GPU one does).
struct BackendCase {
  const char* name;
  std::unique_ptr<FrameRenderBackend> (*offscreen)(int width, int height, const FrameRenderBackend::Options& options);
};

inline const BackendCase kBackendCases[] = {
    {"ours",
     [](int width, int height, const FrameRenderBackend::Options& options) -> std::unique_ptr<FrameRenderBackend> {
       return SoftwareRenderBackend::Offscreen(width, height, options);
     }},
    {"sdl",
     [](int width, int height, const FrameRenderBackend::Options& options) -> std::unique_ptr<FrameRenderBackend> {
       return SdlRenderBackend::Offscreen(width, height, options);
     }},
};

inline std::string BackendName(const ::testing::TestParamInfo<BackendCase>& info) { return info.param.name; }

}  // namespace engine
