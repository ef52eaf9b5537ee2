/*
 * Checks sound synthesis from its parts up to finished clips: envelope levels, oscillator waves,
 * the mixing of tones and the limit on loud sums. A tone is described by chained calls and added
 * to a SynthBuffer, which keeps one channel of float samples until ToClip turns them into a stereo
 * clip. Most clips are then judged by peak and estimated pitch, within tolerances, and not by
 * exact samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/signal_probe.h"
#include "engine/audio/synth_buffer.h"

namespace engine {
namespace {

constexpr int kFullScale = 32767;

TEST(AdsrEnvelopeTest, LevelFollowsTheFourStages) {
  const AdsrEnvelope envelope{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  struct Case {
    float t, gate, level;
  };
  // The release begins at the gate: at 0.6 half of its 0.2 s has passed, leaving 0.5 × 0.5 = 0.25.
  // In the last case the gate closes at 0.05, when the attack has reached 0.5, and at 0.15 half of
  // that is left.
  const Case cases[] = {
      {-0.1f, 0.5f, 0},   {0, 0.5f, 0},       {0.05f, 0.5f, 0.5f}, {0.1f, 0.5f, 1},  {0.15f, 0.5f, 0.75f},
      {0.3f, 0.5f, 0.5f}, {0.6f, 0.5f, 0.25f}, {0.7f, 0.5f, 0},     {2, 0.5f, 0},
      {0.15f, 0.05f, 0.25f},  // released during the attack: from the level it reached
  };
  for (const Case& c : cases) EXPECT_NEAR(envelope.Level(c.t, c.gate), c.level, 1e-5) << c.t << " " << c.gate;
  // The gate time plus the release: 0.5 + 0.2.
  EXPECT_FLOAT_EQ(envelope.Length(0.5f), 0.7f);
}

TEST(OscillatorTest, WaveformsSoundAtTheirFrequency) {
  struct Case {
    Waveform wave;
    float hz;
  };
  for (const Case& c : {Case{Waveform::Sine, 440}, Case{Waveform::Triangle, 330}, Case{Waveform::Square, 220}}) {
    SCOPED_TRACE(c.hz);
    SynthBuffer buffer;
    buffer.Add(Tone(c.wave, c.hz).For(0.3f).Gain(0.4f));
    const AudioClip clip = buffer.ToClip("tone");
    // Measured from 50 ms in, past the onset, over 0.1 s, which holds 22 periods of the lowest
    // tone.
    EXPECT_NEAR(probe::EstimateHz(clip, 2400, 4800), c.hz, c.hz * 0.01);
  }
}

TEST(OscillatorTest, NoiseIsBoundedVariedAndReproducible) {
  // Equal seeds must give equal sequences, compared sample by sample below.
  Oscillator a(Waveform::Noise, 7), b(Waveform::Noise, 7);
  double sum = 0;
  float low = 1, high = -1;
  for (int i = 0; i < 48000; ++i) {
    const float x = a.Next(48000);
    EXPECT_EQ(x, b.Next(48000));
    sum += x;
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_LE(high, 1.0f);
  EXPECT_GE(low, -1.0f);
  EXPECT_GT(high - low, 1.5f);
  // A mean near 0 shows that the noise has no constant offset.
  EXPECT_NEAR(sum / 48000, 0, 0.02);
}

TEST(SynthBufferTest, SequencedTonesSetTheClipLength) {
  SynthBuffer buffer;
  const AdsrEnvelope envelope{.attack = 0.01f, .decay = 0.02f, .sustain = 0.6f, .release = 0.05f};
  const float next = buffer.Add(Tone(Waveform::Sine, 660).For(0.1f).Shape(envelope));
  // Add returns the end of the tone's held part, not of its release. A tone placed there overlaps
  // the 0.05 s fade of the one before.
  EXPECT_FLOAT_EQ(next, 0.1f);
  buffer.Add(Tone(Waveform::Triangle, 880).At(next).For(0.15f).Shape(envelope));
  EXPECT_NEAR(buffer.Seconds(), 0.1 + 0.15 + 0.05, 1.0 / AudioClip::kSampleRate);
  const AudioClip clip = buffer.ToClip("two_step");
  EXPECT_EQ(clip.name, "two_step");
  EXPECT_EQ(clip.Frames(), buffer.Samples().size());
  // The second step sounds after the first has been released.
  EXPECT_NEAR(probe::EstimateHz(clip, 48000 * 16 / 100, 2400), 880, 880 * 0.02);
}

TEST(SynthBufferTest, ClipEndsInSilenceAndQuietMixesPassUnchanged) {
  SynthBuffer buffer;
  buffer.Add(Tone(Waveform::Sine, 500).For(0.2f).Shape({0.01f, 0, 1, 0.1f}).Gain(0.3f));
  const AudioClip clip = buffer.ToClip("soft");
  // A level of 0.3 is low enough to pass the limit unbent, so the peak is just gain times ceiling
  // times full scale.
  EXPECT_NEAR(probe::Peak(clip), 0.3 * SynthBuffer::kCeiling * kFullScale, 0.01 * kFullScale);
  EXPECT_LT(probe::Peak(clip, clip.Frames() - 48), 0.003 * kFullScale);  // the last millisecond
  // Both channels carry the same signal.
  for (std::size_t i = 0; i < clip.Frames(); ++i) ASSERT_EQ(clip.samples[2 * i], clip.samples[2 * i + 1]);
}

TEST(SynthBufferTest, FarTooLoudMixesStayBelowTheCeilingWithoutWrapping) {
  SynthBuffer buffer;
  for (float hz : {110.0f, 220.0f, 330.0f, 440.0f, 550.0f, 660.0f}) {
    // Six square waves at full gain can add up to nearly 6, far beyond the range of a 16-bit
    // sample.
    buffer.Add(Tone(Waveform::Square, hz).For(0.2f).Gain(1));
  }
  const AudioClip clip = buffer.ToClip("loud");
  float loudest = 0;
  for (std::size_t i = 0; i < clip.Frames(); ++i) {
    const float in = buffer.Samples()[i];
    loudest = std::max(loudest, std::abs(in));
    const int out = clip.samples[2 * i];
    ASSERT_LE(std::abs(out), SynthBuffer::kCeiling * kFullScale) << i;
    // A small input may round to 0, so an output of 0 is accepted with either sign.
    ASSERT_TRUE(in == 0 || (in > 0) == (out > 0) || out == 0) << i;  // no wrap-around
  }
  // Confirms that the mix really was far too loud; otherwise the checks above would show little.
  EXPECT_GT(loudest, 4.0f);
  EXPECT_GT(probe::Peak(clip), 0.95 * SynthBuffer::kCeiling * kFullScale);
}

TEST(SynthBufferTest, LoudMixesBendInsteadOfClipping) {
  SynthBuffer buffer;
  // Three sines of 0.5 can reach 1.5 together, enough to need bending.
  for (float hz : {220.0f, 330.0f, 550.0f}) buffer.Add(Tone(Waveform::Sine, hz).For(0.3f).Gain(0.5f));
  const AudioClip clip = buffer.ToClip("chord");
  const int peak = probe::Peak(clip);
  EXPECT_LT(peak, SynthBuffer::kCeiling * kFullScale);
  EXPECT_GT(peak, 0.8 * SynthBuffer::kCeiling * kFullScale);
  // A hard clip shows as runs of one extreme value; bent peaks keep moving.
  int longestRun = 0, run = 0;
  for (std::size_t i = 1; i < clip.Frames(); ++i) {
    // Compares the left sample with that of the frame before, and counts it only within 5 percent
    // of the peak, so that silence is not taken for a flat top.
    const bool flatTop = clip.samples[2 * i] == clip.samples[2 * i - 2] && std::abs(clip.samples[2 * i]) > 0.95 * peak;
    run = flatTop ? run + 1 : 0;
    longestRun = std::max(longestRun, run);
  }
  // Short runs are allowed because a smooth crest can round to the same value a few times.
  EXPECT_LT(longestRun, 4);
}

TEST(SynthBufferTest, SweepGlidesBetweenItsPitches) {
  SynthBuffer buffer;
  // No attack, decay or release and a sustain of 1: the tone keeps its full level for exactly one
  // second.
  buffer.Add(Tone(Waveform::Sine, 200).SweepTo(800).For(1).Shape({0, 0, 1, 0}));
  const AudioClip clip = buffer.ToClip("sweep");
  // The glide is exponential: 200 × 4^progress.
  EXPECT_NEAR(probe::EstimateHz(clip, 0, 4800), 200 * std::pow(4.0, 0.05), 10);
  // The estimate belongs to the middle of its window: (43200 + 2400) / 48000 = 0.95, where the
  // pitch is about 746 Hz.
  EXPECT_NEAR(probe::EstimateHz(clip, 43200, 4800), 200 * std::pow(4.0, 0.95), 30);
}

TEST(SynthBufferTest, ToneReachingPastTheLimitIsCut) {
  SynthBuffer buffer;
  // Asks for 30 s with half a second left, so the tone is cut at the limit.
  buffer.Add(Tone().At(SynthBuffer::kMaxSeconds - 0.5f).For(30));
  EXPECT_NEAR(buffer.Seconds(), SynthBuffer::kMaxSeconds, 1e-3);
  // A start that is not a number and an endless length must leave the buffer's length as it is.
  buffer.Add(Tone().At(std::numeric_limits<float>::quiet_NaN()).For(std::numeric_limits<float>::infinity()));
  EXPECT_NEAR(buffer.Seconds(), SynthBuffer::kMaxSeconds, 1e-3);
}

TEST(SoftLimitTest, PassesQuietSamplesAndBendsLoudOnesBelowOne) {
  struct Case {
    float in, low, high;
  };
  // Equal bounds demand the exact value, so samples up to 0.5 pass unchanged, while 1 may land
  // anywhere from 0.8 to 0.99. NaN must come out as 0.
  const Case cases[] = {{0, 0, 0},          {0.3f, 0.3f, 0.3f}, {-0.5f, -0.5f, -0.5f}, {1, 0.8f, 0.99f},
                        {100, 0.99f, 1.0f}, {-100, -1.0f, -0.99f},
                        {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
  for (const Case& c : cases) {
    EXPECT_GE(SoftLimit(c.in), c.low) << c.in;
    EXPECT_LE(SoftLimit(c.in), c.high) << c.in;
  }
  // The curve has to rise strictly, so a louder input stays louder after bending and no stretch
  // between -3 and 3 is flat.
  for (float x = -3; x < 3; x += 0.01f) ASSERT_LT(SoftLimit(x), SoftLimit(x + 0.01f)) << x;
}

}  // namespace
}  // namespace engine
