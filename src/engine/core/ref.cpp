/*
 * Records which tracked objects are alive in one process-wide table. Acquire hands out a slot with
 * its current generation, Release moves the generation on and frees the slot, and Alive compares
 * the two.
 */
#include "engine/core/ref.h"

#include <vector>

namespace engine {
namespace {

struct SlotTable {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> free;
};

SlotTable& Table() {
  static SlotTable* table = new SlotTable;  // never destroyed: objects may die after main
  return *table;
}

}  // namespace

TrackedSlot TrackedSlot::Acquire() {
  SlotTable& table = Table();
  if (table.free.empty()) {
    table.generations.push_back(1);
    return {static_cast<std::uint32_t>(table.generations.size() - 1), 1};
  }
  std::uint32_t index = table.free.back();
  table.free.pop_back();
  return {index, table.generations[index]};
}

void TrackedSlot::Release(std::uint32_t index) {
  SlotTable& table = Table();
  // The bump makes old handles stale: one taken at generation 1 fails once the slot stands at 2,
  // even after reuse.
  if (++table.generations[index] == 0) table.generations[index] = 1;  // 0 means never tracked
  table.free.push_back(index);
}

bool TrackedSlot::Alive() const {
  const SlotTable& table = Table();
  return generation != 0 && index < table.generations.size() && table.generations[index] == generation;
}

}  // namespace engine
