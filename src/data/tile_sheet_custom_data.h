#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// How a tile skin is obtained. Free means owned.
enum class TileLockType { None = -1, Free = 0, Ad = 1, Jewel = 2 };

// The lock kind spelled exactly as its name ("None", "Free", "Ad", "Jewel").
std::optional<TileLockType> ParseTileLockType(std::string_view name);

// The runtime record of one tile skin.
struct TileSheetCustomData {
  std::int32_t Index = 0;  // skin number, from 1
  TileLockType LockType = TileLockType::None;
  std::int32_t Price = 0;
  std::int32_t Voice = 0;
  std::int32_t Tag = 0;      // 1 new, 2 hot, 3 premium
  std::int32_t AdCount = 0;  // adverts still to watch
};
