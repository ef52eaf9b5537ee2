/*
 * Holds the mapping between note names and key numbers to its limits in both directions: a table
 * of spellings goes through NoteKey, then each key in range goes through NoteName and back.
 */
#include <gtest/gtest.h>

#include "engine/audio/note_name.h"

namespace engine {
namespace {

struct NameCase {
  const char* name;
  int key;  // 0: rejected
};

TEST(NoteNameTest, ParsesPianoKeysAndRejectsEverythingElse) {
  // The accidental is applied before the range is judged: B#7 is 107 + 1 = 108 and passes, while
  // C#8 gives 109 and Ab0 gives 20, both rejected.
  const NameCase cases[] = {
      {"A0", 21},  {"C8", 108}, {"C4", 60},  {"C#4", 61}, {"Db4", 61}, {"A4", 69}, {"C1", 24},
      {"Bb0", 22}, {"B#3", 60}, {"Cb4", 59}, {"E#4", 65}, {"G#0", 0},  {"Ab0", 0}, {"C#8", 0},
      {"B#7", 108}, {"H4", 0},  {"C9", 0},   {"C", 0},    {"", 0},     {"c4", 0},  {"C##4", 0},
      {"C-1", 0},  {"C10", 0},  {"4C", 0},   {"Cx4", 0},  {"C4 ", 0},  {"D0", 0},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<int> key = NoteKey(c.name);
    if (c.key == 0) {
      EXPECT_FALSE(key.has_value());
    } else {
      EXPECT_EQ(key, c.key);
    }
  }
}

TEST(NoteNameTest, EveryKeyRoundTripsThroughItsSharpName) {
  for (int key = kLowestNoteKey; key <= kHighestNoteKey; ++key) {
    const std::string name = NoteName(key);
    // Note letters are upper case, so a 'b' here would mean a flat.
    EXPECT_EQ(name.find('b'), std::string::npos) << name;
    EXPECT_EQ(NoteKey(name), key) << name;
  }
  EXPECT_EQ(NoteName(61), "C#4");
  EXPECT_EQ(NoteName(kLowestNoteKey - 1), "");
  EXPECT_EQ(NoteName(kHighestNoteKey + 1), "");
}

}  // namespace
}  // namespace engine
