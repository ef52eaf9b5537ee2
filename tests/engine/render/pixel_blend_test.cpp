/*
 * Compares the integer pixel blending with the same sums done in floating point. Pictures start as
 * straight 0xRRGGBBAA, Premultiply turns them into premultiplied 0xAARRGGBB, Modulate applies the
 * tint and Over lays the result on a background. The span functions do this for whole rows, and
 * must agree with the single-pixel path bit for bit, while the floating-point comparison allows
 * for rounding.
 */
#include "engine/render/pixel_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::pixel {
namespace {

struct Channels {
  double a, r, g, b;  // 0..255, premultiplied
};

Channels Split(std::uint32_t p) { return {double(p >> 24), double((p >> 16) & 0xff), double((p >> 8) & 0xff), double(p & 0xff)}; }

void ExpectNear(std::uint32_t actual, Channels expected, double tolerance = 1) {
  const Channels got = Split(actual);
  EXPECT_NEAR(got.a, expected.a, tolerance);
  EXPECT_NEAR(got.r, expected.r, tolerance);
  EXPECT_NEAR(got.g, expected.g, tolerance);
  EXPECT_NEAR(got.b, expected.b, tolerance);
}

// A straight picture pixel, tinted, over an opaque background, worked out in real numbers.
Channels Expected(std::uint32_t straightRgba, Color tint, std::uint32_t backgroundArgb) {
  // The tint's alpha scales the picture's, and the product weights both sides. For 0xff800080 over
  // opaque blue, a is 128/255, so red becomes 128, green 128 * 0.502 = 64 and blue 255 * 0.498 =
  // 127.
  const double a = (straightRgba & 0xff) / 255.0 * tint.a;
  const Channels under = Split(backgroundArgb);
  auto channel = [&](double picture, double factor, double background) { return picture * factor * a + background * (1 - a); };
  return {255 * a + under.a * (1 - a), channel((straightRgba >> 24), tint.r, under.r),
          channel((straightRgba >> 16) & 0xff, tint.g, under.g), channel((straightRgba >> 8) & 0xff, tint.b, under.b)};
}

struct BlendCase {
  const char* name;
  std::uint32_t picture;  // straight 0xRRGGBBAA
  Color tint;
  std::uint32_t background;  // 0xAARRGGBB
};

TEST(PixelBlendTest, PremultipliedPicturesBlendAsStraightOnesWouldWithTheirTint) {
  const BlendCase cases[] = {
      {"opaque replaces", 0x3366ccff, Color::White(), 0xff102030},
      {"clear keeps", 0xffffff00, Color::White(), 0xff102030},
      {"half-transparent edge", 0xff800080, Color::White(), 0xff0000ff},
      {"faint edge keeps its colour", 0x00ff0004, Color::White(), 0xffffffff},
      {"alpha tint halves", 0xff0000ff, {1, 1, 1, 0.5f}, 0xff000000},
      {"colour tint on a half edge", 0xffffff80, {0.2f, 0.6f, 1, 0.75f}, 0xff804020},
      {"tint beyond one is clamped", 0x808080ff, {3, -1, 1, 1}, 0xff000000},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Tint tint = Tint::Of(c.tint);
    // Tint::Of must clamp colours to 0..1, so the expected value gets clamped ones too: {3, -1, 1}
    // counts as {1, 0, 1}.
    ExpectNear(Over(Modulate(Premultiply(c.picture), tint), c.background),
               Expected(c.picture, {std::fmin(c.tint.r, 1.f), std::fmax(std::fmin(c.tint.g, 1.f), 0.f),
                                    std::fmin(c.tint.b, 1.f), c.tint.a},
                        c.background),
               1.5);
    // Every lane of the wide path and the tail after it agree with the single pixel.
    std::vector<std::uint32_t> source(11, Premultiply(c.picture)), under(11, c.background);
    BlendSpan(under.data(), source.data(), 11, tint);
    for (std::uint32_t p : under) EXPECT_EQ(p, Over(Modulate(Premultiply(c.picture), tint), c.background));
  }
}

TEST(PixelBlendTest, SpansMixOpaqueClearAndPartPixelsEachOnItsOwn) {
  // Groups of four that are all opaque or all clear take shortcuts; mixed groups must not.
  const std::uint32_t kinds[] = {Premultiply(0xff0000ff), Premultiply(0x00ff0000), Premultiply(0x0000ff80)};
  std::vector<std::uint32_t> source, under, expected;
  for (int i = 0; i < 23; ++i) {
    // The first twelve pixels form one opaque, one clear and one part-transparent group. From 12
    // on the kinds change within a group: 12 to 15 are opaque, clear, part, opaque. The last three
    // of the 23 go through the tail.
    source.push_back(kinds[(i / 4 + i % 3 * (i > 11)) % 3]);
    // The green value differs for each pixel, so a result written to the wrong place shows up.
    under.push_back(0xff000000u | static_cast<std::uint32_t>(i * 10) << 8);
    expected.push_back(Over(source.back(), under.back()));
  }
  // The expected pixels were made without Modulate, so a default tint must change nothing.
  BlendSpan(under.data(), source.data(), static_cast<int>(source.size()), {});
  EXPECT_EQ(under, expected);
}

TEST(PixelBlendTest, FillsAndLerpsMatchRealNumbers) {
  std::vector<std::uint32_t> row(9, 0xff204060);
  FillSpan(row.data(), 9, Tint::Of({1, 0, 0, 0.25f}).Colour());
  for (std::uint32_t p : row) ExpectNear(p, {255, 0.25 * 255 + 0.75 * 0x20, 0.75 * 0x40, 0.75 * 0x60});
  const std::vector<std::uint32_t> a(7, 0xff000000), b(7, 0x80ff8000);
  std::vector<std::uint32_t> out(7);
  // Weights run from 0 to 256, not 255, so both ends give a source row unmixed. At 128 the alpha
  // is halfway between 255 and 128, about 191.5.
  for (int weight : {0, 64, 128, 256}) {
    SCOPED_TRACE(weight);
    LerpSpan(out.data(), a.data(), b.data(), 7, weight);
    const double t = weight / 256.0;
    for (std::uint32_t p : out) ExpectNear(p, {255 * (1 - t) + 128 * t, 255 * t, 128 * t, 0});
  }
}

}  // namespace
}  // namespace engine::pixel
