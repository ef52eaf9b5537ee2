// The metre check: bars as long as the metre line says, bar lines written
// where they fall, and held notes not struck again on the next downbeat.
// The faulty cases are the openings of shipped songs as they once were.
#include "scores/score_metre.h"

#include <string>

#include <gtest/gtest.h>

#include "scores/score_reader.h"

namespace tools {
namespace {

const std::string kHeader = "title T\ncomposer N\nbpm 120,150\nppq 5,5\n";

struct MetreCase {
  const char* name;
  std::string metre;  // the metre line's value
  std::string tiles;
  const char* error;  // the first error's start, after "x.score:"; nullptr: the score reads
};

TEST(ScoreMetreTest, NamesTheBarThatBreaksTheMetre) {
  const MetreCase cases[] = {
      // "Christ is born in Bethlehem" with B4 and C5 as quarters: a five-beat bar.
      {"a bar a beat too long", "4x1", "E5 E5 E5 D5 | C5 B4 C5:2\nA4 B4 C5 D5/-/-/G4:2 | G4 A4 B4:2\n",
       "7:22: the bar before this line is 5 rows; the metre makes a bar 4 rows (4 beats of 1)"},
      {"the same, its eighths in one row", "4x1", "E5 E5 E5 D5 | C5 B4 C5:2\nA4 B4/C5 D5/-/-/G4:2 | G4 A4 B4:2\n",
       nullptr},
      // "Here comes the bride": "bride" two beats, the next upbeat straight after it.
      {"a bar cut short", "4x2 upbeat 2", "G4:2 | C5:3 C5 C5:4 | G4:2 | D5:3 B4 C5:4 | G4:2\n",
       "6:28: the bar before this line is 2 rows; the metre makes a bar 8 rows"},
      {"the same, held through its bar", "4x2 upbeat 2", "G4:2 | C5:3 C5 C5:10 G4:2 | D5:3 B4 C5:10 G4:2\n", nullptr},
      // "In that number" one beat short: the last line falls a beat early and no bar line is written there.
      {"a bar a beat short", "4x1 upbeat 3",
       "E4 E4 D4\nC4:3 C4 | E4:2 G4:2 | G4 F4:4 E4 F4 G4:2 E4:2 | C4:2 D4:2 | C4:4\n",
       "7:47: the bar before this line is 11 rows; the metre makes a bar 4 rows"},
      {"the same, F held five beats", "4x1 upbeat 3",
       "E4 E4 D4\nC4:3 C4 | E4:2 G4:2 | G4 F4:5 E4 F4 | G4:2 E4:2 | C4:2 D4:2 | C4:4\n", nullptr},
      {"an upbeat other than declared", "3x2 upbeat 2", "D4 | G4:2 B4 G4 B4:2 | A4:6\n",
       "6:4: this bar line ends an upbeat of 1 rows; the metre line says 2"},
      {"a last bar other than declared", "3x1", "C4 D4 E4 | F4:2\n",
       "6:12: the song ends 2 rows after its last bar line; the metre line says the last bar is 3 rows"},
      {"a short last bar, declared", "3x1 last 2", "C4 D4 E4 | F4:2\n", nullptr},
      {"a bar line that is not written", "4x1", "C4 D4 E4 F4 G4 A4 B4 C5 | C5:4\n",
       "6:13: a bar line falls before this tile (row 4); write \"|\" here, or the bar before it is not 4 rows"},
      {"a line break stands for a bar line", "2x2", "C4 D4 E4 F4\nG4:4\n", nullptr},
      {"a long tile may hold over a bar line", "2x2", "C4 D4 E4:4 F4 G4:5\n", nullptr},
      // "La cu-ca-RA-cha": the E struck off the beat and again on the downbeat.
      {"a syncopated note struck again", "3x2",
       "G4+C3 G4 G4+G3 C5+C3/E3+G3:2 E5+G3 | E5+C3/E3+G3/C3/E3+G3:4 G4 G4\n",
       "6:38: strikes again the note held into this bar (the tile at line 6)"},
      {"the same, held over the bar line", "3x2 upbeat 3", "G4 G4 G4 | C5+C3:2 E5+E3+G3/-/E3+G3/-/C3/-/E3+G3:7 G4 G4 G4\n",
       nullptr},
      // "...like me": D5 held over the left hand's tiles, then struck again.
      {"a note held over the left hand struck again", "3x2 upbeat 2",
       "B4:2 | D5+D3:3 F#3 A3 F#3 | D5+D3:2 F#3 C4 B4+G3:2\n", "6:29: strikes again the note held into this bar"},
      {"the same, the left hand going on", "3x2 upbeat 2", "B4:2 | D5+D3:3 F#3 A3 F#3 | D3:2 F#3 C4 B4+G3:2\n",
       nullptr},
      {"a new syllable on the same note, said with !", "3x2",
       "G4+C3 G4 G4+G3 C5+C3/E3+G3:2 E5+G3 | !E5+C3/E3+G3/C3/E3+G3:4 G4 G4\n", nullptr},
      {"a short repeated note is no tie", "4x1", "F4 E4 E4 E4/E4 | E4 D4 D4 E4 | D4:2 G4:2\n", nullptr},
      {"a melody falling an octave is no accompaniment", "3x2 upbeat 2",
       "C4 C4 | C5+C3/E3/G3:4 C4 C4 | C5+F3:4 A4 F4 | G4:6\n", nullptr},
  };
  for (const MetreCase& c : cases) {
    ScoreReader reader;
    const auto score = reader.Read(kHeader + "metre " + c.metre + "\n" + c.tiles, "x.score");
    if (c.error == nullptr) {
      EXPECT_TRUE(score) << c.name << ": " << (reader.Errors().empty() ? "" : reader.Errors().front());
      continue;
    }
    if (score) {
      ADD_FAILURE() << c.name << ": read without an error";
      continue;
    }
    EXPECT_EQ(reader.Errors().front().rfind(std::string("x.score:") + c.error, 0), 0u)
        << c.name << ": " << reader.Errors().front();
  }
}

TEST(ScoreMetreTest, ReadsTheMetreLine) {
  std::string error;
  const auto metre = ParseMetre("3x2 upbeat 2 last 4", error);
  ASSERT_TRUE(metre) << error;
  EXPECT_EQ(metre->beats, 3);
  EXPECT_EQ(metre->beatRows, 2);
  EXPECT_EQ(metre->BarRows(), 6);
  EXPECT_EQ(metre->upbeatRows, 2);
  EXPECT_EQ(metre->LastBarRows(), 4);
  const auto plain = ParseMetre("4x1", error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->upbeatRows, 0);
  EXPECT_EQ(plain->LastBarRows(), 4);

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"3/4", "must start with beats x rows a beat"},   {"0x2", "must start with beats x rows a beat"},
      {"3x", "must start with beats x rows a beat"},    {"3x2 upbeat 6", "\"upbeat 6\" must be 0 to 5 rows"},
      {"3x2 last 0", "\"last 0\" must be 1 to 6 rows"}, {"3x2 pickup 1", "\"pickup\": after the beats come"},
      {"3x2 upbeat", "\"upbeat\": after the beats come"},
  };
  for (const auto& c : bad) {
    error.clear();
    EXPECT_FALSE(ParseMetre(c.text, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << ": " << error;
  }
}

TEST(ScoreMetreTest, AScoreWithoutAMetreLineIsNotChecked) {
  ScoreReader reader;
  const auto score = reader.Read(kHeader + "C4 D4 E4 | F4\n", "x.score");
  ASSERT_TRUE(score) << reader.Errors().front();
  EXPECT_FALSE(score->metre);
  ASSERT_EQ(score->barMarks.size(), 1u);
  EXPECT_EQ(score->barMarks[0].row, 3);
}

TEST(ScoreMetreTest, AMetreLineThatDoesNotReadIsNamed) {
  ScoreReader reader;
  EXPECT_FALSE(reader.Read(kHeader + "metre 3/4\nC4 D4 E4\n", "x.score"));
  ASSERT_FALSE(reader.Errors().empty());
  EXPECT_EQ(reader.Errors().front().rfind("x.score:5:1: \"metre 3/4\" must start with beats x rows a beat", 0), 0u)
      << reader.Errors().front();
}

}  // namespace
}  // namespace tools
