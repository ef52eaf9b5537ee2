/*
 * Checks how SongSheet.json is read and how its rows reach the song catalogue. A fault in the text
 * or in its outer structure yields no rows, while a fault in one row costs that row and is logged
 * with its number. SongData then matches rows to songs by index, and a song left without a row is
 * open.
 */
#include <gtest/gtest.h>

#include "data/game_data_fixture.h"
#include "data/song_data.h"
#include "engine/base/log.h"

namespace {

class SongSheetTest : public GameDataTest {};

// A sheet that cannot be read whole is reported, naming the file and the row;
// the game goes on with what it could read.
TEST_F(SongSheetTest, BrokenSheetsAreReportedAndTheRestIsRead) {
  // A valid first row. It shows that a bad second row does not take its neighbour with it.
  const std::string good = R"({"index":1,"price":0,"locked":1,"tag":0,"stepopen":0})";
  struct Case {
    const char* text;  // nullptr: no file
    const char* logged;
    // The value 1 means that the good row survived, and 0 that the file was given up as a whole.
    std::size_t rowsRead;
  } cases[] = {
      {nullptr, "SongSheet.json is missing from the data folder", 0},
      {"not json", "SongSheet.json", 0},
      {"[1,2]", "SongSheet.json is not a sheet", 0},
      {R"({"dataArray":{}})", "SongSheet.json: \"dataArray\" is not an array", 0},
      {R"({"SheetName":"SongSheet"})", "SongSheet.json has no \"dataArray\"", 0},
      {R"({"dataArray":[GOOD,7]})", "SongSheet.json row 2: not an object; row skipped", 1},
      {R"({"dataArray":[GOOD,{"index":2,"price":0,"locked":1,"tag":0}]})",
       "SongSheet.json row 2: \"stepopen\" is missing", 1},
      {R"({"dataArray":[GOOD,{"index":2,"price":"30","locked":1,"tag":0,"stepopen":0}]})",
       "SongSheet.json row 2: \"price\" must be an integer from 0 to 1000000", 1},
      {R"({"dataArray":[GOOD,{"index":2,"price":-1,"locked":1,"tag":0,"stepopen":0}]})", "row 2: \"price\"", 1},
      {R"({"dataArray":[GOOD,{"index":2,"price":2.5,"locked":1,"tag":0,"stepopen":0}]})", "row 2: \"price\"", 1},
      // A number no integer can hold makes the file unreadable as a whole.
      {R"({"dataArray":[GOOD,{"index":2,"price":1e400,"locked":1,"tag":0,"stepopen":0}]})",
       "SongSheet.json: number out of range", 0},
      {R"({"dataArray":[GOOD,{"index":2,"price":0,"locked":1,"tag":0,"stepopen":7}]})", "row 2: \"stepopen\"", 1},
      {R"({"dataArray":[GOOD,{"index":3,"price":0,"locked":1,"tag":0,"stepopen":0}]})",
       "row 2: \"index\" is 3 but must be its row number 2", 1},
  };
  for (const Case& c : cases) {
    // Without this, the file of the previous case would still be there for a case that wants none.
    std::filesystem::remove(DataFolder() / "SongSheet.json");
    if (c.text) {
      std::string text = c.text;
      // Puts the good row in place of the four-letter marker, so [GOOD,7] becomes an array of one
      // valid object and the number 7. Texts without the marker are written unchanged.
      if (auto at = text.find("GOOD"); at != std::string::npos) text.replace(at, 4, good);
      WriteData("SongSheet.json", text);
    }
    engine::LogCapture capture;
    const SongSheet sheet = SongSheet::Load();
    EXPECT_TRUE(capture.Contains(c.logged)) << (c.text ? c.text : "(none)");
    EXPECT_EQ(sheet.dataArray.size(), c.rowsRead) << (c.text ? c.text : "(none)");
  }
}

TEST_F(SongSheetTest, ASongWithoutItsRowIsKeptOpen) {
  // Supplies the songs that the rows below attach to. Song 2 is charts/song02.json, as the log
  // line further down shows.
  WriteCharts(3);
  WriteData("SongSheet.json", R"({"dataArray":[
      {"index":1,"price":0,"locked":1,"tag":0,"stepopen":0},
      {"index":2,"price":"x","locked":1,"tag":0,"stepopen":0},
      {"index":3,"price":20,"locked":1,"tag":1,"stepopen":0}]})");
  // Has to exist before the first Inst call, because that call loads the sheet and logs its
  // faults.
  engine::LogCapture capture;
  SongData* songs = SongData::Inst();
  ASSERT_EQ(songs->listMusic.size(), 3u);
  EXPECT_TRUE(songs->dicMusic.at(1).isLocked);
  // The text of row 2 says locked, but its price is a string, so the whole row is dropped and its
  // lock goes with it. Keeping the song open means a sheet error cannot shut the player out of it.
  EXPECT_FALSE(songs->dicMusic.at(2).isLocked);
  EXPECT_EQ(songs->dicMusic.at(3).price, 20);
  EXPECT_EQ(songs->dicMusic.at(3).Tag, 1);
  // One fault gives two lines: the sheet names the bad field, then the catalogue names the song
  // that is affected.
  EXPECT_TRUE(capture.Contains("SongSheet.json row 2: \"price\""));
  EXPECT_TRUE(capture.Contains("SongSheet.json has no row for song 2 (charts/song02.json); it is open"));
  // Lookup goes by index and not by position: with row 2 gone, row 3 is still found under 3, and 2
  // gives null.
  EXPECT_EQ(songs->SongDatas().Find(3)->price, 20);
  EXPECT_EQ(songs->SongDatas().Find(2), nullptr);
}

TEST_F(SongSheetTest, TheShippedSheetReadsWhole) {
  CopyShippedData("SongSheet.json");
  engine::LogCapture capture;
  const SongSheet sheet = SongSheet::Load();
  EXPECT_FALSE(sheet.dataArray.empty());
  // A skipped row would log a line, so silence together with a sheet that is not empty means that
  // every row was accepted.
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(sheet.SheetName, "SongSheet");
}

}  // namespace
