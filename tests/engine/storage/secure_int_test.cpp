/*
 * Checks that a SecureInt gives back exactly what was stored while its own bytes do not contain
 * that number in the clear. The tests treat the object as raw memory: MemoryHolds scans its bytes
 * for a plain value, and byte snapshots around two identical writes show that the stored form
 * changes.
 */
#include "engine/storage/secure_int.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace engine {
namespace {

// Slides a four-byte window over every offset, unaligned ones included, so a plain copy is found
// wherever the object's layout puts it.
bool MemoryHolds(const SecureInt& number, std::int32_t value) {
  unsigned char raw[sizeof(SecureInt)];
  std::memcpy(raw, static_cast<const void*>(&number), sizeof raw);
  for (std::size_t at = 0; at + sizeof value <= sizeof raw; ++at) {
    if (std::memcmp(raw + at, &value, sizeof value) == 0) return true;
  }
  return false;
}

TEST(SecureIntTest, ReadsBackWhatWasWritten) {
  const std::int32_t values[] = {0, 1, -1, 25, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()};
  for (std::int32_t value : values) {
    SecureInt number = value;
    EXPECT_EQ(number.Get(), value);
    // The XOR gives a number different from the first for every entry, so a Set that did nothing
    // would fail the next check.
    number.Set(value ^ 0x5A5A5A5A);
    EXPECT_EQ(static_cast<std::int32_t>(number), value ^ 0x5A5A5A5A);
    number = value;
    EXPECT_EQ(number, value);
  }
  SecureInt jewels = 25;
  jewels = jewels + 100;
  EXPECT_EQ(jewels, 125);
}

TEST(SecureIntTest, CopiesAreIndependent) {
  SecureInt a = 7;
  SecureInt b = a;
  b = 8;
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  a = b;
  EXPECT_EQ(a, 8);
}

// A chance of about 2^-26 that any one of these fails by a mask that happens to
// hide nothing; the values never sit in memory as themselves.
TEST(SecureIntTest, TheValueIsNeverInMemoryAsItselfAndEachWriteRemasks) {
  SecureInt number;
  unsigned char before[sizeof(SecureInt)];
  for (std::int32_t value = 1000; value < 1016; ++value) {
    number = value;
    EXPECT_FALSE(MemoryHolds(number, value)) << value;
    std::memcpy(before, static_cast<const void*>(&number), sizeof before);
    number = value;
    EXPECT_NE(std::memcmp(before, static_cast<const void*>(&number), sizeof before), 0) << value;
  }
}

}  // namespace
}  // namespace engine
