/*
 * Records drawing commands and replays them later, one band of rows at a time. Recording only
 * appends to the list; pixels change when DrawBand cuts each command's clip to its band and hands
 * it to Draw. Replay leaves the list unchanged, so BandDrawer can run several bands at once, each
 * with its own scratch. Commands keep pointers to their buffers, which must therefore live until
 * the list is drawn.
 */
#include "engine/render/draw_list.h"

#include <cstring>

#include "engine/render/pixel_blend.h"

namespace engine {

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xff000000;

// Joins the lambdas below into one visitor; a command type that none of them accepts fails to
// compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out: clang 14 does not deduce an aggregate's arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

PixelRect WholeOf(const PixelBuffer& buffer) { return {0, 0, buffer.width, buffer.height}; }

}  // namespace

void DrawList::Clear(PixelBuffer& target, PixelRect canvas, std::uint32_t colour) {
  // The clip is the whole target, not the canvas, because the bars around the canvas are painted
  // too.
  commands_.push_back({&target, WholeOf(target), ClearCommand{canvas, colour}});
}

void DrawList::Fill(PixelBuffer& target, PixelRect clip, double left, double top, double right, double bottom,
                    std::uint32_t colour) {
  commands_.push_back({&target, clip, FillCommand{left, top, right, bottom, colour}});
}

void DrawList::Copy(PixelBuffer& target, PixelRect clip, const PixelBuffer& picture, bool opaque,
                    const UprightCopy& copy) {
  commands_.push_back({&target, clip, CopyCommand{&picture, opaque, copy}});
}

void DrawList::Triangle(PixelBuffer& target, PixelRect clip, const PixelBuffer* picture,
                        const TrianglePoint (&points)[3]) {
  // Keeps an index, which still holds when points_ grows. It is read before the insert: a second
  // triangle starts at 3.
  commands_.push_back({&target, clip, TriangleCommand{picture, points_.size()}});
  points_.insert(points_.end(), points, points + 3);
}

void DrawList::CopyLayer(PixelBuffer& target, const PixelBuffer& source, PixelRect part) {
  commands_.push_back({&target, part, LayerCommand{&source}});
}

void DrawList::Reset() {
  // Both go together, since triangle commands index into points_.
  commands_.clear();
  points_.clear();
}

void DrawList::DrawBand(int band, int bands, DrawScratch& scratch) const {
  for (const Command& command : commands_) {
    const int height = command.target->height;
    // A band ends where the next begins, so no row is missed or drawn twice: height 100 in 3 bands
    // gives 0-33, 33-66 and 66-100.
    const PixelRect rows{0, height * band / bands, command.target->width, height * (band + 1) / bands};
    const PixelRect clip = command.clip.Intersect(rows);
    if (!clip.IsEmpty()) Draw(command, clip, scratch);
  }
}

void DrawList::Draw(const Command& command, PixelRect clip, DrawScratch& scratch) const {
  PixelBuffer& target = *command.target;
  std::visit(Overloaded{
                 [&](const ClearCommand& clear) {
                   const PixelRect& canvas = clear.canvas;
                   for (int y = clip.y0; y < clip.y1; ++y) {
                     std::uint32_t* row = target.Row(y);
                     if (y < canvas.y0 || y >= canvas.y1) {
                       pixel::StoreSpan(row, target.width, kOpaqueBlack);
                       continue;
                     }
                     // Bar, canvas, bar: a width of 100 with the canvas from 10 to 90 stores 10,
                     // 80 and 10 pixels. The canvas must lie within the target's width for these
                     // counts to hold.
                     pixel::StoreSpan(row, canvas.x0, kOpaqueBlack);
                     pixel::StoreSpan(row + canvas.x0, canvas.x1 - canvas.x0, clear.colour);
                     pixel::StoreSpan(row + canvas.x1, target.width - canvas.x1, kOpaqueBlack);
                   }
                 },
                 [&](const FillCommand& fill) {
                   FillUpright(target, clip, fill.left, fill.top, fill.right, fill.bottom, fill.colour);
                 },
                 [&](const CopyCommand& copy) {
                   DrawUpright(target, clip, *copy.picture, copy.opaque, copy.copy, scratch.copy);
                 },
                 [&](const TriangleCommand& triangle) {
                   const TrianglePoint points[3] = {points_[triangle.firstPoint], points_[triangle.firstPoint + 1],
                                                    points_[triangle.firstPoint + 2]};
                   DrawTriangle(target, clip, triangle.picture, points, scratch.triangleRow);
                 },
                 [&](const LayerCommand& layer) {
                   for (int y = clip.y0; y < clip.y1; ++y) {
                     // Source and target share coordinates, so the clip must fit inside both, and
                     // memcpy needs them to be different buffers.
                     std::memcpy(target.Row(y) + clip.x0, layer.source->Row(y) + clip.x0,
                                 static_cast<std::size_t>(clip.x1 - clip.x0) * sizeof(std::uint32_t));
                   }
                 },
             },
             command.what);
}

}  // namespace engine
