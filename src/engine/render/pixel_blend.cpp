/*
 * Tints, composites and interpolates runs of premultiplied pixels. A tint is turned into four byte
 * factors once; a span then multiplies its source pixels by them and lays the result over the
 * destination by the result's own alpha. Sampling is separate: taps mix two texels of one row, and
 * two finished rows can be mixed into a third. The plain functions work on two channels at a time
 * inside a 32-bit word. The SSE2 loops round the same way, so the few pixels left after the last
 * full block match their neighbours.
 */
#include "engine/render/pixel_blend.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixel {

namespace {

constexpr std::uint32_t kLowPair = 0x00ff00ff;  // blue and red; shifted by 8, green and alpha

// NaN fails v > 0 and becomes 0 instead of reaching the cast, which is undefined for it. 0.5 gives
// 127.5 + 0.5 = 128.
std::uint32_t Factor(float v) { return !(v > 0) ? 0 : v >= 1 ? 255 : static_cast<std::uint32_t>(v * 255 + 0.5f); }

// Two channels in 16-bit fields, each times its own 0..255 factor, rounded / 255.
std::uint32_t ScalePair(std::uint32_t pair, std::uint32_t low, std::uint32_t high) {
  // A product is at most 255 × 255 = 65025, so the low one cannot spill into the high field.
  std::uint32_t x = (pair & 0xff) * low | ((pair >> 16) & 0xff) * high << 16;
  x += 0x00800080;
  // Adding x / 256 to x makes the shift by 8 divide by 255: 255 × 128 = 32640, with the half
  // 32768, plus 128 is 32896, which shifts to 128.
  return ((x + ((x >> 8) & kLowPair)) >> 8) & kLowPair;
}

#if defined(__SSE2__)
// Rounded x / 255 in each 16-bit lane.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  // The shifts must be logical: a lane may hold up to 65153, which as a signed number would be
  // negative.
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four of its 16-bit lanes.
inline __m128i SpreadAlpha(__m128i wide) {
  // A pixel's bytes widen to blue, green, red, alpha, so alpha is lane 3 of each half.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// `factors` holds one factor per 16-bit lane, in the pixels' channel order, for two pixels; both
// halves of `src` use it.
inline __m128i Modulate4(__m128i src, __m128i factors) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), factors));
  const __m128i high = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), factors));
  return _mm_packus_epi16(low, high);
}

// Four-pixel form of Over. The source is added unscaled because its colour already contains its
// alpha.
inline __m128i Over4(__m128i src, __m128i dst) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i srcLow = _mm_unpacklo_epi8(src, zero), srcHigh = _mm_unpackhi_epi8(src, zero);
  const __m128i low = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(full, SpreadAlpha(srcLow))));
  const __m128i high =
      Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(full, SpreadAlpha(srcHigh))));
  return _mm_adds_epu8(src, _mm_packus_epi16(low, high));
}

// Where four source pixels are all opaque, or all clear, blending is a store or nothing.
inline void Blend4(std::uint32_t* dst, __m128i src) {
  const __m128i alpha = _mm_srli_epi32(src, 24);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), src);
  } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) != 0xffff) {
    // Only a mixed or translucent group has to read the destination.
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), Over4(src, under));
  }
}
#endif

}  // namespace

Tint Tint::Of(Color color) {
  // Clamped first, so no colour factor passes alpha's.
  const float a = std::clamp(color.a, 0.f, 1.f);
  // Colour is multiplied by alpha before rounding: (1, 0.5, 0, 0.5) packs as 0x80804000.
  auto times = [a](float c) { return Factor(std::clamp(c, 0.f, 1.f) * a); };
  return {Factor(a) << 24 | times(color.r) << 16 | times(color.g) << 8 | times(color.b)};
}

std::uint32_t Modulate(std::uint32_t pixel, Tint tint) {
  const std::uint32_t f = tint.factors;
  // Blue and red are scaled in place; green and alpha are shifted down into the same two fields
  // and back up afterwards.
  return ScalePair(pixel, f & 0xff, (f >> 16) & 0xff) | ScalePair(pixel >> 8, (f >> 8) & 0xff, f >> 24) << 8;
}

// `src` must be premultiplied. With no channel above its alpha, src plus at most 255 - alpha stays
// within 255, and the plain addition carries nothing into the next channel.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t rest = 255 - (src >> 24);
  return src + (ScalePair(dst, rest, rest) | ScalePair(dst >> 8, rest, rest) << 8);
}

// The weights add up to 256, so a field reaches at most 255 × 256 + 128 = 65408 and fits its 16
// bits. A weight outside 0..256 breaks that.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, int weightOfB) {
  const auto w = static_cast<std::uint32_t>(weightOfB), keep = 256 - w;
  const std::uint32_t low = ((a & kLowPair) * keep + (b & kLowPair) * w + 0x00800080) >> 8;
  // Left unshifted: the result bytes already sit where green and alpha belong, and the mask drops
  // the fractions below them.
  const std::uint32_t high = ((a >> 8) & kLowPair) * keep + ((b >> 8) & kLowPair) * w + 0x00800080;
  return (low & kLowPair) | (high & ~kLowPair);
}

void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, int count, Tint tint) {
  int i = 0;
#if defined(__SSE2__)
  if (tint.IsNone()) {
    for (; i + 4 <= count; i += 4) Blend4(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
  } else {
    // Widens the factors once for the whole span, two pixels' worth of 16-bit lanes.
    const __m128i factors = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint.factors)), _mm_setzero_si128());
    for (; i + 4 <= count; i += 4) {
      Blend4(dst + i, Modulate4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), factors));
    }
  }
#endif
  if (tint.IsNone()) {
    for (; i < count; ++i) dst[i] = Over(src[i], dst[i]);
  } else {
    for (; i < count; ++i) dst[i] = Over(Modulate(src[i], tint), dst[i]);
  }
}

void StoreSpan(std::uint32_t* dst, int count, std::uint32_t colour) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i wide = _mm_set1_epi32(static_cast<int>(colour));
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), wide);
#endif
  for (; i < count; ++i) dst[i] = colour;
}

void FillSpan(std::uint32_t* dst, int count, std::uint32_t colour) {
  // An opaque colour hides what is beneath, so nothing need be read; a zero pixel would leave each
  // destination pixel as it was.
  if (colour >> 24 == 255) return StoreSpan(dst, count, colour);
  if (colour == 0) return;
  int i = 0;
#if defined(__SSE2__)
  const __m128i src = _mm_set1_epi32(static_cast<int>(colour));
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(at, Over4(src, _mm_loadu_si128(at)));
  }
#endif
  for (; i < count; ++i) dst[i] = Over(colour, dst[i]);
}

// Tap indices are used unchecked, so both texels of a tap must lie inside `row`.
void SampleSpan(std::uint32_t* out, const std::uint32_t* row, const Tap* taps, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), whole = _mm_set1_epi16(256);
  for (; i + 2 <= count; i += 2) {
    const Tap &t0 = taps[i], &t1 = taps[i + 1];
    // Two pixels, each as four 16-bit channels: first texels, second texels, and their weights.
    const __m128i a = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row[t0.first])), _mm_cvtsi32_si128(static_cast<int>(row[t1.first]))),
        zero);
    const __m128i b = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row[t0.second])), _mm_cvtsi32_si128(static_cast<int>(row[t1.second]))),
        zero);
    // The lower four lanes carry the first tap's weight, the upper four the second's.
    const __m128i wb = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(t0.weightOfSecond)),
                                          _mm_set1_epi16(static_cast<short>(t1.weightOfSecond)));
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, wb)), _mm_mullo_epi16(b, wb)), half);
    // Stores the lower 8 bytes only, which are the two finished pixels.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(_mm_srli_epi16(sum, 8), zero));
  }
#endif
  for (; i < count; ++i) out[i] = Lerp(row[taps[i].first], row[taps[i].second], taps[i].weightOfSecond);
}

// One weight serves the whole span, so both weight vectors are built before the loop.
void LerpSpan(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int count, int weightOfB) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i wb = _mm_set1_epi16(static_cast<short>(weightOfB)), wa = _mm_set1_epi16(static_cast<short>(256 - weightOfB));
  for (; i + 4 <= count; i += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                                                                   _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb)),
                                                     half),
                                       8);
    const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb)),
                                                      half),
                                        8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) out[i] = Lerp(a[i], b[i], weightOfB);
}

}  // namespace engine::pixel
