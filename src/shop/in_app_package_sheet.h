#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One package of the package table.
struct InAppPackageSheetData {
  std::int32_t index = 0;             // the package number, the table's key
  std::string category;               // "tile", "music" or "jewel": what it grants
  std::int32_t discount = 0;          // read by nothing
  std::vector<std::int32_t> rewardlist;  // tile or song numbers it unlocks
  std::int32_t jewel = 0;
};

// The package table "InAppPackageSheet". Rows of the wrong shape and repeated
// numbers are logged and left out; a missing table reads as no packages.
struct InAppPackageSheet {
  static constexpr std::size_t kMaxRows = 100;
  static constexpr std::int32_t kMaxJewel = 1'000'000;

  std::string SheetName;
  std::string WorksheetName;
  std::vector<InAppPackageSheetData> dataArray;

  static InAppPackageSheet Load();
};
