#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One row of the song sheet: row k describes the song of chart file k.
struct SongSheetData {
  std::int32_t index = 0;     // k + 1
  std::int32_t price = 0;     // jewels; 0 = unlocked by an advert
  std::int32_t locked = 0;    // 1 = locked until unlocked
  std::int32_t tag = 0;       // 1 new, 2 hot
  std::int32_t stepopen = 0;  // 1..6: opens on a tier of the song before
};

// The song sheet "SongSheet". Rows of the wrong shape are logged and left out.
struct SongSheet {
  static constexpr std::size_t kMaxRows = 2000;  // one row per song of the song list
  static constexpr std::int32_t kMaxPrice = 1'000'000;
  static constexpr std::int32_t kMaxStepOpen = 6;

  std::string SheetName;
  std::string WorksheetName;
  std::vector<SongSheetData> dataArray;

  static SongSheet Load();
  // The row of song `index`, or null when the sheet has none.
  const SongSheetData* Find(int index) const;
};
