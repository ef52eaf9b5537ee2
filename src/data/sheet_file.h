#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/sheet_row.h"

// A data sheet as the designers export it: a JSON object with "SheetName",
// "WorksheetName" and the rows in "dataArray".
struct SheetFile {
  std::string fileName;  // for log lines: "SongSheet.json"
  std::string SheetName;
  std::string WorksheetName;
  std::vector<nlohmann::json> rows;

  // The sheet by resource name, at most `maxRows` of its rows (each sheet's cap
  // fits what it holds). Nothing, logged with the file name, when it is
  // missing or is not a sheet; a missing "dataArray" reads as no rows.
  static std::optional<SheetFile> Load(std::string_view name, std::size_t maxRows);

  // The sheet `name` as a Sheet record (SheetName, WorksheetName, dataArray):
  // `readRow(row, sheet)` reads one row from its SheetRow, seeing the rows kept
  // so far, and the row is kept when it read whole; at most Sheet::kMaxRows
  // rows. No rows without the file.
  template <class Sheet, class ReadRow>
  static Sheet Read(std::string_view name, ReadRow readRow) {
    Sheet sheet;
    std::optional<SheetFile> file = Load(name, Sheet::kMaxRows);
    if (!file) return sheet;
    sheet.SheetName = file->SheetName;
    sheet.WorksheetName = file->WorksheetName;
    for (std::size_t k = 0; k < file->rows.size(); ++k) {
      SheetRow row(file->fileName, k, file->rows[k]);
      auto data = readRow(row, std::as_const(sheet));
      if (row.Accept()) sheet.dataArray.push_back(std::move(data));
    }
    return sheet;
  }
};
