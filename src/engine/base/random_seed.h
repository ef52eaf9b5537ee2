#pragma once
#include <cstdint>

namespace engine {

// Seeds for the game's random engines. Each call gives a fresh seed from the
// system unless FixRandomSeeds was called; then the seeds follow from its base,
// so a run that makes its engines in the same order repeats itself.
std::uint32_t NextRandomSeed();
void FixRandomSeeds(std::uint32_t base);

}  // namespace engine
