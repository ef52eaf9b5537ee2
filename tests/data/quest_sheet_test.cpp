/*
 * Checks how QuestSheet::Load turns a JSON sheet into quests: a bad row costs only itself and one
 * log message, and a missing file gives an empty list. The log capture has to exist before Load,
 * because the complaints are made during that call.
 */
#include "data/quest_sheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/game_data_fixture.h"
#include "engine/base/log.h"

namespace {

class QuestSheetTest : public GameDataTest {};

TEST_F(QuestSheetTest, RowsOfTheWrongShapeAreLoggedByFileAndRowAndLeftOut) {
  WriteData("QuestSheet.json", R"({"SheetName":"QuestSheet","WorksheetName":"Quest","dataArray":[
      {"index":1,"type":1,"cleartype":"PLAY_SONG","jewel":10,"param1":2},
      {"index":2,"type":2,"cleartype":"JUMP","jewel":10,"param1":2},
      {"index":1,"type":3,"cleartype":"PLAY_SONG","jewel":10,"param1":2},
      {"index":3,"type":1,"cleartype":"PLAY_SONG","jewel":10,"param1":0},
      {"index":2,"type":2,"cleartype":"get_song_star_count","jewel":20,"param1":3}]})");
  engine::LogCapture log;
  const QuestSheet sheet = QuestSheet::Load();
  EXPECT_EQ(sheet.SheetName, "QuestSheet");
  EXPECT_EQ(sheet.WorksheetName, "Quest");
  std::vector<int> kept;
  for (const QuestSheetCustomData& quest : sheet.dataArray) kept.push_back(quest.index);
  EXPECT_EQ(kept, (std::vector<int>{1, 2})) << "a number left by a skipped row may still be given";
  // This is the fifth row of the sheet: a condition name in lower case is matched as well.
  EXPECT_EQ(sheet.dataArray[1].questClearType, QuestClearType::GET_SONG_STAR_COUNT);
  // Messages number the rows from 1 in file order, skipped ones included.
  EXPECT_TRUE(log.Contains("QuestSheet.json row 2: \"cleartype\" \"JUMP\" is not a quest condition; row skipped"));
  EXPECT_TRUE(log.Contains("QuestSheet.json row 3: quest 1 is already given by an earlier row; row skipped"));
  EXPECT_TRUE(log.Contains("QuestSheet.json row 4: \"param1\" must be an integer from 1 to 10000; row skipped"));
  // Three bad rows give exactly three messages, so no row is reported twice.
  EXPECT_EQ(log.Count("row skipped"), 3);
}

TEST_F(QuestSheetTest, AMissingSheetReadsAsNoQuests) {
  engine::LogCapture log;
  EXPECT_TRUE(QuestSheet::Load().dataArray.empty());
  EXPECT_TRUE(log.Contains("QuestSheet.json is missing from the data folder"));
}

}  // namespace
