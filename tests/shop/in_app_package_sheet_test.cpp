/*
 * Writes a five-row package sheet, loads it, and compares the rows kept and the log lines with
 * what each bad row should cause. Bad rows are dropped one by one and the rest of the sheet still
 * loads.
 */
#include "shop/in_app_package_sheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/game_data_fixture.h"
#include "engine/base/log.h"

namespace {

class InAppPackageSheetTest : public GameDataTest {};

TEST_F(InAppPackageSheetTest, RowsOfTheWrongShapeAndReusedNumbersAreLoggedByFileAndRowAndLeftOut) {
  // Row 3 fails on its jewel value, yet its index 2 stays claimed, so row 4 is dropped although
  // its own jewel value 300 is in range. The log counts rows from 1.
  WriteData("InAppPackageSheet.json", R"({"SheetName":"InAppPackageSheet","dataArray":[
      {"index":1,"category":"tile","rewardlist":[2,3]},
      {"index":1,"category":"music","rewardlist":[4]},
      {"index":2,"category":"jewel","jewel":-5},
      {"index":2,"category":"jewel","jewel":300},
      {"index":3}]})");
  engine::LogCapture log;
  const InAppPackageSheet sheet = InAppPackageSheet::Load();
  EXPECT_EQ(sheet.SheetName, "InAppPackageSheet");
  std::vector<int> kept;
  for (const InAppPackageSheetData& package : sheet.dataArray) kept.push_back(package.index);
  EXPECT_EQ(kept, (std::vector<int>{1, 3})) << "a number claimed by a skipped row stays taken";
  EXPECT_EQ(sheet.dataArray[0].rewardlist, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(sheet.dataArray[1].category, "") << "left-out fields read as empty";
  EXPECT_TRUE(log.Contains(
      "InAppPackageSheet.json row 2: \"index\" 1 is already used by an earlier package; row skipped"));
  EXPECT_TRUE(
      log.Contains("InAppPackageSheet.json row 3: \"jewel\" must be an integer from 0 to 1000000; row skipped"));
  EXPECT_TRUE(log.Contains(
      "InAppPackageSheet.json row 4: \"index\" 2 is already used by an earlier package; row skipped"));
  // Rows 2, 3 and 4 make three.
  EXPECT_EQ(log.Count("row skipped"), 3);
}

}  // namespace
