/*
 * Builds the companions' voices as short recipes that add timed tones to an EffectMix. Sing, Woof
 * and Squeak are the shared building blocks, and many voices close with Ding. Times are seconds
 * from the start of the voice; Sing returns the moment its line ends, so the next sound can be
 * hung on it, while the other helpers return nothing and need their times written out. Of picks a
 * recipe from the table by voice number.
 */
#include "play/voice_recipes.h"

#include <initializer_list>

using engine::Tone;
using engine::Waveform;

namespace {

// A sung line through the given pitches, one glide per step, each step crossfading
// into the next; a quiet square an octave up gives it a voice's edge.
float Sing(EffectMix& mix, float at, float stepSeconds, std::initializer_list<float> pitches, float gain = 0.4f,
           float edge = 0.08f) {
  // The n pitches make n - 1 glides, so at least one pitch is needed. Cat's four pitches with
  // steps of 0.14 glide from 0, 0.14 and 0.28, and the returned end is 0.42.
  const float* hz = pitches.begin();
  for (std::size_t i = 0; i + 1 < pitches.size(); ++i) {
    const float t = at + static_cast<float>(i) * stepSeconds;
    mix.Add(Tone(Waveform::Triangle, hz[i]).At(t).For(stepSeconds).Shape(Sung(0.02f, 0.05f)).Gain(gain)
                .SweepTo(hz[i + 1]));
    // Both ends of the sweep are doubled, which keeps the octave through the whole glide.
    mix.Add(Tone(Waveform::Square, hz[i] * 2).At(t).For(stepSeconds).Shape(Sung(0.02f, 0.05f)).Gain(edge)
                .SweepTo(hz[i + 1] * 2));
  }
  return at + static_cast<float>(pitches.size() - 1) * stepSeconds;
}

// Three layers falling in pitch or breathy, all scaled by one gain: at 330 the square drops to
// 181.5 while the triangle below it goes from 165 to 99.
void Woof(EffectMix& mix, float at, float hz, float gain = 0.45f) {
  mix.Add(Tone(Waveform::Square, hz).At(at).For(0.07f).Shape({0.004f, 0.04f, 0.6f, 0.05f}).Gain(gain * 0.5f)
              .SweepTo(hz * 0.55f));
  mix.Add(Tone(Waveform::Triangle, hz * 0.5f).At(at).For(0.08f).Shape({0.004f, 0.04f, 0.6f, 0.05f}).Gain(gain)
              .SweepTo(hz * 0.3f));
  mix.Breath(1500, at, 0.08f, gain * 0.25f);
}

void Squeak(EffectMix& mix, float at, float hz, float gain = 0.35f) {
  mix.Add(Tone(Waveform::Sine, hz).At(at).For(0.05f).Shape(Sung(0.005f, 0.03f)).Gain(gain).SweepTo(hz * 1.3f));
}

// The companions' sign-off, so every voice ends on a friendly note.
void Ding(EffectMix& mix, float at, int key) { mix.Chime(KeyHz(key), at, 0.35f, 0.22f); }

void Cat(EffectMix& mix) { Ding(mix, Sing(mix, 0, 0.14f, {520, 820, 760, 480}), 84); }
void Dog(EffectMix& mix) {
  Woof(mix, 0, 330);
  Woof(mix, 0.18f, 350);
  Ding(mix, 0.34f, 79);
}
// The first line ends at 0.16 and the second starts at 0.2, leaving a short gap between two calls.
void CatHigh(EffectMix& mix) {
  Sing(mix, 0, 0.08f, {900, 1250, 1000}, 0.35f);
  Ding(mix, Sing(mix, 0.2f, 0.08f, {950, 1350, 1050}, 0.35f), 88);
}
// The noise lies under the start of the line, which begins at 0.05 and ends at 0.53, where the
// Ding comes in.
void CatLow(EffectMix& mix) {
  mix.Add(Tone(Waveform::Noise, 90).For(0.22f).Shape(Sung(0.04f, 0.08f)).Gain(0.12f));
  Ding(mix, Sing(mix, 0.05f, 0.16f, {280, 420, 360, 250}, 0.45f, 0.1f), 76);
}
void CatQuestion(EffectMix& mix) { Ding(mix, Sing(mix, 0, 0.11f, {600, 700, 620, 980}), 86); }
// Squeaks at 0, 0.09 and 0.18 start at 1900, 2050 and 2200, each a step higher than the last.
void Hamster(EffectMix& mix) {
  for (int i = 0; i < 3; ++i) Squeak(mix, i * 0.09f, 1900 + 150 * i);
  Ding(mix, 0.3f, 91);
}
// The lines run from 0 to 0.24 and from 0.26 to 0.5; two rising plucks take the place of the Ding.
void Panda(EffectMix& mix) {
  Sing(mix, 0, 0.12f, {180, 240, 200}, 0.5f, 0.03f);
  Sing(mix, 0.26f, 0.12f, {200, 260, 170}, 0.5f, 0.03f);
  mix.Pluck(KeyHz(67), 0.52f, 0.25f, 0.35f);
  mix.Pluck(KeyHz(72), 0.6f, 0.3f, 0.35f);
}
void Rabbit(EffectMix& mix) {
  for (int i = 0; i < 2; ++i) {
    mix.Add(Tone(Waveform::Sine, 300).At(i * 0.16f).For(0.1f).Shape(Sung(0.005f, 0.04f)).Gain(0.45f).SweepTo(950));
  }
  Ding(mix, 0.34f, 84);
}
// After two woofs, three blips climb: 500 to 1100, 700 to 1300 and 900 to 1500.
void Shark(EffectMix& mix) {
  mix.Breath(700, 0, 0.3f, 0.15f);
  Woof(mix, 0.05f, 170, 0.5f);
  Woof(mix, 0.22f, 180, 0.5f);
  for (int i = 0; i < 3; ++i) {
    mix.Add(Tone(Waveform::Sine, 500 + 200 * i).At(0.38f + i * 0.06f).For(0.03f).Shape(Sung(0.004f, 0.03f))
                .Gain(0.3f).SweepTo(1100 + 200 * i));
  }
}
void Turtle(EffectMix& mix) {
  mix.Pluck(KeyHz(48), 0.0f, 0.3f, 0.5f);
  mix.Pluck(KeyHz(52), 0.22f, 0.3f, 0.5f);
  Ding(mix, Sing(mix, 0.42f, 0.2f, {220, 330}, 0.35f, 0.04f), 79);
}
void CatTrill(EffectMix& mix) {
  // "brrrp": quick notes fluttering upwards.
  for (int i = 0; i < 6; ++i) {
    // Each note lasts 0.025 of its 0.035 step, so the gaps make the flutter; the last one ends at
    // 0.2, just before the line at 0.22.
    mix.Add(Tone(Waveform::Triangle, 450 + 40 * i).At(i * 0.035f).For(0.025f).Shape(Sung(0.004f, 0.02f)).Gain(0.4f));
  }
  Ding(mix, Sing(mix, 0.22f, 0.1f, {560, 760}, 0.4f), 84);
}
void CatLong(EffectMix& mix) { Ding(mix, Sing(mix, 0, 0.15f, {420, 560, 620, 540, 380}, 0.42f, 0.1f), 79); }
void CatNya(EffectMix& mix) { Ding(mix, Sing(mix, 0, 0.1f, {700, 950, 720, 900, 640}), 88); }
void SmallDog(EffectMix& mix) {
  Woof(mix, 0, 600, 0.4f);
  Ding(mix, 0.14f, 84);
}
void Howl(EffectMix& mix) { Ding(mix, Sing(mix, 0, 0.16f, {350, 520, 600, 560}, 0.45f, 0.05f), 79); }
void CatPolite(EffectMix& mix) {
  Sing(mix, 0, 0.1f, {380, 470}, 0.42f);
  Sing(mix, 0.14f, 0.12f, {560, 760, 520}, 0.42f);
  mix.Chime(KeyHz(91), 0.42f, 0.4f, 0.25f);
  mix.Chime(KeyHz(96), 0.48f, 0.4f, 0.18f);
}
void Bird(EffectMix& mix) {
  for (int i = 0; i < 3; ++i) {
    mix.Add(Tone(Waveform::Sine, 2400).At(i * 0.1f).For(0.04f).Shape(Sung(0.004f, 0.03f)).Gain(0.35f).SweepTo(3600));
  }
  mix.Add(Tone(Waveform::Sine, 3000).At(0.32f).For(0.12f).Shape(Sung(0.01f, 0.05f)).Gain(0.3f).SweepTo(2200));
}

// Voice number = position, as the sound effects number them.
constexpr EffectRecipe kVoices[voice_recipes::kVoiceCount] = {
    Cat,    Dog,      CatHigh, CatLow, CatQuestion, Hamster, Panda,     Rabbit, Shark,
    Turtle, CatTrill, CatLong, CatNya, SmallDog,    Howl,    CatPolite, Bird,
};

}  // namespace

namespace voice_recipes {

EffectRecipe Of(int voice) {
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again: -1 gives 16, and 17 gives 0.
  const int n = ((voice % kVoiceCount) + kVoiceCount) % kVoiceCount;
  return kVoices[n];
}

}  // namespace voice_recipes
