/*
 * Maps lock words to the enum by exact, case-sensitive match; other text, the empty string
 * included, gives nullopt.
 */
#include "data/tile_sheet_custom_data.h"

std::optional<TileLockType> ParseTileLockType(std::string_view name) {
  if (name == "None") return TileLockType::None;
  if (name == "Free") return TileLockType::Free;
  if (name == "Ad") return TileLockType::Ad;
  if (name == "Jewel") return TileLockType::Jewel;
  return std::nullopt;
}
