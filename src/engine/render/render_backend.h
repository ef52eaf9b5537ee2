#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

// The game draws on a portrait canvas of these reference units, y down; the
// backend scales it into its target, letterboxed.
inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

using TextureId = std::uint32_t;  // 0 = no texture (plain colour)

// A box of the canvas's plane, canvas units; by default the canvas itself.
struct CanvasArea {
  Vec2 min{0, 0};
  Vec2 max{kCanvasWidth, kCanvasHeight};
};

struct Vertex {
  Vec2 position;  // canvas units
  Color color;
  Vec2 uv;        // 0..1 over the texture
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextDraw {
  std::string_view text;  // UTF-8
  float fontSize = 32;    // canvas units
  Color color;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = false;      // break lines at the box width
  Affine transform;       // box-local to canvas: box spans (0,0)..(size)
  Vec2 size;              // box size, box-local units
  // The part of the canvas the text shows in, as a scrolled list's mask cuts it.
  Vec2 clipMin{0, 0}, clipMax{kCanvasWidth, kCanvasHeight};
};

// Draws one frame. Runs on the main thread; each hook is called between
// BeginFrame and EndFrame except texture creation, measuring and screenshots.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Uploads straight (non-premultiplied) pixels, row by row, each 0xRRGGBBAA;
  // returns 0 (and a log line) on failure. Pictures are filtered linearly, so
  // transparent pixels should keep their neighbours' colour.
  virtual TextureId CreateTexture(int width, int height, std::span<const std::uint32_t> rgba) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  // Target pixels per canvas unit now, so pictures can be drawn at the size they show.
  virtual float PixelsPerUnit() const { return 1; }
  // Takes the target's size now (a window resized), as BeginFrame does, so that what
  // is measured for the next frame fits it.
  virtual void FitTarget() {}
  // What the target shows of the canvas's plane: more than the canvas when the target
  // is of another shape (a wide window's sides), which only a WindowSpan draws into.
  virtual CanvasArea ShownArea() const { return {}; }
  // Clears the whole target.
  virtual void BeginFrame(Color clear) = 0;
  // A triangle list (three vertices each) in canvas units.
  virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices) = 0;
  virtual void DrawText(const TextDraw& text) = 0;
  // Size of the text unwrapped (lines break only at '\n'), in canvas units.
  virtual Vec2 MeasureText(std::string_view text, float fontSize) = 0;
  // Size of the text broken into lines at most `width` wide, as DrawText breaks a wrapped
  // text. By default a guess from MeasureText; backends with a font break it as they draw.
  virtual Vec2 MeasureWrappedText(std::string_view text, float fontSize, float width);
  // Texts from now on are in `language` (a string table code, "ja"): a backend
  // with fonts draws Han characters in that language's forms.
  virtual void SetTextLanguage(std::string_view /*language*/) {}
  virtual void EndFrame() = 0;

  // Layers keep a drawing across frames, so a still backdrop is painted once and
  // then copied. A layer has the target's resolution and starts opaque black;
  // what is copied out replaces what lies beneath. 0 when the backend has none.
  virtual TextureId CreateLayer() { return 0; }
  // Until EndLayer, drawing goes into the layer, cleared first.
  virtual void BeginLayer(TextureId) {}
  virtual void EndLayer() {}
  // Copies the layer's part under the box (canvas units) into the frame; false when
  // the layer was painted for another target size and must be painted again.
  virtual bool DrawLayer(TextureId, Vec2 /*min*/, Vec2 /*max*/) { return false; }

  // Writes the last finished frame as PNG; false (and a log line) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

// True when `count` pixels make a width × height picture of a size a backend
// takes; logs why not.
bool IsValidTextureData(int width, int height, std::size_t count);

}  // namespace engine
