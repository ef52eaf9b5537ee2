#include "shop/in_app_package_sheet.h"

#include <limits>
#include <set>

#include "data/sheet_file.h"
#include "data/sheet_row.h"

InAppPackageSheet InAppPackageSheet::Load() {
  InAppPackageSheet sheet;
  std::optional<SheetFile> file = SheetFile::Load("InAppPackageSheet");
  if (!file) return sheet;
  sheet.SheetName = file->SheetName;
  sheet.WorksheetName = file->WorksheetName;
  constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();
  std::set<std::int32_t> seen;
  for (std::size_t k = 0; k < file->rows.size(); ++k) {
    SheetRow row(file->fileName, k, file->rows[k]);
    InAppPackageSheetData data;
    data.index = row.Int("index", 1, kAny);
    data.category = row.Has("category") ? row.Text("category") : "";
    data.discount = row.Has("discount") ? row.Int("discount", -kAny, kAny) : 0;
    data.rewardlist = row.Has("rewardlist") ? row.IntList("rewardlist", 1, kAny) : std::vector<std::int32_t>{};
    data.jewel = row.Has("jewel") ? row.Int("jewel", 0, kMaxJewel) : 0;
    if (data.index != 0 && !seen.insert(data.index).second) {
      row.Fail("\"index\" " + std::to_string(data.index) + " is already used by an earlier package");
    }
    if (row.Accept()) sheet.dataArray.push_back(data);
  }
  return sheet;
}
