#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/font_finder.h"
#include "engine/render/letterbox.h"
#include "engine/render/render_backend.h"

namespace engine {

// A backend that draws real pixels, into a window or offscreen, the canvas
// letterboxed into its target: the GPU one or our own software one.
class FrameRenderBackend : public RenderBackend {
 public:
  struct Options {
    std::string font = kDefaultFontFamily;  // family name, or a font file's path
    std::size_t cachedTexts = 256;
    bool vsync = true;  // window targets only
    int drawThreads = 0;  // our software rasteriser's: 0, one per core (at most 4); 1, the calling thread alone
  };
  struct Stats {
    std::uint64_t texturesMade = 0;  // every texture ever made: pictures, texts, frame
    std::size_t cachedTexts = 0;
  };
  // The last finished frame, each pixel 0xRRGGBBAA, row by row.
  struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;
    std::uint32_t At(int x, int y) const { return rgba[static_cast<std::size_t>(y) * width + x]; }
  };

  float PixelsPerUnit() const override { return CurrentLetterbox().scale; }
  CanvasArea ShownArea() const override { return CurrentLetterbox().Shown(); }
  bool SaveScreenshot(const std::string& path) override;

  // None (and a log line) before the first finished frame.
  virtual std::optional<Pixels> ReadFrame() = 0;
  virtual Stats GetStats() const = 0;
  virtual bool HasFont() const = 0;
  virtual const Letterbox& CurrentLetterbox() const = 0;
  // What the drawing thread does, again and again, while it waits for a frame to be
  // finished (our bands drawn, the GPU done): a window reads its input there, so a
  // press is met while a frame is drawn rather than after it.
  void WhileFinishing(std::function<void()> work) { whileFinishing_ = std::move(work); }

 protected:
  // How often the waiting thread does that work: a small share of an audio period.
  static constexpr std::chrono::microseconds kFinishingPoll{200};
  std::function<void()> whileFinishing_;
};

// True when a target of this many pixels can be made; logs why not.
bool IsValidTargetSize(int width, int height);

}  // namespace engine
