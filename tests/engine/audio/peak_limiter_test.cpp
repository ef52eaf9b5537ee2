#include "engine/audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kBlock = 512;  // samples: a 256-frame period of stereo

// A stereo sine of `amplitude` as the mixer's sum holds it (before the headroom is undone).
std::vector<std::int16_t> Sine(float amplitude, std::size_t frames, std::size_t first = 0) {
  std::vector<std::int16_t> samples(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto s = static_cast<std::int16_t>(std::lround(amplitude * std::sin(0.05 * static_cast<double>(first + i))));
    samples[2 * i] = samples[2 * i + 1] = s;
  }
  return samples;
}

int PeakOf(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Runs the signal through in periods, as the mixer hands it over.
std::vector<std::int16_t> Limited(PeakLimiter& limiter, std::vector<std::int16_t> samples) {
  for (std::size_t at = 0; at < samples.size(); at += kBlock) {
    limiter.Process(samples.data() + at, std::min(kBlock, samples.size() - at));
  }
  return samples;
}

TEST(PeakLimiterTest, AQuietMixComesBackExactlyAtItsLevel) {
  PeakLimiter limiter;
  const std::vector<std::int16_t> in = Sine(7000, 4800);
  const std::vector<std::int16_t> out = Limited(limiter, in);
  for (std::size_t i = 0; i < in.size(); ++i) ASSERT_EQ(out[i], in[i] * PeakLimiter::kHeadroom) << i;
}

TEST(PeakLimiterTest, NoSampleOfALoudMixPassesTheCeiling) {
  // In the sum's scale: just over the ceiling, twice it, and a sum that itself clipped.
  for (float amplitude : {8100.0f, 16000.0f, 32767.0f}) {
    PeakLimiter limiter;
    const std::vector<std::int16_t> out = Limited(limiter, Sine(amplitude, 9600));
    EXPECT_LE(PeakOf(out), static_cast<int>(PeakLimiter::kCeiling)) << amplitude;
    EXPECT_GT(PeakOf(out), static_cast<int>(PeakLimiter::kCeiling * 0.95f)) << amplitude;
  }
}

TEST(PeakLimiterTest, AfterALoudChordTheGainComesBackToExactScaling) {
  PeakLimiter limiter;
  Limited(limiter, Sine(20000, 4800));
  const std::vector<std::int16_t> quiet = Sine(2000, 72000);
  const std::vector<std::int16_t> out = Limited(limiter, quiet);
  const std::size_t late = quiet.size() - 4800;  // the last 0.1 s, 1.4 s after the chord
  for (std::size_t i = late; i < quiet.size(); ++i) ASSERT_EQ(out[i], quiet[i] * PeakLimiter::kHeadroom) << i;
  EXPECT_LT(PeakOf({out.begin(), out.begin() + 480}), 2000 * PeakLimiter::kHeadroom);  // still turned down at first
}

TEST(PeakLimiterTest, CountsTheSamplesTheSumClipped) {
  PeakLimiter limiter;
  std::vector<std::int16_t> block(kBlock, 1000);
  block[3] = 32767;
  block[10] = -32768;
  block[11] = -32767;
  limiter.Process(block.data(), block.size());
  EXPECT_EQ(limiter.ClippedInput(), 2u);
}

}  // namespace
}  // namespace engine
