/*
 * Feeds ScoreReader small scores written as string literals and checks either the parsed song or
 * the messages it reports. Read gives an empty result for a refused score, and the reasons then
 * stand in Errors(). A message opens with the file name passed to Read, followed by line and
 * column, counted from 1, when the mistake has a place in the text.
 */
#include "scores/score_reader.h"

#include <string>

#include <gtest/gtest.h>

namespace tools {
namespace {

const std::string kHeader = "title Test Song\ncomposer Nobody\nbpm 120,150\nppq 5,5\n";

TEST(ScoreReaderTest, ReadsHeadersTilesAndComments) {
  ScoreReader reader;
  // One score with the looser spellings: extra spaces, trailing comments, a space after the comma,
  // a plus sign, a blank line, a bar line and a CRLF ending.
  const auto score = reader.Read(
      "# a song\n"
      "title  Für Elise   # after the title\n"
      "composer Ludwig van Beethoven\n"
      "bpm 100, 130\n"
      "ppq +4,6\n"
      "\n"
      "E5 D#5/Eb5 | A4+A3/-/E3:3  C4&C5:2   # the end\r\n",
      "elise.score");
  ASSERT_TRUE(score) << reader.Errors().front();
  EXPECT_EQ(score->title, "Für Elise");
  EXPECT_EQ(score->composer, "Ludwig van Beethoven");
  EXPECT_EQ(score->bpm.normal, 100);
  EXPECT_EQ(score->bpm.rush, 130);
  EXPECT_EQ(score->ppq.normal, 4);
  EXPECT_EQ(score->ppq.rush, 6);
  ASSERT_EQ(score->tiles.size(), 4u);
  EXPECT_EQ(score->tiles[1].steps, (std::vector<std::vector<int>>{{75}, {75}}));
  EXPECT_EQ(score->tiles[2].rows, 3);
  // The hold "-" stays as an empty step, so E3 (52) is still the third step.
  EXPECT_EQ(score->tiles[2].steps, (std::vector<std::vector<int>>{{69, 57}, {}, {52}}));
  EXPECT_FALSE(score->tiles[2].isDouble);
  EXPECT_TRUE(score->tiles[3].isDouble);
  EXPECT_EQ(score->tiles[3].rows, 2);
  EXPECT_EQ(score->tiles[3].line, 7);
  // 1 + 1 + 3 + 2: a tile without a length takes one row, and the bar line takes none.
  EXPECT_EQ(score->Rows(), 7);
}

struct BadScore {
  const char* name;
  std::string text;
  const char* error;
};

TEST(ScoreReaderTest, NamesLineAndColumnOfEveryMistake) {
  // Three plain tiles, the fewest a song may have, so a case with a broken header fails for its
  // header and not for its tiles.
  const std::string body = "C4 D4 E4\n";
  // In a tile line the column is that of the offending piece: in "C4 D4:0 E4" the colon is column
  // 6, and in "C4 D4++F4" the second plus is column 7. Too many steps or notes point at the start
  // of the tile. A missing header line or too few tiles concern the whole score and carry no
  // position.
  const BadScore cases[] = {
      {"no title", "composer Nobody\nbpm 120,150\nppq 5,5\n" + body, "x.score: missing the \"title\" line"},
      {"no tempo", "title T\ncomposer Nobody\nppq 5,5\n" + body, "x.score: missing the \"bpm\" line"},
      {"second title", kHeader + "title Again\n" + body, "x.score:5:1: a second \"title\" line"},
      {"empty composer", "title T\ncomposer   # none\nbpm 120,150\nppq 5,5\n" + body,
       "x.score:2:1: \"composer\" needs a value"},
      {"unknown line", kHeader + "tempo 120\n" + body, "x.score:5:1: unknown line \"tempo\""},
      {"tempo in one part", "title T\ncomposer N\nbpm 120\nppq 5,5\n" + body,
       "x.score:3:1: \"bpm 120\" has 1 comma-separated part instead of two"},
      {"three parts", "title T\ncomposer N\nbpm 120,150\nppq 5,5,5\n" + body,
       "x.score:4:1: \"ppq 5,5,5\" has 3 comma-separated parts instead of two"},
      {"increment not an integer", "title T\ncomposer N\nbpm 120,150\nppq 5,x\n" + body,
       "x.score:4:1: \"ppq 5,x\" part \"x\" is not an integer"},
      {"tempo too slow", "title T\ncomposer N\nbpm 30,150\nppq 5,5\n" + body,
       "x.score:3:1: \"bpm 30,150\": the normal value 30 is outside the playable 60-400 bpm"},
      {"increment too large", "title T\ncomposer N\nbpm 120,150\nppq 5,80\n" + body,
       "x.score:4:1: \"ppq 5,80\": the rush value 80 is outside the playable 0-50 bpm per tier point"},
      {"title not UTF-8", "title \xff\xfe\ncomposer N\nbpm 120,150\nppq 5,5\n" + body,
       "x.score:1:1: \"title\" must be UTF-8 text"},
      {"not a note", kHeader + "C4 D4 H4 E4\n", "x.score:5:7: \"H4\" is not a note"},
      {"lower-case note in a tile", kHeader + "C4 D4+e4\n", "x.score:5:7: \"e4\" is not a note"},
      {"octave 0", kHeader + "C4 D4 E4+A0\n", "x.score:5:10: \"A0\" cannot sound"},
      {"above the piano", kHeader + "C4 D4 D8\n", "x.score:5:7: \"D8\" cannot sound"},
      {"no rows", kHeader + "C4 D4:0 E4\n", "x.score:5:6: tile length \":0\" must be a whole number of rows"},
      {"too many rows", kHeader + "C4 D4 E4:33\n", "x.score:5:9: tile length \":33\""},
      {"rows not a number", kHeader + "C4 D4 E4:2x\n", "x.score:5:9: tile length \":2x\""},
      {"tile starting with a hold", kHeader + "C4 -/D4 E4\n", "x.score:5:4: a tile must start with a note"},
      {"a rest tile", kHeader + "C4 - E4\n", "x.score:5:4: a tile must start with a note"},
      {"two joints in a row", kHeader + "C4 D4++F4 E4\n", "x.score:5:7: a note is missing here"},
      {"empty step", kHeader + "C4 D4//F4 E4\n", "x.score:5:7: a note is missing here"},
      {"too many steps", kHeader + "C4 D4 C4/C4/C4/C4/C4/C4/C4/C4/C4/C4/C4/C4/C4/C4/C4/C4/C4\n",
       "x.score:5:7: more than 16 steps in one tile"},
      {"too many notes at once", kHeader + "C4 D4 C4+D4+E4+F4+G4+A4+B4+C5+D5\n",
       "x.score:5:7: more than 8 notes at once"},
      {"too few tiles", kHeader + "C4 D4:2\n", "x.score: 2 tiles; a song needs at least 3"},
  };
  for (const BadScore& c : cases) {
    ScoreReader reader;
    EXPECT_FALSE(reader.Read(c.text, "x.score")) << c.name;
    ASSERT_FALSE(reader.Errors().empty()) << c.name;
    // rfind from position 0 tests for a prefix, so an expected text may stop before the end of the
    // message.
    EXPECT_EQ(reader.Errors().front().rfind(c.error, 0), 0u) << c.name << ": " << reader.Errors().front();
  }
}

TEST(ScoreReaderTest, ReportsEveryMistakeAndCapsTheList) {
  ScoreReader reader;
  std::string body;
  // With X4 and Y4 this makes 102 bad notes; kMaxErrors must not exceed that for the cap to show.
  for (int i = 0; i < 100; ++i) body += "H4 ";
  EXPECT_FALSE(reader.Read(kHeader + "C4 X4 E4 Y4 G4\n" + body, "x.score"));
  ASSERT_GE(reader.Errors().size(), 2u);
  EXPECT_EQ(reader.Errors()[0].rfind("x.score:5:4:", 0), 0u) << reader.Errors()[0];
  EXPECT_EQ(reader.Errors()[1].rfind("x.score:5:10:", 0), 0u) << reader.Errors()[1];
  EXPECT_EQ(reader.Errors().size(), ScoreReader::kMaxErrors);
}

TEST(ScoreReaderTest, RefusesOversizedText) {
  ScoreReader reader;
  EXPECT_FALSE(reader.Read(std::string(ScoreReader::kMaxBytes + 1, ' '), "x.score"));
  // A single error shows that the size alone was judged, since blank text would also lack its
  // header lines.
  ASSERT_EQ(reader.Errors().size(), 1u);
  EXPECT_NE(reader.Errors().front().find("more than the 1048576 a score may have"), std::string::npos);
}

}  // namespace
}  // namespace tools
