/*
 * Checks how the text table is loaded from a sheet, looked up by key, and written into a label. A
 * test first puts a sheet in its folder, then calls Inst(), which builds the manager and reads the
 * sheet at that moment, so sheet, language and edition must be set beforehand. Each test has an
 * engine::World of its own and so starts with a new manager. Log captures show which rows and
 * lookups are reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/localizing_string_manager.h"
#include "data/mono_singleton.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "ui/lang_sheet_folder.h"

namespace {

class LocalizingStringManagerTest : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  // Declared before the world, so the world is destroyed first and the folder outlives it.
  LangSheetFolder folder;
  engine::World world;
};

TEST_F(LocalizingStringManagerTest, ServesTheChineseColumnAndLogsOnlyMissingKeys) {
  folder.Write(SheetOf({{"GAME_TEXT_BONUS_TIME", "奖励时间！"},
                        {"EMPTY_CELL", ""},
                        {"TWICE", "第一行"},
                        {"TWICE", "第二行"},
                        {"SONG_TITLE_1", "小星星"}}));
  // Opened before Inst() so that it catches what loading logs. The exact comparison below also
  // proves that the empty cell is not reported at load.
  engine::LogCapture capture;
  const auto* manager = LocalizingStringManager::Inst();
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"LangSheet: key TWICE is listed twice; the later row is used"});
  // An empty text with logged set is a miss, while a row with an empty Chinese cell is a hit that
  // falls back to English.
  struct Case {
    const char* key;
    const char* text;
    bool logged;
  } cases[] = {
      {"GAME_TEXT_BONUS_TIME", "奖励时间！", false},
      {"EMPTY_CELL", "english EMPTY_CELL", false},  // an empty cell: the English, and no log line
      {"TWICE", "第二行", false},   // the later row wins
      {"SONG_TITLE_1", "小星星", false},
      {"SONG_TITLE_2", "", true},
      {"game_text_bonus_time", "", true},  // keys are exact
      {"", "", true},
  };
  for (const auto& c : cases) {
    // Clearing per key lets the comparison cover the whole log, so an unexpected extra line fails
    // as well as a missing one.
    capture.Clear();
    EXPECT_EQ(manager->GetLangValue(c.key), c.text) << c.key;
    std::vector<std::string> expected;
    if (c.logged) expected.push_back(std::string("key is null : ") + c.key);
    EXPECT_EQ(capture.Lines(), expected) << c.key;
  }
  // Five rows give four keys because the two TWICE rows share one entry, and the failed lookups
  // above added none.
  EXPECT_EQ(manager->dicStringByKey.size(), 4u);
}

// The second Write changes the file after the table was built. The old wording must still be
// served, so a changed sheet takes effect only with a new manager.
TEST_F(LocalizingStringManagerTest, TableIsReadOnceWhenTheManagerIsCreated) {
  folder.Write(SheetOf({{"APP_NAME", "旧名"}}));
  auto* manager = LocalizingStringManager::Inst();
  folder.Write(SheetOf({{"APP_NAME", "新名"}}));
  EXPECT_EQ(LocalizingStringManager::Inst(), manager);
  EXPECT_EQ(LocalizingStringManager::Inst()->GetLangValue("APP_NAME"), "旧名");
}

TEST_F(LocalizingStringManagerTest, SetLangValueWritesTheTextEvenWhenItIsEmpty) {
  folder.Write(SheetOf({{"POPUP_QUIT_MESSAGE", "确定要退出吗？"}}));
  const auto* manager = LocalizingStringManager::Inst();
  engine::Text* label = world.CreateScene("Test").CreateObject("Label")->AddComponent<engine::Text>();
  label->text = "scene text";
  manager->SetLangValue(label, "POPUP_QUIT_MESSAGE");
  EXPECT_EQ(label->text, "确定要退出吗？");
  engine::LogCapture capture;
  // A miss still overwrites: the label held the quit message and must now be empty, not keep its
  // former text.
  manager->SetLangValue(label, "NO_SUCH_KEY");
  EXPECT_EQ(label->text, "");
  EXPECT_TRUE(capture.Contains("key is null : NO_SUCH_KEY"));
  // The null label and null font have no expectation after them; the test passes if both calls
  // return.
  manager->SetLangValue(nullptr, "POPUP_QUIT_MESSAGE");
  manager->SetFont(nullptr);
}

TEST_F(LocalizingStringManagerTest, DefaultFontIsTheConfiguredFamily) {
  folder.Write(SheetOf({{"APP_NAME", "Lumo"}}));
  // Settings outlive the test, so the configured family is read first and put back at the end. The
  // new value is set before Inst() creates the manager.
  std::string configured = engine::Settings::GetString("font.family");
  engine::Settings::Set("font.family", "Noto Sans CJK SC");
  EXPECT_EQ(LocalizingStringManager::Inst()->FontDefault, "Noto Sans CJK SC");
  engine::Settings::Set("font.family", configured);
}

// The name becomes the suffix of the generated test name, so it must be unique and made of
// letters, digits or underscores. The logged text is only a fragment to be found in the log.
struct BrokenSheet {
  const char* name;
  const char* text;  // null: no file at all
  const char* logged;
};

class BrokenLangSheetTest : public ::testing::TestWithParam<BrokenSheet> {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  LangSheetFolder folder;
  engine::World world;
};

TEST_P(BrokenLangSheetTest, EveryLookupMissesAndTheSheetIsReportedOnce) {
  // A null text skips the write, whereas an empty string still creates a file, which keeps Missing
  // and EmptyFile apart.
  if (GetParam().text) folder.Write(GetParam().text);
  engine::LogCapture capture;
  const auto* manager = LocalizingStringManager::Inst();
  EXPECT_TRUE(manager->dicStringByKey.empty());
  // APP_NAME is asked for twice on purpose: misses are logged each time, which the count of 2 at
  // the end confirms.
  for (const char* key : {"APP_NAME", "SONG_TITLE_1", "APP_NAME"}) EXPECT_EQ(manager->GetLangValue(key), "");
  EXPECT_EQ(LocalizingStringManager::Inst(), manager);
  int sheetLines = 0;
  // Adds one for each line that is not a missing-key line. A total of 1 shows that three lookups
  // and a second Inst() did not read the broken sheet again.
  for (const auto& line : capture.Lines()) sheetLines += line.find("key is null : ") == std::string::npos;
  EXPECT_EQ(sheetLines, 1);
  EXPECT_TRUE(capture.Contains(GetParam().logged));
  EXPECT_EQ(capture.Count("key is null : APP_NAME"), 2);
}

// Where a case expects only the file name, the rest of the message may change without breaking the
// test.
INSTANTIATE_TEST_SUITE_P(
    Sheets, BrokenLangSheetTest,
    ::testing::Values(BrokenSheet{"Missing", nullptr, "LangSheet.json is missing"},
                      BrokenSheet{"EmptyFile", "", "LangSheet.json"},
                      BrokenSheet{"NotJson", "key,zhcn\nAPP_NAME,名字\n", "LangSheet.json"},
                      BrokenSheet{"NotAnObject", R"([{"key":"APP_NAME","zhcn":"名字"}])", "is not a sheet"},
                      BrokenSheet{"RowsNotAnArray", R"({"dataArray":{"key":"APP_NAME"}})", "is not an array"},
                      BrokenSheet{"NoRows", R"({"SheetName":"Lang","WorksheetName":"Sheet1"})", "no \"dataArray\""},
                      BrokenSheet{"TooDeep", R"({"dataArray":[[[[[[[[[[[[]]]]]]]]]]]]})", "LangSheet.json"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wording a player sees for a key with a desktop row, by language and by
// what the player plays with.
TEST(LocalizingStringManagerEditionTest, DesktopRowsStandInForTheirKeyWithAMouseAndKeys) {
  const MissingManagersAnswer managersOnDemand(MissingManagers::Answer::Make);  // a unit test builds no start-up
  LangSheetFolder folder;
  // Builds one full row with all other languages empty. The arguments go into the JSON unescaped,
  // so they must not contain quotes or backslashes.
  auto row = [](const char* key, const char* en, const char* zhcn) {
    return std::string(R"({"key":")") + key + R"(","en":")" + en +
           R"(","kr":"","jp":"","vn":"","id":"","pt":"","es":"","th":"","tr":"","zhcn":")" + zhcn +
           R"(","zhtw":"","ru":""})";
  };
  // The variant comes first once, to show that the order of the rows does not matter.
  folder.Write(R"({"dataArray":[)" + row("HINT_DESKTOP", "Click", "点击") + "," + row("HINT", "Tap", "点") + "," +
               row("CHINESE_ONLY", "Tap here", "点这里") + "," + row("CHINESE_ONLY_DESKTOP", "", "点击这里") + "," +
               row("STRAY_DESKTOP", "Click me", "点我") + "]}");
  // Fallback works per cell: with "en" and a mouse, HINT becomes "Click", but CHINESE_ONLY keeps
  // "Tap here" because its variant's English cell is empty.
  struct Case {
    const char* language;
    bool mouseAndKeys;
    const char* hint;
    const char* chineseOnly;
  } cases[] = {
      {"zh-CN", true, "点击", "点击这里"},
      {"en", true, "Click", "Tap here"},  // no English variant: the English row, not the Chinese variant
      {"zh-CN", false, "点", "点这里"},
      {"en", false, "Tap", "Tap here"},
  };
  const bool editionsDefault = LocalizingStringManager::mouseAndKeys;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.mouseAndKeys ? " with a mouse and keys" : " on a touch screen"));
    // Both are static and are read for the manager that Inst() creates below, so they must be set
    // before that call.
    LocalizingStringManager::startLanguage = c.language;
    LocalizingStringManager::mouseAndKeys = c.mouseAndKeys;
    engine::World world;  // a manager of its own for each case
    engine::LogCapture capture;
    const auto* manager = LocalizingStringManager::Inst();
    EXPECT_EQ(manager->GetLangValue("HINT"), c.hint);
    EXPECT_EQ(manager->GetLangValue("CHINESE_ONLY"), c.chineseOnly);
    // Five rows leave two keys, HINT and CHINESE_ONLY, in both editions; the stray variant is not
    // served under its own name either.
    EXPECT_EQ(manager->dicStringByKey.size(), 2u) << "the variants are not keys of their own";
    const bool strayNamed = capture.Contains("LangSheet: STRAY_DESKTOP has no row STRAY to stand in for");
    EXPECT_EQ(strayNamed, c.mouseAndKeys);
  }
  // Statics would carry over into later tests in the same process, so both are put back here.
  LocalizingStringManager::startLanguage.reset();
  LocalizingStringManager::mouseAndKeys = editionsDefault;
}

// One bad row must not cost the others. Rows are counted from 1 in the log: the numeric cell is in
// row 2 and the bare string is row 3.
TEST_F(LocalizingStringManagerTest, RowsOfTheWrongShapeAreSkippedAndTheRestServed) {
  folder.Write(R"({"dataArray":[
    {"key":"GOOD_ONE","en":"a","kr":"","jp":"","vn":"","id":"","pt":"","es":"","th":"","tr":"","zhcn":"好","zhtw":"","ru":""},
    {"key":"NUMBER_CELL","en":"a","kr":"","jp":"","vn":"","id":"","pt":"","es":"","th":"","tr":"","zhcn":7,"zhtw":"","ru":""},
    "not a row",
    {"key":"GOOD_TWO","en":"b","kr":"","jp":"","vn":"","id":"","pt":"","es":"","th":"","tr":"","zhcn":"也好","zhtw":"","ru":""}
  ]})");
  engine::LogCapture capture;
  const auto* manager = LocalizingStringManager::Inst();
  EXPECT_EQ(manager->GetLangValue("GOOD_ONE"), "好");
  EXPECT_EQ(manager->GetLangValue("GOOD_TWO"), "也好");
  EXPECT_EQ(manager->dicStringByKey.count("NUMBER_CELL"), 0u);
  EXPECT_TRUE(capture.Contains("row 2"));
  EXPECT_TRUE(capture.Contains("row 3"));
}

}  // namespace
