#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One option of the option sheet.
struct DataSheetData {
  std::string key;
  std::string variable;
};

// The option sheet "DataSheet". Keys are unique: a repeated key is logged and
// the first row kept; rows of the wrong shape are logged and left out.
struct DataSheet {
  static constexpr std::size_t kMaxRows = 200;
  std::string SheetName;
  std::string WorksheetName;
  std::vector<DataSheetData> dataArray;

  static DataSheet Load();
};
