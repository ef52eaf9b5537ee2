/*
 * Runs compiled patterns over texts from a few bytes to ten megabytes, to pin down what a search
 * returns as well as how its time grows. The calls separate no match, given as an empty optional,
 * from a match of empty text. A pattern that fails to compile still makes a usable object, one
 * that matches nothing.
 */
#include "engine/base/pattern.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace engine {
namespace {

// Adds whole rows until the size is reached, so the page may run over by part of a row. The rows
// contain "Version" and "1.0" as near misses, and the wanted text sits at the very end.
std::string BigPage(std::size_t bytes, std::string_view tail) {
  std::string page;
  page.reserve(bytes + tail.size());
  while (page.size() < bytes) page += "<div class=\"row\"><span>Version notes</span> 1.0 build</div>\n";
  page += tail;
  return page;
}

TEST(PatternTest, FindsAVersionInALargePage) {
  const std::string page = BigPage(10u << 20, "<div>Current Version</div><span>1. 2. 10</span>");
  const Pattern version(R"(Current Version</div><span>([0-9. ]+)</span>)");
  EXPECT_EQ(version.FirstMatch(page, 1), "1. 2. 10");
  // The first megabyte holds filler alone, since the tail has been cut off.
  EXPECT_EQ(version.FirstMatch(page.substr(0, 1u << 20), 1), std::nullopt);
}

TEST(PatternTest, StaysLinearWhereBacktrackingWouldNot) {
  // A backtracking engine needs exponential time here; RE2 answers at once.
  const std::string text(10u << 20, 'a');
  // With no b in the text, each way of splitting the run of a's between the two plus signs would
  // have to fail in turn.
  const Pattern nested("(a+)+b");
  EXPECT_FALSE(nested.FirstMatch(text));
  EXPECT_FALSE(nested.FullMatch(text));
}

struct FirstCase {
  const char* pattern;
  const char* text;
  int group;
  std::optional<std::string> expected;
};

TEST(PatternTest, FirstMatchTable) {
  const FirstCase cases[] = {
      {R"((\d+)\.(\d+))", "v 12.34 and 5.6", 0, "12.34"},
      {R"((\d+)\.(\d+))", "v 12.34 and 5.6", 2, "34"},
      {R"((\d+)\.(\d+))", "no digits", 1, std::nullopt},
      {R"((\d+)\.(\d+))", "1.2", 3, std::nullopt},  // no such group
      {R"((\d+)\.(\d+))", "1.2", -1, std::nullopt},
      {"(a)|(b)", "b", 1, std::nullopt},  // group took no part
      {"(a)|(b)", "b", 2, "b"},
      {"x*", "abc", 0, ""},  // an empty match is still a match
      {"广东(省)", "位于广东省", 1, "省"},
  };
  for (const FirstCase& c : cases) {
    // A group that does not exist or took no part gives nullopt, whereas "x*" on "abc" gives an
    // empty string.
    EXPECT_EQ(Pattern(c.pattern).FirstMatch(c.text, c.group), c.expected) << c.pattern << " / " << c.group;
  }
}

TEST(PatternTest, FullMatchNeedsTheWholeText) {
  const Pattern digits(R"(\d+)");
  EXPECT_TRUE(digits.FullMatch("2024"));
  EXPECT_FALSE(digits.FullMatch("2024a"));
  EXPECT_FALSE(digits.FullMatch(""));
}

TEST(PatternTest, FindAllStepsOverEmptyMatchesAndStopsAtTheCap) {
  EXPECT_EQ(Pattern(R"(\d)").FindAll("a1b22c333", 0), (std::vector<std::string>{"1", "2", "2", "3", "3", "3"}));
  EXPECT_EQ(Pattern(R"(\d)").FindAll("a1b22c333", 0, 4), (std::vector<std::string>{"1", "2", "2", "3"}));
  // An empty capture keeps its place in the list, so results stay in step with the matches.
  EXPECT_EQ(Pattern(R"(k=(\w*))").FindAll("k=1&k=&k=xy", 1), (std::vector<std::string>{"1", "", "xy"}));
  // Empty matches land between characters, never inside one: "a", "é" (2 bytes), end.
  EXPECT_EQ(Pattern("").FindAll("aé").size(), 3u);
  // A thousand y's have 1001 empty matches, so the cap is what ends this search.
  EXPECT_EQ(Pattern("x*").FindAll(std::string(1000, 'y'), 0, 10).size(), 10u);
}

TEST(PatternTest, InvalidPatternIsLoggedAndMatchesNothing) {
  // Must exist before the pattern, because the message is logged during construction.
  LogCapture capture;
  const Pattern broken("(unclosed");
  EXPECT_FALSE(broken.Valid());
  EXPECT_TRUE(capture.Contains("invalid pattern \"(unclosed\""));
  EXPECT_FALSE(broken.FirstMatch("(unclosed"));
  // An empty pattern would match here, so a broken one must not be treated as empty.
  EXPECT_FALSE(broken.FullMatch(""));
  EXPECT_TRUE(broken.FindAll("anything").empty());
}

}  // namespace
}  // namespace engine
