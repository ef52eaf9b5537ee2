#pragma once
#include <cstdint>

#include "engine/base/math.h"

// Premultiplied pixels, 0xAARRGGBB, and the span operations our software
// rasteriser is made of. Each has an SSE2 path and a plain one for other CPUs.
namespace engine::pixel {

// Rounded x / 255 for x up to 255 × 255.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Straight 0xRRGGBBAA to premultiplied 0xAARRGGBB.
constexpr std::uint32_t Premultiply(std::uint32_t rgba) {
  const std::uint32_t a = rgba & 0xff;
  return a << 24 | Div255((rgba >> 24) * a) << 16 | Div255(((rgba >> 16) & 0xff) * a) << 8 |
         Div255(((rgba >> 8) & 0xff) * a);
}

// What a tint does to a premultiplied pixel: each channel times its factor / 255,
// the factors packed as a pixel. A straight tint (r, g, b, a) scales colour by
// r·a, g·a, b·a, so the result stays premultiplied.
struct Tint {
  std::uint32_t factors = 0xffffffff;
  static Tint Of(Color color);
  bool IsNone() const { return factors == 0xffffffff; }
  // The premultiplied colour a plain white pixel takes.
  std::uint32_t Colour() const { return factors; }
};

std::uint32_t Modulate(std::uint32_t pixel, Tint tint);
// Source over destination: src + dst × (255 - src alpha) / 255.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst);
// (a × (256 - weightOfB) + b × weightOfB) / 256 per channel; weightOfB 0..256.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, int weightOfB);

// Where a pixel samples a row: two texels and the second's share, 0..256.
struct Tap {
  int first = 0, second = 0;
  int weightOfSecond = 0;
};

// dst[i] = colour, opaque or not.
void StoreSpan(std::uint32_t* dst, int count, std::uint32_t colour);
// Each src pixel tinted, then over dst.
void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, int count, Tint tint);
// A premultiplied colour over each dst pixel.
void FillSpan(std::uint32_t* dst, int count, std::uint32_t colour);
// out[i] = Lerp(row[taps[i].first], row[taps[i].second], taps[i].weightOfSecond).
void SampleSpan(std::uint32_t* out, const std::uint32_t* row, const Tap* taps, int count);
// out[i] = Lerp(a[i], b[i], weightOfB).
void LerpSpan(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int count, int weightOfB);

}  // namespace engine::pixel
