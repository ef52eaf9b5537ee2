#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One row of the tile sheet: skin number index = row position + 1.
struct TileSheetData {
  std::int32_t index = 0;
  std::string locktype;  // "None", "Free", "Ad" or "Jewel"
  std::int32_t price = 0;
  std::int32_t voice = 0;
  std::int32_t tag = 0;
  std::int32_t count = 0;  // adverts needed
};

// The tile sheet "TileSheet". Rows of the wrong shape are logged and left out.
struct TileSheet {
  static constexpr std::size_t kMaxRows = 200;  // every skin is painted and listed
  static constexpr std::int32_t kMaxPrice = 1'000'000;
  static constexpr std::int32_t kMaxVoice = 1000;
  static constexpr std::int32_t kMaxAdCount = 1000;

  std::string SheetName;
  std::string WorksheetName;
  std::vector<TileSheetData> dataArray;

  static TileSheet Load();
};
