/*
 * Checks how SheetRow reads the fields of one JSON row: a failed read returns an empty value and
 * is remembered, and Accept, called after the reads, tells whether the row may be kept.
 */
#include "data/sheet_row.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

TEST(SheetRowTest, IntegerListsReadWholeOrNotAtAll) {
  struct Case {
    const char* row;
    std::vector<std::int32_t> list;
    const char* logged;  // nullptr: the row reads
  } cases[] = {
      {R"({"list":[3,5,7]})", {3, 5, 7}, nullptr},
      {R"({"list":[]})", {}, nullptr},
      {R"({"list":7})", {}, "Sheet.json row 4: \"list\" must be a list of at most 1000 integers from 1 to 99"},
      {R"({"list":[3,"5"]})", {}, "\"list\" must be a list"},
      {R"({"list":[3,100]})", {}, "\"list\" must be a list"},
      {R"({"list":[3,2.5]})", {}, "\"list\" must be a list"},
      {R"({"other":[3]})", {}, "Sheet.json row 4: \"list\" is missing; row skipped"},
  };
  for (const Case& c : cases) {
    const nlohmann::json json = nlohmann::json::parse(c.row);
    // The row position is passed counting from 0 and reported counting from 1, so 3 here is "row
    // 4" in the messages.
    SheetRow row("Sheet.json", 3, json);
    engine::LogCapture capture;
    // One bad element empties the whole list: [3,100] gives nothing, not {3}.
    EXPECT_EQ(row.IntList("list", 1, 99), c.list) << c.row;
    EXPECT_EQ(row.Accept(), c.logged == nullptr) << c.row;
    if (c.logged) {
      EXPECT_TRUE(capture.Contains(c.logged)) << c.row;
    }
  }
  // Every element is 1 and thus in range, so only the length can refuse this list.
  nlohmann::json tooLong = {{"list", std::vector<int>(SheetRow::kMaxListLength + 1, 1)}};
  SheetRow row("Sheet.json", 0, tooLong);
  EXPECT_TRUE(row.IntList("list", 1, 99).empty());
  engine::LogCapture capture;
  EXPECT_FALSE(row.Accept());
}

TEST(SheetRowTest, HasTellsAFieldLeftOutFromOneGiven) {
  const nlohmann::json json = nlohmann::json::parse(R"({"category":"","jewel":0})");
  SheetRow row("Sheet.json", 0, json);
  // Has looks at presence, not value: jewel is 0 here and would still count as given.
  EXPECT_TRUE(row.Has("category"));
  EXPECT_FALSE(row.Has("rewardlist"));
  const nlohmann::json notAnObject = 7;
  EXPECT_FALSE(SheetRow("Sheet.json", 0, notAnObject).Has("category"));
}

}  // namespace
