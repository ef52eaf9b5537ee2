#pragma once
#include "engine/base/math.h"

// How each companion character looks: one per voice number, so every voice has
// its own face.
enum class Species { Cat, Dog, Hamster, Panda, Rabbit, Shark, Turtle, Bird };
enum class Coat { Plain, Tabby, Patches, Mask, Tuxedo, Spots };
enum class Extra { None, Bow, Scarf, Clip, BowTie, Glasses, Flower };

struct CompanionLook {
  Species species;
  engine::Color fur;
  engine::Color mark;   // stripes, patches, ears, shell
  engine::Color mark2;  // a second patch colour, or the belly
  Coat coat = Coat::Plain;
  Extra extra = Extra::None;
  engine::Color extraColor{1, 1, 1, 1};
  engine::Color iris{0.17f, 0.13f, 0.25f, 1};  // dark eyes unless the fur is dark
};

inline constexpr int kCompanionCount = 17;

// The look of a voice; numbers outside 0..16 wrap around.
const CompanionLook& LookOfCompanion(int voice);
