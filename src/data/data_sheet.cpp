/*
 * Loads the option sheet through a callback that checks each row against the rows already in the
 * sheet, which is how a repeated key is recognised and the earlier row wins.
 */
#include "data/data_sheet.h"

#include <algorithm>

#include "data/sheet_file.h"

DataSheet DataSheet::Load() {
  return SheetFile::Read<DataSheet>("DataSheet", [](SheetRow& row, const DataSheet& sheet) {
    DataSheetData data{row.Text("key"), row.Text("variable")};
    if (data.key.empty()) row.Fail("\"key\" is empty");
    bool repeated = std::any_of(sheet.dataArray.begin(), sheet.dataArray.end(),
                                [&](const DataSheetData& d) { return d.key == data.key; });
    if (repeated) row.Fail("key \"" + data.key + "\" is already given by an earlier row");
    return data;
  });
}
