#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A data sheet as the designers export it: a JSON object with "SheetName",
// "WorksheetName" and the rows in "dataArray".
struct SheetFile {
  static constexpr std::size_t kMaxRows = 10000;

  std::string fileName;  // for log lines: "SongSheet.json"
  std::string SheetName;
  std::string WorksheetName;
  std::vector<nlohmann::json> rows;

  // The sheet by resource name. Nothing, logged with the file name, when it is
  // missing or is not a sheet; a missing "dataArray" reads as no rows.
  static std::optional<SheetFile> Load(std::string_view name);
};
