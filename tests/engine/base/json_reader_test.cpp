/*
 * Feeds text to a JSON reader that enforces limits on bytes, nesting and element count, then
 * checks the number helpers that turn a parsed value into a ranged integer or double. A failed
 * parse gives no value and leaves a message made of the source name, the reason and often a byte
 * position counted from 1. The two helpers answer with an empty optional instead of a message.
 */
#include "engine/base/json_reader.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Nested(3) is "[[[]]]": the depth equals the argument and no other limit is near.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Numbers(3) is "[0,0,0]". The enclosing array counts as an element too, so a text of n numbers
// costs n + 1.
std::string Numbers(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) text += i == 0 ? "0" : ",0";
  return text + "]";
}

TEST(JsonReaderTest, ReadsOrdinaryText) {
  JsonReader reader;
  const auto value = reader.Parse(R"({"name": "广东省", "list": [1, 2.5, true, null], "big": 1e-400})", "data.json");
  ASSERT_TRUE(value) << reader.Error();
  EXPECT_EQ((*value)["name"], "广东省");
  EXPECT_EQ((*value)["list"].size(), 4u);
  // A number too small for a double underflows to zero and is accepted, while one too large is
  // refused in the cases below.
  EXPECT_EQ((*value)["big"], 0.0);
  EXPECT_EQ(reader.Error(), "");
}

// One refused text. The error is the expected beginning of the message, so a case may leave out
// the byte position.
struct BadCase {
  const char* name;
  std::string text;
  JsonLimits limits;
  const char* error;
};

TEST(JsonReaderTest, RefusesHostileText) {
  // Each tight case breaks one limit: Numbers(10) has 11 elements but is just 21 bytes long and
  // one level deep.
  const JsonLimits tight{.maxBytes = 100, .maxDepth = 2, .maxElements = 10};
  const BadCase cases[] = {
      {"deep nesting", std::string(100000, '['), {}, "level.json: nested deeper than 64 levels at byte 65"},
      {"one level too deep", Nested(3), tight, "level.json: nested deeper than 2 levels at byte 3"},
      {"too many elements", Numbers(10), tight, "level.json: more than 10 elements at byte"},
      {"too many bytes", std::string(101, ' '), tight, "level.json: 101 bytes, more than the 100 allowed"},
      {"number too large", "[1, 2e308]", {}, "level.json: number out of range at byte 10"},
      {"negative number too large", "-2e308", {}, "level.json: number out of range at byte"},
      {"NaN text", "[NaN]", {}, "level.json: not valid JSON at byte 2"},
      {"Infinity text", "Infinity", {}, "level.json: not valid JSON at byte"},
      {"truncated", R"({"a": [1, 2)", {}, "level.json: not valid JSON at byte 11"},
      {"invalid UTF-8", "[\"\xff\"]", {}, "level.json: not valid JSON at byte"},
      {"overlong UTF-8", "\"\xc0\xaf\"", {}, "level.json: not valid JSON at byte"},
      {"empty", "", {}, "level.json: not valid JSON at byte"},
      {"trailing text", "[1] x", {}, "level.json: not valid JSON at byte"},
  };
  for (const BadCase& c : cases) {
    JsonReader reader(c.limits);
    EXPECT_FALSE(reader.Parse(c.text, "level.json")) << c.name;
    // rfind from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(reader.Error().rfind(c.error, 0), 0u) << c.name << ": " << reader.Error();
  }
}

TEST(JsonReaderTest, LimitsAreInclusive) {
  // The same limits as the refusals above, met exactly: two levels here, and ten elements below.
  JsonReader reader({.maxBytes = 100, .maxDepth = 2, .maxElements = 10});
  EXPECT_TRUE(reader.Parse(Nested(2), "ok.json")) << reader.Error();
  EXPECT_TRUE(reader.Parse(Numbers(9), "ok.json")) << reader.Error();  // 9 numbers and their array
  EXPECT_TRUE(JsonReader().Parse(Nested(64), "ok.json"));
  // Keys and the brackets and quotes inside texts are not counted: an object, a text, an array and two numbers.
  const std::string keyed = R"({"k[[": "\"[{{\\", "list" : [1, 2]})";
  EXPECT_TRUE(JsonReader({.maxBytes = 100, .maxDepth = 2, .maxElements = 5}).Parse(keyed, "ok.json"));
  JsonReader tighter({.maxBytes = 100, .maxDepth = 2, .maxElements = 4});
  // The object, the text, the array and the 1 use up the four elements, so the 2 is the fifth, at
  // byte 33.
  EXPECT_FALSE(tighter.Parse(keyed, "level.json"));
  EXPECT_EQ(tighter.Error(), "level.json: more than 4 elements at byte 33");
}

TEST(JsonReaderTest, ReadIntTakesOnlyIntegersInRange) {
  using nlohmann::json;
  // The full int64 range leaves the conversion itself as the sole reason to refuse a number.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  const struct {
    json value;
    std::int64_t min, max;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {json(5), 0, 10, 5},
      {json(-3), -5, 0, -3},
      {json(5.0), 0, 10, 5},
      {json(10), 0, 10, 10},
      {json(11), 0, 10, std::nullopt},
      {json(-1), 0, 10, std::nullopt},
      {json(5.5), 0, 10, std::nullopt},
      {json("5"), 0, 10, std::nullopt},
      {json(true), 0, 10, std::nullopt},
      {json(nullptr), 0, 10, std::nullopt},
      {json::array({5}), 0, 10, std::nullopt},
      {json(std::nan("")), kMin, kMax, std::nullopt},
      {json(INFINITY), kMin, kMax, std::nullopt},
      {json(1e300), kMin, kMax, std::nullopt},
      {json(0x1p63), kMin, kMax, std::nullopt},  // one past the largest int64
      {json(-0x1p63), kMin, kMax, kMin},
      {json(std::numeric_limits<std::uint64_t>::max()), kMin, kMax, std::nullopt},
      {json(static_cast<std::uint64_t>(kMax)), kMin, kMax, kMax},
      {json::parse("9223372036854775808"), kMin, kMax, std::nullopt},
  };
  // A double passes when it is whole and fits: 5.0 reads as 5, 5.5 does not. The largest int64
  // rounds up to 2^63 as a double, so comparing against it in floating point would let 2^63 in.
  // The smallest, -2^63, is exact and must pass.
  for (const auto& c : cases) EXPECT_EQ(ReadInt(c.value, c.min, c.max), c.expected) << c.value.dump();
}

TEST(JsonReaderTest, ReadDoubleTakesOnlyFiniteNumbersInRange) {
  using nlohmann::json;
  const struct {
    json value;
    std::optional<double> expected;
  } cases[] = {
      {json(1.5), 1.5},
      {json(2), 2.0},
      {json(0u), 0.0},
      {json(2.5), std::nullopt},
      {json(-0.5), std::nullopt},
      {json("1.5"), std::nullopt},
      {json(false), std::nullopt},
      {json(std::nan("")), std::nullopt},
      {json(-INFINITY), std::nullopt},
  };
  // NaN compares false with both bounds, so a test that just looks for values below the minimum or
  // above the maximum would accept it. Integers convert, but booleans and numeric texts do not.
  for (const auto& c : cases) EXPECT_EQ(ReadDouble(c.value, 0.0, 2.0), c.expected) << c.value.dump();
}

}  // namespace
}  // namespace engine
