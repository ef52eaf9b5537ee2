/*
 * Checks that file writes report failure and that a failed replacement keeps the old content. The
 * tests provoke failures with a cap on file size, a full device, a missing folder and a chosen
 * amount of free space, then look at what is left in a folder of their own.
 */
#include "engine/base/file_write.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/log.h"
#include "support/full_disk.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

class FileWriteTest : public ::testing::Test {
 protected:
  FileWriteTest()
      : folder(fs::temp_directory_path() / ("lumo-file-write-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        file(folder / "cache") {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~FileWriteTest() override { fs::remove_all(folder); }

  std::string Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  const fs::path folder, file;
  // At 65536 bytes this is far over the 4096-byte cap used below.
  const std::string big = std::string(64 * 1024, 'n');
};

TEST_F(FileWriteTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  ASSERT_TRUE(ReplaceBytes(file, "old"));
  {
    // The cap lasts only for this block, so the same replacement can succeed afterwards.
    FileSizeCap full(4096);
    EXPECT_FALSE(ReplaceBytes(file, big));
    EXPECT_FALSE(WriteCacheFile(file, big));
  }
  EXPECT_EQ(Read(file), "old");
  EXPECT_FALSE(fs::exists(folder / "cache.tmp"));
  EXPECT_TRUE(ReplaceBytes(file, big));
  EXPECT_EQ(Read(file), big);
}

TEST_F(FileWriteTest, AWriteToAFullDeviceFails) {
  EXPECT_FALSE(WriteBytes("/dev/full", big));
  EXPECT_FALSE(WriteBytes(folder / "missing" / "file", "x"));
  EXPECT_TRUE(WriteBytes(file, "x"));
}

TEST_F(FileWriteTest, ACacheLeavesTheSpaceProgressNeeds) {
  struct Case {
    std::uintmax_t free;
    bool written;
  } cases[] = {
      {0, false},
      {kSpaceKeptForProgress, false},
      {kSpaceKeptForProgress + big.size() - 1, false},
      {kSpaceKeptForProgress + big.size(), true},
  };
  for (const Case& c : cases) {
    // Without this, a file written by an earlier case could pass for a result of this one.
    fs::remove(file);
    FreeSpaceOf space(c.free);
    LogCapture capture;
    // A cache may use only the space beyond the reserve: one byte short of reserve plus 65536 is
    // refused, an exact fit is written.
    EXPECT_EQ(WriteCacheFile(file, big), c.written) << c.free;
    EXPECT_EQ(fs::exists(file), c.written) << c.free;
    EXPECT_EQ(capture.Contains("nearly full"), !c.written) << c.free;
  }
}

}  // namespace
}  // namespace engine
