#pragma once
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// Keeps every draw call of the frame, in order.
class RecordingBackend : public RenderBackend {
 public:
  struct Triangles {
    TextureId texture;
    std::vector<Vertex> vertices;
  };
  struct Label {
    std::string text;
    TextDraw draw;  // draw.text still views the component's string: read `text`
  };

  std::vector<Triangles> triangles;
  std::vector<Label> labels;
  std::vector<std::string> order;  // "triangles" or the text, per call

  // Every vertex of the frame, across calls.
  std::vector<Vertex> AllVertices() const {
    std::vector<Vertex> all;
    for (const auto& t : triangles) all.insert(all.end(), t.vertices.begin(), t.vertices.end());
    return all;
  }

  TextureId CreateTexture(int, int, std::span<const std::uint32_t>) override { return ++lastTexture_; }
  void DestroyTexture(TextureId) override {}
  void BeginFrame(Color) override {
    triangles.clear();
    labels.clear();
    order.clear();
  }
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices) override {
    triangles.push_back({texture, {vertices.begin(), vertices.end()}});
    order.push_back("triangles");
  }
  void DrawText(const TextDraw& text) override {
    labels.push_back({std::string(text.text), text});
    order.push_back(std::string(text.text));
  }
  Vec2 MeasureText(std::string_view text, float fontSize) override {
    return {static_cast<float>(text.size()) * fontSize * 0.5f, fontSize};
  }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }

 private:
  TextureId lastTexture_ = 0;
};

}  // namespace engine
