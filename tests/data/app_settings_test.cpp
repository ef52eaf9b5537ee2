/*
 * Pins down the small data helpers: version numbers read from the config text, day changes and
 * text formatting in Utils, the build's revision text, and how a MonoSingleton finds or makes its
 * instance. Much of this state is static or process-wide (the config record, the clock, the time
 * zone, the resource root, the revision strings), so the tests set or clear what they depend on
 * before they ask.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "data/build_number.h"
#include "data/global_setting.h"
#include "data/mono_singleton.h"
#include "data/utils.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"

namespace fs = std::filesystem;
using engine::FromLocal;

namespace {

TEST(GlobalSettingTest, VersionNumbersFollowTheVersionText) {
  ASSERT_TRUE(GlobalSetting::ApplyConfigText(R"({"AppVersion":"2.3.14"})"));
  // Major, minor and patch are packed as 200000 + 300 + 14 = 200314, while AppVersionCode keeps
  // only the major part, 200000.
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 2 * 100000 + 3 * 100 + 14);
  EXPECT_EQ(GlobalSetting::ConfigData.AppContentVersion, "2.3");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionCode, 2 * 100000);
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "2.3.14");
}

TEST(GlobalSettingTest, UnreadableVersionKeepsTheRecord) {
  // A good version comes first, so that 1 * 100000 + 4 * 100 + 2 = 100402 is there to be kept.
  // Each bad text below must leave that number alone.
  ASSERT_TRUE(GlobalSetting::ApplyConfigText(R"({"AppVersion":"1.4.2"})"));
  engine::LogCapture capture;
  // In turn: too few parts, a letter, too many parts, a number in place of a string, no JSON at
  // all, a part too large for an int, and no version.
  for (const char* bad : {R"({"AppVersion":"1.4"})", R"({"AppVersion":"1.x.2"})", R"({"AppVersion":"1.4.2.0"})",
                          R"({"AppVersion":3})", "not json", R"({"AppVersion":"99999999999.0.0"})", "{}"}) {
    EXPECT_FALSE(GlobalSetting::ApplyConfigText(bad)) << bad;
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100402) << bad;
  }
  EXPECT_TRUE(capture.Contains("config.json.android"));
}

class UtilsDayTest : public ::testing::Test {
 protected:
  // tzset makes the C library read the changed TZ, so that the local dates in the cases fall on
  // the intended days.
  void SetUp() override {
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
  }
  void TearDown() override { engine::Clock::Reset(); }
};

TEST_F(UtilsDayTest, DayRollsOverOnlyForwardByLocalDate) {
  struct Case {
    engine::CalendarTime now, old;
    bool different;
  } cases[] = {
      {{2026, 12, 22, 0, 1, 0}, {2026, 12, 21, 23, 59, 0}, true},
      {{2026, 12, 22, 23, 59, 0}, {2026, 12, 22, 0, 1, 0}, false},
      {{2026, 12, 22, 10, 0, 0}, {2026, 12, 22, 18, 0, 0}, false},  // later today
      {{2026, 12, 22, 10, 0, 0}, {2026, 12, 25, 9, 0, 0}, false},   // clock moved back
      {{2027, 1, 1, 0, 0, 5}, {2026, 12, 31, 23, 59, 59}, true},
      {{2026, 12, 22, 10, 0, 0}, {2025, 12, 22, 10, 0, 0}, true},
  };
  // The calendar date decides, not the time passed: two minutes across midnight count as a new
  // day, while almost 24 hours within one date do not. An old time in the future gives false.
  for (const auto& c : cases) {
    engine::Clock::Set(FromLocal(c.now));
    EXPECT_EQ(Utils::IsDifferentDay(FromLocal(c.old)), c.different) << c.old.day << " " << c.old.hour;
  }
}

TEST(UtilsTest, TimestampsAndText) {
  EXPECT_EQ(Utils::ConvertToTimestamp(engine::FromUtc({2026, 1, 1, 0, 0, 0})), 1767225600);
  EXPECT_DOUBLE_EQ(Utils::ConvertToTimestampFloat(Utils::UnixTimeStampToDateTime(12.5)), 12.5);
  // The fraction is cut off, not rounded: .9 of a second does not reach the next one.
  EXPECT_EQ(Utils::ConvertToTimestamp(Utils::UnixTimeStampToDateTime(1767225600.9)), 1767225600);
  struct Case {
    int number;
    const char* text;
  } numbers[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
                 {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"}};
  // The smallest int is among the cases because its positive counterpart does not fit an int, so
  // dropping the sign by negating it would overflow.
  for (const auto& c : numbers) EXPECT_EQ(Utils::GetCurrencyNumberString(c.number), c.text);
  EXPECT_EQ(Utils::EscapeURLFunction("a b+c/d@e.f"), "a%20b%2Bc%2Fd%40e.f");
  // Escaping works on the UTF-8 bytes, so each of these characters becomes three %XX groups.
  EXPECT_EQ(Utils::EscapeURLFunction("版本"), "%E7%89%88%E6%9C%AC");
}

TEST(BuildNumberTest, RevisionAndDateComeFromTheRevisionText) {
  fs::path root = fs::temp_directory_path() / ("lumo-rev-" + std::to_string(::getpid()));
  fs::create_directories(root);
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // read. The \r after 1234 must not end up in the revision, and the date must lose its zone and
  // the part in brackets.
  std::ofstream(root / "revision.txt") << "Path: .\nLast Changed Rev: 1234\r\nLast Changed Date: "
                                          "2026-11-30 18:04:05 +0800 (Mon, 30 Nov 2026)\n";
  engine::Resources::SetRoot(root);
  // The strings are static and outlive a change of root, so they are cleared before each round of
  // questions.
  BuildNumber::svnVersion.clear();
  BuildNumber::svnBuildDate.clear();
  EXPECT_EQ(BuildNumber::GetSVNRevision(), "1234");
  EXPECT_EQ(BuildNumber::GetSVNRevisionDate(), "2026-11-30 18:04:05");
  // This folder does not exist, and a missing revision file has to give empty strings.
  engine::Resources::SetRoot(root / "none");
  BuildNumber::svnVersion.clear();
  BuildNumber::svnBuildDate.clear();
  EXPECT_EQ(BuildNumber::GetSVNRevision(), "");
  EXPECT_EQ(BuildNumber::GetSVNRevisionDate(), "");
}

class Manager : public MonoSingleton<Manager> {};
// With Awake emptied, the component is not registered, so Inst can only reach it by searching the
// scenes.
class QuietManager : public MonoSingleton<QuietManager> {
 protected:
  void Awake() override {}  // does not register itself
};

TEST(MonoSingletonTest, InstReturnsWhatWasBuiltOrFoundInTheScenes) {
  engine::World world;
  Manager* built = world.CreateScene("FirstLoad").CreateObject("m")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Inst(), built);
  Manager* later = world.CreateScene("Lobby").CreateObject("m")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Inst(), later);  // a later component replaces the registered one

  engine::Scene& scene = world.CreateScene("Game");
  QuietManager* placed = scene.CreateObject("q")->AddComponent<QuietManager>();
  EXPECT_EQ(QuietManager::Inst(), placed);  // found by the search
}

TEST(MonoSingletonTest, AManagerNobodyBuiltStopsTheRunNamingItsType) {
  // The statement runs in a child process, so the fatal exit leaves the other tests running. The
  // pattern is matched against what the child writes to stderr.
  EXPECT_DEATH(
      {
        engine::World world;
        Manager::Inst();
      },
      "fatal: .*Manager::Inst\\(\\): no .*Manager was built");
}

// A player's release build, and a unit test's fixture, get one made in a hidden scene;
// only the player's build logs it.
TEST(MonoSingletonTest, OtherAnswersMakeExactlyOneHiddenInstance) {
  for (const bool logged : {true, false}) {
    const MissingManagersAnswer answer(logged ? MissingManagers::Answer::LogAndMake : MissingManagers::Answer::Make);
    engine::LogCapture log;
    engine::World world;
    // The first call makes the instance and the second must return the same one, which leaves one
    // scene whose root has one child.
    Manager* first = Manager::Inst();
    EXPECT_EQ(Manager::Inst(), first);
    ASSERT_EQ(world.Scenes().size(), 1u);
    EXPECT_EQ(world.Scenes()[0]->root()->ChildCount(), 1u);
    EXPECT_EQ(log.Count(MonoSingleton<Manager>::kMadeOnFirstUse), logged ? 1 : 0) << logged;
  }
}

}  // namespace
