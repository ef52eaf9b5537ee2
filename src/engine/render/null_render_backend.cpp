/*
 * Answers the renderer's calls with bookkeeping alone: live texture ids, and the triangles and
 * texts of the current frame. BeginFrame starts the counts afresh, so they can still be read after
 * EndFrame.
 */
#include "engine/render/null_render_backend.h"

#include "engine/base/log.h"
#include "engine/render/text_estimate.h"

namespace engine {

TextureId NullRenderBackend::CreateTexture(int width, int height, std::span<const std::uint32_t> rgba) {
  // 0 means failure, and also "no texture" in DrawTriangles, which is why ids start at 1. They are
  // not reused after a destroy.
  if (!IsValidTextureData(width, height, rgba.size())) return 0;
  live_.insert(nextId_);
  return nextId_++;
}

void NullRenderBackend::DestroyTexture(TextureId id) { live_.erase(id); }

void NullRenderBackend::BeginFrame(Color) {
  counts_ = {};
  texts_.clear();
}

void NullRenderBackend::DrawTriangles(TextureId texture, std::span<const Vertex> vertices) {
  // Leftover vertices are not counted: 7 make 2 triangles.
  int triangles = static_cast<int>(vertices.size() / 3);
  counts_.triangles += triangles;
  if (texture != 0) counts_.texturedTriangles += triangles;
}

void NullRenderBackend::DrawText(const TextDraw& text) {
  ++counts_.texts;
  texts_.emplace_back(text.text);
}

Vec2 NullRenderBackend::MeasureText(std::string_view text, float fontSize) {
  return EstimateTextSize(text, fontSize);
}

void NullRenderBackend::EndFrame() { ++finishedFrames_; }

bool NullRenderBackend::SaveScreenshot(const std::string& path) {
  Debug::LogError("screenshot " + path + " not saved: the headless renderer keeps no pixels");
  return false;
}

}  // namespace engine
