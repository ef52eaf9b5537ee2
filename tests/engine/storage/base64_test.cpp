/*
 * Pins the Base64 codec: fixed pairs in both directions, round trips, and the texts that Decode
 * must refuse by returning no value.
 */
#include "engine/storage/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  const struct {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},       {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x3e", "//4+"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded) << c.plain;
    EXPECT_EQ(Base64::Decode(c.encoded, 100), Bytes(c.plain)) << c.encoded;
  }
}

TEST(Base64Test, EveryLengthAndByteValueRoundTrips) {
  std::vector<std::uint8_t> bytes;
  for (int length = 0; length < 300; ++length) {
    // The buffer holds exactly this many bytes here, so the cap is met but not passed. Since 37 is
    // odd, the first 256 bytes added take every byte value once.
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes), bytes.size()), bytes) << length;
    bytes.push_back(static_cast<std::uint8_t>(length * 37 + 11));
  }
}

TEST(Base64Test, RefusesAnythingButCanonicalText) {
  const char* cases[] = {
      "=", "==", "====", "AAAA=", "AAA", "A===", "AA=A", "AA==AAAA", "@@@@", "AA-_", "AAA\n", " AAA",
      "Zh==",  // unused bits set
      "Zm9=",  // unused bits set
  };
  for (const char* text : cases) EXPECT_FALSE(Base64::Decode(text, 100)) << text;
  // The length is given because a plain literal would end at the zero byte.
  EXPECT_FALSE(Base64::Decode(std::string_view("AA\0A", 4), 100));
}

TEST(Base64Test, RefusesTextLongerThanTheCapBeforeDecoding) {
  // The cap counts decoded bytes, padding excluded: four letters make 3 bytes, while two letters
  // and two pads make 1.
  EXPECT_TRUE(Base64::Decode("AAAA", 3));
  EXPECT_FALSE(Base64::Decode("AAAA", 2));
  EXPECT_TRUE(Base64::Decode("AA==", 1));
  const std::string huge(10'000'000, 'A');
  EXPECT_FALSE(Base64::Decode(huge, 4'000'001));
}

}  // namespace
}  // namespace engine
