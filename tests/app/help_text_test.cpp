/*
 * Checks that the usage text explains the game's keys: each case pairs a key label with words that
 * must stand on its line, which KeyLine picks out.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/command_line.h"

namespace {

// The line of the usage text's key list that starts with `keys`, or empty.
std::string KeyLine(const std::string& keys) {
  std::istringstream text(HelpText().substr(HelpText().find("\nkeys:\n")));
  for (std::string line; std::getline(text, line);) {
    if (line.starts_with("  " + keys + " ")) return line;
  }
  return "";
}

TEST(HelpTextTest, ListsEveryKeyTheGameAnswersTo) {
  // KeyLine relies on this heading: without it find gives npos and substr throws
  // std::out_of_range.
  ASSERT_NE(HelpText().find("\nkeys:\n"), std::string::npos);
  struct Case {
    const char* keys;
    const char* says;
  } cases[] = {
      {"D F J K", "the four lanes"},
      {"P or Pause", "pause a round"},
      {"Escape", "in a round pause"},
      {"F11 or Alt+Enter", "fullscreen"},
      {"Tab or Shift+Tab", "focus ring"},
      {"Enter or Space", "Retry"},
      {"Left/Right", "slider"},
      {"Up/Down", "scroll the list"},
      {"Page Up/Page Down", "a screenful"},
  };
  for (const Case& c : cases) {
    // A key that isn't listed yields an empty line, which contains none of the phrases, so it
    // fails too.
    const std::string line = KeyLine(c.keys);
    EXPECT_NE(line.find(c.says), std::string::npos) << c.keys << ": \"" << line << "\"";
  }
}

}  // namespace
