#pragma once
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/render/pixel_buffer.h"
#include "engine/render/textured_triangle.h"
#include "engine/render/upright_copy.h"

namespace engine {

// What one drawing thread reuses from draw to draw, so steady frames allocate nothing.
struct DrawScratch {
  CopyScratch copy;
  std::vector<std::uint32_t> triangleRow;
};

// A frame's drawing, recorded in order and drawn later, a band of rows at a time.
// Every operation writes a pixel from that pixel's row of its target (and, for a
// layer's copy, the same row of the layer), so bands drawn apart on different
// threads give what one pass gives. Holds raw pointers: what it names must live
// and keep its pixels until the list is drawn.
class DrawList {
 public:
  // The whole target black, the canvas inside it `colour`.
  void Clear(PixelBuffer& target, PixelRect canvas, std::uint32_t colour);
  void Fill(PixelBuffer& target, PixelRect clip, double left, double top, double right, double bottom,
            std::uint32_t colour);
  void Copy(PixelBuffer& target, PixelRect clip, const PixelBuffer& picture, bool opaque, const UprightCopy& copy);
  void Triangle(PixelBuffer& target, PixelRect clip, const PixelBuffer* picture, const TrianglePoint (&points)[3]);
  // The part's pixels of `source`, a layer the target's size, replace the target's.
  void CopyLayer(PixelBuffer& target, const PixelBuffer& source, PixelRect part);

  bool IsEmpty() const { return commands_.empty(); }
  // Forgets the commands, keeping their storage.
  void Reset();
  // Band `band` of `bands`: each target's rows split evenly, this share of them.
  void DrawBand(int band, int bands, DrawScratch& scratch) const;

 private:
  struct ClearCommand {
    PixelRect canvas;
    std::uint32_t colour;
  };
  struct FillCommand {
    double left, top, right, bottom;
    std::uint32_t colour;
  };
  struct CopyCommand {
    const PixelBuffer* picture;
    bool opaque;
    UprightCopy copy;
  };
  struct TriangleCommand {
    const PixelBuffer* picture;  // null: plain colour
    std::size_t firstPoint;      // three in points_
  };
  struct LayerCommand {
    const PixelBuffer* source;
  };
  struct Command {
    PixelBuffer* target;
    PixelRect clip;
    std::variant<ClearCommand, FillCommand, CopyCommand, TriangleCommand, LayerCommand> what;
  };

  void Draw(const Command& command, PixelRect clip, DrawScratch& scratch) const;

  std::vector<Command> commands_;
  std::vector<TrianglePoint> points_;
};

}  // namespace engine
