#include "data/data_sheet.h"

#include <algorithm>

#include "data/sheet_file.h"
#include "data/sheet_row.h"

DataSheet DataSheet::Load() {
  DataSheet sheet;
  std::optional<SheetFile> file = SheetFile::Load("DataSheet");
  if (!file) return sheet;
  sheet.SheetName = file->SheetName;
  sheet.WorksheetName = file->WorksheetName;
  for (std::size_t k = 0; k < file->rows.size(); ++k) {
    SheetRow row(file->fileName, k, file->rows[k]);
    DataSheetData data{row.Text("key"), row.Text("variable")};
    if (data.key.empty()) row.Fail("\"key\" is empty");
    bool repeated = std::any_of(sheet.dataArray.begin(), sheet.dataArray.end(),
                                [&](const DataSheetData& d) { return d.key == data.key; });
    if (repeated) row.Fail("key \"" + data.key + "\" is already given by an earlier row");
    if (row.Accept()) sheet.dataArray.push_back(std::move(data));
  }
  return sheet;
}
