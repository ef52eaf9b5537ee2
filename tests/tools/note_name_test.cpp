/*
 * Checks the mapping between note names and MIDI key numbers, and which names have a clip. A name
 * is read to a key, and the key is written back in the one spelling its clip uses, so flats and
 * names such as E#4 come back changed.
 */
#include "scores/note_name.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

struct NameCase {
  const char* name;
  std::optional<int> key;
  const char* clipName;  // the name the key's clip has
  bool hasClip;
};

TEST(NoteNameTest, ReadsNamesAndKnowsTheClipLibrary) {
  const NameCase cases[] = {
      {"C4", 60, "C4", true},      {"A0", 21, "A0", true},       {"C8", 108, "C8", true},
      {"G#0", 20, "G#0", false},   {"C#8", 109, "C#8", false},   {"F#3", 54, "F#3", true},
      {"Bb2", 46, "A#2", false},   {"E#4", 65, "F4", false},     {"Cb4", 59, "B3", false},
      {"B#3", 60, "C4", false},    {"C-1", 0, "C-1", false},     {"C9", 120, "C9", false},
      {"H4", std::nullopt, "", false}, {"c4", std::nullopt, "", false}, {"C", std::nullopt, "", false},
      {"C10", std::nullopt, "", false}, {"C#", std::nullopt, "", false}, {"", std::nullopt, "", false},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(KeyOfNoteName(c.name), c.key) << c.name;
    if (c.key) {
      EXPECT_EQ(NoteNameOfKey(*c.key), c.clipName) << c.name;
    }
    // HasClip goes by the spelling, not the key: "B#3" is key 60 like "C4", yet only "C4" has a
    // clip.
    EXPECT_EQ(HasClip(c.name), c.hasClip) << c.name;
  }
}

TEST(NoteNameTest, EveryKeyOfTheLibraryRoundTrips) {
  for (int key = kLowestClipKey; key <= kHighestClipKey; ++key) {
    const std::string name = NoteNameOfKey(key);
    EXPECT_EQ(KeyOfNoteName(name), key) << name;
    EXPECT_TRUE(HasClip(name)) << name;
  }
}

}  // namespace
}  // namespace tools
