/*
 * Writes the effects as a few tones each, with times in seconds and most pitches as MIDI keys. The
 * recipes keep no state and just add to the mix, so running one again for measuring gives the same
 * sound. Gains matter relative to one another within a recipe, since EffectClips levels the whole.
 */
#include "play/effect_recipes.h"

using engine::Tone;
using engine::Waveform;

namespace effect_recipes {

void Click(EffectMix& mix) {
  // Falls an octave within the click.
  mix.Add(Tone(Waveform::Sine, 1800).For(0.012f).Shape({0.001f, 0.01f, 0.3f, 0.02f}).Gain(0.6f).SweepTo(900));
  mix.Add(Tone(Waveform::Triangle, 3600).For(0.004f).Shape({0.001f, 0.004f, 0.0f, 0.006f}).Gain(0.15f));
}

void LobbyPlay(EffectMix& mix) {
  const int keys[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) mix.Pluck(KeyHz(keys[i]), i * 0.06f, 0.35f, 0.4f);
  // Comes where a fifth plucked note would: 4 × 0.06 s.
  mix.Chime(KeyHz(88), 0.24f, 0.5f, 0.3f);
}

void JewelGet(EffectMix& mix, int size) {
  // More jewels, more sparkle: a longer run of high bells.
  const int keys[] = {84, 88, 91, 96, 100, 103};
  // Size 1 plays two bells and size 3 four, within the six keys listed.
  const int notes = 1 + size;
  for (int i = 0; i < notes; ++i) mix.Chime(KeyHz(keys[i]), i * 0.055f, 0.45f, 0.38f);
  if (size >= 2) mix.Breath(9000, 0.0f, 0.25f + 0.1f * size, 0.05f);
  // For size 3 this last bell comes at 4 × 0.055 + 0.04 = 0.26 s, a little later than the run's
  // own beat.
  if (size >= 3) mix.Chime(KeyHz(108), notes * 0.055f + 0.04f, 0.7f, 0.22f);
}

void UseJewelInLobby(EffectMix& mix) {
  mix.Chime(KeyHz(91), 0.0f, 0.25f, 0.4f);
  mix.Chime(KeyHz(84), 0.08f, 0.4f, 0.4f);
  // Starts with the second, lower bell and drops an octave under it.
  mix.Add(Tone(Waveform::Sine, 700).At(0.08f).For(0.12f).Shape(Sung(0.005f, 0.08f)).Gain(0.12f).SweepTo(350));
}

void Revive(EffectMix& mix) {
  // Climbs two octaves in 0.3 s; the chord answers at 0.32 s.
  mix.Add(Tone(Waveform::Triangle, 220).For(0.3f).Shape(Sung(0.05f, 0.1f)).Gain(0.3f).SweepTo(880));
  mix.Breath(4000, 0.0f, 0.35f, 0.06f);
  for (int key : {72, 76, 79}) mix.Pluck(KeyHz(key), 0.32f, 0.6f, 0.28f);
  mix.Chime(KeyHz(84), 0.32f, 0.7f, 0.3f);
}

void BonusTimeStart(EffectMix& mix) {
  // A little fanfare: two pick-up notes into a bright chord.
  mix.Add(Tone(Waveform::Square, KeyHz(79)).For(0.07f).Shape(Sung(0.005f, 0.03f)).Gain(0.12f));
  // The pick-up notes and the chord are 0.11 s apart. A note takes 0.07 s plus 0.03 s of release,
  // so the two stay separate.
  mix.Add(Tone(Waveform::Square, KeyHz(79)).At(0.11f).For(0.07f).Shape(Sung(0.005f, 0.03f)).Gain(0.12f));
  for (int key : {72, 76, 79, 84}) {
    // Four square tones sound at once, hence the low gain for each.
    mix.Add(Tone(Waveform::Square, KeyHz(key)).At(0.22f).For(0.3f).Shape(Sung(0.01f, 0.25f)).Gain(0.07f));
  }
  mix.Chime(KeyHz(96), 0.22f, 0.6f, 0.25f);
}

void BonusTileGet(EffectMix& mix) {
  mix.Chime(KeyHz(96), 0.0f, 0.18f, 0.45f);
  mix.Chime(KeyHz(103), 0.04f, 0.22f, 0.3f);
}

void ResultDefault(EffectMix& mix) {
  for (int key : {60, 64, 67}) mix.Pluck(KeyHz(key), 0.0f, 0.8f, 0.25f);
  mix.Chime(KeyHz(76), 0.12f, 0.6f, 0.25f);
}

void ResultStar(EffectMix& mix, int stars) {
  // Each star climbs higher, the third lands on the octave.
  const int tops[] = {76, 79, 84};
  // Stars count from 1; a number outside 1..3 would read past the table.
  const int top = tops[stars - 1];
  mix.Chime(KeyHz(top - 12), 0.0f, 0.3f, 0.3f);
  mix.Chime(KeyHz(top), 0.07f, 0.55f, 0.4f);
  // Released after 0.05 s, long before its decay is over, so it is just a glint on the bell's
  // attack.
  mix.Add(Tone(Waveform::Sine, KeyHz(top + 12)).At(0.07f).For(0.05f).Shape(Struck(0.25f)).Gain(0.1f));
  if (stars == 3) mix.Chime(KeyHz(91), 0.16f, 0.7f, 0.25f);
}

void ResultCrown(EffectMix& mix, int crowns) {
  // A regal chord, fuller with every crown, under a high bell.
  const int chord[] = {55, 60, 64, 67, 72};
  // One crown gives three notes and three crowns five, the whole table, so a fourth would read
  // past it.
  for (int i = 0; i < 2 + crowns; ++i) {
    mix.Add(Tone(Waveform::Square, KeyHz(chord[i])).At(i * 0.03f).For(0.35f).Shape(Sung(0.02f, 0.35f)).Gain(0.05f));
    mix.Pluck(KeyHz(chord[i]), i * 0.03f, 0.7f, 0.15f);
  }
  mix.Chime(KeyHz(84 + 2 * crowns), 0.15f, 0.8f, 0.3f);
}

void LobbySignal(EffectMix& mix) {
  // A friendly three-note greeting.
  mix.Chime(KeyHz(79), 0.0f, 0.4f, 0.4f);
  mix.Chime(KeyHz(84), 0.12f, 0.4f, 0.4f);
  mix.Chime(KeyHz(88), 0.24f, 0.7f, 0.4f);
}

}  // namespace effect_recipes
