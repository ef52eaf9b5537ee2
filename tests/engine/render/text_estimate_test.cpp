#include "engine/render/text_estimate.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct EstimateCase {
  const char* text;
  float size;
  Vec2 expected;
};

TEST(TextEstimateTest, CountsCharactersNotBytes) {
  const EstimateCase cases[] = {
      {"", 10, {0, 12}},
      {"abc", 10, {18, 12}},
      {"你好", 10, {20, 12}},          // six bytes, two wide characters
      {"a你", 10, {16, 12}},
      {"ab\nabcd", 10, {24, 24}},      // the widest line, two lines high
      {"\xff\xfe", 10, {12, 12}},      // malformed bytes still take room
      {"abc", 0, {0, 0}},
      {"abc", std::numeric_limits<float>::quiet_NaN(), {0, 0}},
  };
  for (const EstimateCase& c : cases) {
    SCOPED_TRACE(c.text);
    Vec2 size = EstimateTextSize(c.text, c.size);
    EXPECT_FLOAT_EQ(size.x, c.expected.x);
    EXPECT_FLOAT_EQ(size.y, c.expected.y);
  }
}

}  // namespace
}  // namespace engine
