/*
 * Reads the package sheet row by row, checking each number's range and giving absent optional
 * columns a default. Only "index" is asked for without a Has test.
 */
#include "shop/in_app_package_sheet.h"

#include <limits>
#include <set>

#include "data/sheet_file.h"
#include "data/sheet_row.h"

InAppPackageSheet InAppPackageSheet::Load() {
  constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();
  // Every number a row claims, kept or not: a later row may not reuse it.
  std::set<std::int32_t> seen;
  return SheetFile::Read<InAppPackageSheet>("InAppPackageSheet", [&](SheetRow& row, const InAppPackageSheet&) {
    InAppPackageSheetData data;
    data.index = row.Int("index", 1, kAny);
    data.category = row.Has("category") ? row.Text("category") : "";
    data.discount = row.Has("discount") ? row.Int("discount", -kAny, kAny) : 0;
    data.rewardlist = row.Has("rewardlist") ? row.IntList("rewardlist", 1, kAny) : std::vector<std::int32_t>{};
    data.jewel = row.Has("jewel") ? row.Int("jewel", 0, kMaxJewel) : 0;
    // insert reports false for a number already present. 0 lies below the accepted range, so it is
    // never entered or reported as a repeat.
    if (data.index != 0 && !seen.insert(data.index).second) {
      row.Fail("\"index\" " + std::to_string(data.index) + " is already used by an earlier package");
    }
    return data;
  });
}
