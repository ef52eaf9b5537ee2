#include "engine/base/random_seed.h"

#include <optional>
#include <random>

namespace engine {
namespace {

std::optional<std::seed_seq::result_type> fixedBase;
std::uint32_t drawn = 0;

}  // namespace

std::uint32_t NextRandomSeed() {
  if (!fixedBase) return std::random_device{}();
  // Mixed through a seed sequence, so neighbouring seeds start unrelated engines.
  std::seed_seq sequence{*fixedBase, drawn++};
  std::uint32_t seed = 0;
  sequence.generate(&seed, &seed + 1);
  return seed;
}

void FixRandomSeeds(std::uint32_t base) {
  fixedBase = base;
  drawn = 0;
}

}  // namespace engine
