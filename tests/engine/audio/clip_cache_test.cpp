/*
 * Checks the file that keeps finished audio clips between runs. Write() stores the clips with a
 * fingerprint, and Read() returns them only if the fingerprint matches and the file is intact;
 * otherwise it returns nothing. Tests alter the bytes directly, or limit the disk, to show that a
 * failed read or write never yields wrong clips or spoils an earlier cache.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "engine/audio/clip_cache.h"
#include "engine/base/log.h"
#include "support/full_disk.h"

namespace engine {
namespace {

class ClipCacheTest : public ::testing::Test {
 protected:
  // Process id and test name keep tests that run at the same time out of each other's folder.
  ClipCacheTest()
      : folder(std::filesystem::temp_directory_path() /
               ("lumo_clip_cache_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        file(folder / "clips") {
    std::filesystem::create_directories(folder);
  }
  ~ClipCacheTest() override { std::filesystem::remove_all(folder); }

  std::string Bytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void SetBytes(const std::string& bytes) const { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

  // Must stay above file, whose initializer uses it: members are initialized in the order of
  // declaration.
  const std::filesystem::path folder;
  const std::filesystem::path file;
  // Covers both ends of the 16-bit range, a clip without samples, and a name with a sharp sign.
  std::vector<AudioClip> clips = {{"C4", {1, -2, 3, -4, 32767, -32768}}, {"silence", {}}, {"D#5", {7, 7}}};
};

TEST_F(ClipCacheTest, ClipsComeBackAsWritten) {
  ASSERT_TRUE(ClipCache::Write(file, 42, clips));
  const auto read = ClipCache::Read(file, 42);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), clips.size());
  for (std::size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ((*read)[i].name, clips[i].name);
    EXPECT_EQ((*read)[i].samples, clips[i].samples);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "clips.tmp"));
}

TEST_F(ClipCacheTest, DamagedOrStaleFilesAreNeverTrusted) {
  ASSERT_TRUE(ClipCache::Write(file, 42, clips));
  const std::string good = Bytes();
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t fingerprint;
  };
  std::string flippedSample = good, flippedChecksum = good, flippedMagic = good;
  // Offset 40 lies beyond the 24-byte header (8 magic, 4 version, 8 fingerprint, 4 clip count).
  // XOR with a nonzero mask is certain to change the byte.
  flippedSample[40] ^= 0x10;
  flippedChecksum.back() ^= 0x01;
  flippedMagic[0] = 'X';
  const Case cases[] = {
      {"other fingerprint", good, 43},
      {"truncated", good.substr(0, good.size() - 1), 42},
      {"one byte more", good + '\0', 42},
      {"sample changed", flippedSample, 42},
      {"checksum changed", flippedChecksum, 42},
      {"magic changed", flippedMagic, 42},
      {"empty", "", 42},
      {"text", "not a clip cache at all", 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBytes(c.bytes);
    LogCapture capture;
    EXPECT_FALSE(ClipCache::Read(file, c.fingerprint).has_value());
    EXPECT_TRUE(capture.Contains("stale or damaged"));
  }
}

TEST_F(ClipCacheTest, HeaderSizesBeyondTheLimitsAreRefusedEvenWithAGoodChecksum) {
  // A clip count far past the limit, with the checksum made to match.
  std::string bytes = "LUMOCLIP";
  // Appends the lowest byte first: 0x7fffffff in four bytes becomes ff ff ff 7f.
  auto put = [&bytes](std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  put(ClipCache::kVersion, 4);
  put(0, 8);           // fingerprint
  put(0x7fffffff, 4);  // clips
  // The checksum is taken over everything before it, and Read() gets the matching fingerprint 0,
  // so only the clip count is left as a reason to refuse.
  put(WordChecksum(bytes), 8);
  SetBytes(bytes);
  EXPECT_FALSE(ClipCache::Read(file, 0).has_value());
}

TEST_F(ClipCacheTest, MissingFileIsSimplyNoCache) {
  LogCapture capture;
  EXPECT_FALSE(ClipCache::Read(folder / "absent", 42).has_value());
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ClipCacheTest, AFullDiskKeepsTheOldCacheAndLeavesNoTemporary) {
  ASSERT_TRUE(ClipCache::Write(file, 42, clips));
  const std::string before = Bytes();
  // Two seconds of samples, well over the 4096-byte cap, so writing breaks off partway.
  const std::vector<AudioClip> longer = {{"C4", std::vector<std::int16_t>(AudioClip::kSampleRate * 2, 5)}};
  {
    FileSizeCap full(4096);
    EXPECT_FALSE(ClipCache::Write(file, 43, longer));
  }
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(std::filesystem::exists(folder / "clips.tmp"));
}

TEST_F(ClipCacheTest, NotWrittenWhenTheDiskIsNearlyFull) {
  // Free space equals the reserve exactly, which leaves nothing for a cache.
  FreeSpaceOf nearlyFull(kSpaceKeptForProgress);
  EXPECT_FALSE(ClipCache::Write(file, 42, clips));
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine
