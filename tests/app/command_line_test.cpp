/*
 * Checks how ParseCommandLine() turns argument lists into options and what it says when it refuses
 * them. An empty error means success, so the tests of accepted options assert that first and then
 * read the options. The refused lists cover missing or malformed values, values out of range, and
 * flags that have no effect without, or next to, another flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"
#include "data/table_languages.h"

namespace {

CommandLineResult Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, UnderstandsEveryOption) {
  // --import may be repeated and keeps its order, and "b c.score" shows that a space inside one
  // argument does not split it.
  auto r = Parse({"--userdata-dir", "/tmp/u", "--data-dir", "d", "--windowed", "540x960",
                  "--frames", "120", "--screenshot", "out.png", "--import", "a.mid", "--import", "b c.score",
                  "--version", "--help"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.userDataDir, "/tmp/u");
  EXPECT_EQ(r.options.dataDir, "d");
  EXPECT_EQ(r.options.windowWidth, 540);
  EXPECT_EQ(r.options.windowHeight, 960);
  EXPECT_FALSE(r.options.headless);
  // Parsed on its own because --headless and --windowed refuse each other, so the long list above
  // cannot hold both.
  EXPECT_TRUE(Parse({"--headless", "--screenshot", "out.png"}).options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_EQ(r.options.imports, (std::vector<std::filesystem::path>{"a.mid", "b c.score"}));
  EXPECT_TRUE(r.options.version && r.options.help);
}

TEST(CommandLineTest, UnderstandsTheAutoplayOptions) {
  // 4294967295 is 2^32 - 1, the largest seed that fits in 32 bits. One more is among the refused
  // values further down.
  auto r = Parse({"--autoplay", "--song", "12", "--mode", "endless", "--seed", "4294967295"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.song, 12);
  EXPECT_TRUE(r.options.endless);
  EXPECT_EQ(r.options.seed, 4294967295u);
  // Without --song the first song is taken, while a missing --seed leaves the option empty, so
  // that no seed can be told from a seed of 0.
  auto plain = Parse({"--autoplay", "--mode", "normal"});
  EXPECT_EQ(plain.options.song, 1);
  EXPECT_FALSE(plain.options.endless);
  EXPECT_FALSE(plain.options.seed);
  EXPECT_NE(HelpText().find("--autoplay"), std::string::npos);
}

TEST(CommandLineTest, UnderstandsTheMonkeyOptions) {
  auto r = Parse({"--headless", "--monkey", "7", "--frames", "216000", "--clock", "2025-06-30 23:59:00",
                  "--jewels", "800"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.jewels, 800);
  EXPECT_EQ(r.options.monkey, 7u);
  EXPECT_EQ(r.options.frames, 216000);
  ASSERT_TRUE(r.options.clock);
  // Formatting the parsed time must give back the text that was typed. A mix-up between local time
  // and UTC would shift the hours wherever the two differ.
  EXPECT_EQ(engine::FormatDateText(*r.options.clock), "2025-06-30 23:59:00");
  EXPECT_FALSE(Parse({"--headless"}).options.monkey);
  EXPECT_NE(HelpText().find("--monkey"), std::string::npos);
}

TEST(CommandLineTest, StartsInEitherLanguageOrTheStoredOne) {
  EXPECT_EQ(Parse({"--lang", "en"}).options.language, "en");
  EXPECT_EQ(Parse({"--lang", "zh-CN"}).options.language, "zh-CN");
  for (const TableLanguage& language : TableLanguage::kAll) {
    EXPECT_EQ(Parse({"--lang", language.code}).options.language, language.code);
  }
  EXPECT_TRUE(Parse({"--lang", "de"}).error.find("--lang needs one of ko, ja, vi") != std::string::npos);
  // No --lang leaves the option empty instead of filling in a default, so the stored language can
  // still decide.
  EXPECT_FALSE(Parse({}).options.language);
  EXPECT_NE(HelpText().find("--lang CODE"), std::string::npos);
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
  // "12x" and "540x960x2" begin with a usable value and must not be cut down to it. "10x10" has
  // the right form and is refused for its size, and "EN" shows that language codes are
  // case-sensitive. A lone --clock or --jewels carries a value that is accepted elsewhere, and
  // fails here because --monkey is absent.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--frames", "-3"},
      {"--windowed", "540"}, {"--windowed", "10x10"}, {"--windowed", "540x960x2"},
      {"--userdata-dir"}, {"--userdata-dir", ""}, {"--bogus"}, {"--import"}, {"--import", ""},
      {"--fullscreen", "--windowed", "540x960"},
      {"--song"}, {"--song", "0"}, {"--song", "two"}, {"--mode", "hard"}, {"--mode"}, {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--monkey"}, {"--monkey", "x"}, {"--monkey", "1", "--autoplay"}, {"--monkey", "1", "--clock", "noon"},
      {"--clock", "2025-06-30 23:59:00"}, {"--jewels", "800"}, {"--monkey", "1", "--jewels"},
      {"--monkey", "1", "--jewels", "-5"}, {"--monkey", "1", "--jewels", "1000001"},
      {"--lang"}, {"--lang", "fr"}, {"--lang", "zh"}, {"--lang", "EN"},
  };
  for (const auto& args : bad) EXPECT_NE(Parse(args).error, "") << args[0];
}

// A flag that would do nothing in this run is refused with the reason, in one line.
TEST(CommandLineTest, RefusesFlagsThatWouldDoNothing) {
  const struct {
    std::vector<std::string_view> args;
    const char* error;
  } cases[] = {
      {{"--song", "3"}, "--song goes with --autoplay"},
      {{"--seed", "7"}, "--seed goes with --autoplay"},
      {{"--mode", "endless"}, "--mode goes with --autoplay"},
      {{"--monkey", "1", "--seed", "7"}, "--seed goes with --autoplay"},
      {{"--headless", "--windowed", "540x960"}, "--windowed needs a window: leave out --headless"},
      {{"--fullscreen", "--headless"}, "--fullscreen needs a window: leave out --headless"},
      {{"--monkey", "1", "--clock", "2024-02-30 10:00:00"},
       "--clock needs a local time that exists, like \"2024-03-01 23:30:00\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // The message is compared as a whole, so a change of wording has to be made here too. The last
    // case has a well-formed date, but February 2024 ends on the 29th, so it must be refused and
    // not rolled over into March.
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
  // The flags refused above pass as soon as --autoplay is there, and --headless does not stand in
  // their way.
  EXPECT_EQ(Parse({"--autoplay", "--song", "3", "--seed", "7", "--mode", "endless", "--headless"}).error, "");
  EXPECT_EQ(Parse({"--windowed", "540x960"}).error, "");
  EXPECT_EQ(Parse({"--verbose"}).error, "");
  EXPECT_TRUE(Parse({"--verbose"}).options.verbose);
}

}  // namespace
