#include "engine/render/upright_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// A scale this close to one texel a pixel is taken as exactly one, and copied sharp.
constexpr double kWholeSlack = 1e-3;

// Texel sample positions along one axis: pixel p samples start + p × step, texel
// centres at whole numbers.
struct Axis {
  double start = 0, step = 0;
  bool nearest = false;  // the nearest texel, unfiltered

  static Axis Map(double fromPixel, double toPixel, double fromTexel, double toTexel, bool filtered) {
    Axis axis;
    axis.step = (toTexel - fromTexel) / (toPixel - fromPixel);
    axis.start = fromTexel - fromPixel * axis.step + 0.5 * axis.step - 0.5;
    axis.nearest = !filtered;
    if (std::fabs(std::fabs(axis.step) - 1) < kWholeSlack) {
      axis.nearest = true;
      axis.step = axis.step > 0 ? 1 : -1;
    }
    if (axis.nearest) axis.start += 0.5;  // then the texel is the whole part
    return axis;
  }

  pixel::Tap At(int pixel, int texels) const {
    // Clamped before rounding to int, however far a tiny rectangle stretches its picture.
    const double t = std::clamp(start + pixel * step, -1.0, static_cast<double>(texels));
    int texel = static_cast<int>(std::floor(t));
    int weight = nearest ? 0 : static_cast<int>(std::lround((t - texel) * 256));
    if (weight == 256) {
      ++texel;
      weight = 0;
    }
    return {std::clamp(texel, 0, texels - 1), std::clamp(texel + 1, 0, texels - 1), weight};
  }
};

}  // namespace

void DrawUpright(PixelBuffer& target, PixelRect clip, const PixelBuffer& picture, bool opaque, const UprightCopy& copy,
                 CopyScratch& scratch) {
  clip = clip.Intersect({0, 0, target.width, target.height});
  const PixelSpan xs = PixelSpan::Covered(copy.left, copy.right, clip.x0, clip.x1);
  const PixelSpan ys = PixelSpan::Covered(copy.top, copy.bottom, clip.y0, clip.y1);
  if (xs.IsEmpty() || ys.IsEmpty() || picture.width < 1 || picture.height < 1) return;
  const Axis across = Axis::Map(copy.left, copy.right, copy.fromU, copy.toU, copy.filtered);
  const Axis down = Axis::Map(copy.top, copy.bottom, copy.fromV, copy.toV, copy.filtered);
  const int count = xs.end - xs.begin;

  // Which texels each column takes, and the texel columns the copy reads.
  scratch.across.resize(count);
  int firstColumn = picture.width, endColumn = 0;
  for (int k = 0; k < count; ++k) {
    const pixel::Tap tap = across.At(xs.begin + k, picture.width);
    scratch.across[k] = tap;
    firstColumn = std::min({firstColumn, tap.first, tap.second});
    endColumn = std::max({endColumn, tap.first + 1, tap.second + 1});
  }
  // An unmirrored, unscaled row is read straight from the picture.
  const bool straight = across.nearest && across.step == 1 && scratch.across.back().first - scratch.across[0].first == count - 1;
  scratch.column.resize(picture.width);
  scratch.row.resize(count);
  const bool copiesOver = opaque && copy.tint.IsNone();

  for (int y = ys.begin; y < ys.end; ++y) {
    const pixel::Tap tap = down.At(y, picture.height);
    const std::uint32_t* source = picture.Row(tap.first);
    if (tap.weightOfSecond != 0 && tap.second != tap.first) {
      pixel::LerpSpan(scratch.column.data() + firstColumn, source + firstColumn, picture.Row(tap.second) + firstColumn,
                      endColumn - firstColumn, tap.weightOfSecond);
      source = scratch.column.data();
    }
    const std::uint32_t* row = source + scratch.across[0].first;
    if (!straight) {
      pixel::SampleSpan(scratch.row.data(), source, scratch.across.data(), count);
      row = scratch.row.data();
    }
    std::uint32_t* dst = target.Row(y) + xs.begin;
    if (copiesOver) {
      std::memcpy(dst, row, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
    } else {
      pixel::BlendSpan(dst, row, count, copy.tint);
    }
  }
}

void FillUpright(PixelBuffer& target, PixelRect clip, double left, double top, double right, double bottom,
                 std::uint32_t colour) {
  clip = clip.Intersect({0, 0, target.width, target.height});
  const PixelSpan xs = PixelSpan::Covered(left, right, clip.x0, clip.x1);
  const PixelSpan ys = PixelSpan::Covered(top, bottom, clip.y0, clip.y1);
  if (xs.IsEmpty() || ys.IsEmpty()) return;
  for (int y = ys.begin; y < ys.end; ++y) pixel::FillSpan(target.Row(y) + xs.begin, xs.end - xs.begin, colour);
}

}  // namespace engine
