#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

CommandLineResult Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, UnderstandsEveryOption) {
  auto r = Parse({"--userdata-dir", "/tmp/u", "--data-dir", "d", "--windowed", "540x960", "--headless",
                  "--frames", "120", "--screenshot", "out.png", "--version", "--help"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.userDataDir, "/tmp/u");
  EXPECT_EQ(r.options.dataDir, "d");
  EXPECT_EQ(r.options.windowWidth, 540);
  EXPECT_EQ(r.options.windowHeight, 960);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_TRUE(r.options.version && r.options.help);
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string_view>> bad = {
      {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--frames", "-3"},
      {"--windowed", "540"}, {"--windowed", "10x10"}, {"--windowed", "540x960x2"},
      {"--userdata-dir"}, {"--userdata-dir", ""}, {"--bogus"},
      {"--fullscreen", "--windowed", "540x960"},
  };
  for (const auto& args : bad) EXPECT_NE(Parse(args).error, "") << args[0];
}

}  // namespace
