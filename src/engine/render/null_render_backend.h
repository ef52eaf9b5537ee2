#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// Draws nothing and keeps count of what it was asked to draw, for tests and
// headless runs. Text sizes are EstimateTextSize's.
class NullRenderBackend final : public RenderBackend {
 public:
  // What the frame in progress (or the last one) drew.
  struct FrameCounts {
    int triangles = 0;
    int texturedTriangles = 0;
    int texts = 0;
  };

  TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> rgba) override;
  void DestroyTexture(TextureId id) override;
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices) override;
  void DrawText(const TextDraw& text) override;
  Vec2 MeasureText(std::string_view text, float fontSize) override;
  void EndFrame() override;
  // Always false: there are no pixels to save.
  bool SaveScreenshot(const std::string& path) override;

  const FrameCounts& Counts() const { return counts_; }
  // The texts of the frame, in drawing order.
  const std::vector<std::string>& Texts() const { return texts_; }
  int FinishedFrames() const { return finishedFrames_; }
  std::size_t LiveTextures() const { return live_.size(); }

 private:
  FrameCounts counts_;
  std::vector<std::string> texts_;
  int finishedFrames_ = 0;
  TextureId nextId_ = 1;
  std::unordered_set<TextureId> live_;
};

}  // namespace engine
