/*
 * Holds the shipped string table against whatever asks for a text: the game's sources, the shipped
 * sheets, the charts and the settings. The free functions work out which keys must exist and how
 * many arguments their texts take, and ScanCodeKeys collects the keys named in the sources. The
 * fixture loads the table into a map by key, and its tests then compare in both directions, from
 * the askers to the rows and from numbered rows back to what they name. Loading goes through the
 * global resource root, so code that moves the root puts the old one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/code_key_scanner.h"
#include "data/lang_sheet.h"
#include "data/localizing_string_manager.h"
#include "data/mono_singleton.h"
#include "data/player_options.h"
#include "data/quest_clear_type.h"
#include "data/table_languages.h"
#include "data/song_list.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/world.h"
#include "ui/string_format.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = LUMO_TEST_DATA_DIR;

// A file that cannot be opened reads as an empty string, which the JSON callers then treat as
// unreadable rather than as an error of its own.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The rows of a shipped sheet, or nothing while the sheet is not there yet.
std::optional<nlohmann::json> ShippedRows(const char* sheet) {
  fs::path path = kData / (std::string(sheet) + ".json");
  if (!fs::exists(path)) return std::nullopt;
  // With the last argument false, bad JSON gives a discarded value instead of an exception. That
  // value is not an object, so the next line turns it into nothing.
  nlohmann::json json = nlohmann::json::parse(ReadAll(path), nullptr, false);
  if (!json.is_object() || !json.contains("dataArray") || !json["dataArray"].is_array()) return std::nullopt;
  return json["dataArray"];
}

// Both ends are included: Numbers(1, 3) gives "1", "2", "3".
std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> numbers;
  for (int n = from; n <= to; ++n) numbers.push_back(std::to_string(n));
  return numbers;
}

// The chart files in the catalogue's order: song n is entry n - 1.
std::vector<fs::path> ChartFiles() {
  // SongList::Load looks under the global root, so the root points at the shipped data for the
  // call and is put back for whichever test is running.
  const fs::path previous = engine::Resources::Root();
  engine::Resources::SetRoot(kData);
  std::vector<fs::path> charts;
  for (const std::string& name : SongList::Load()) charts.push_back(kData / name);
  engine::Resources::SetRoot(previous);
  return charts;
}

// Songs are the chart files; before they ship, the song sheet or the planned 40.
std::vector<std::string> SongNumbers() {
  int songs = static_cast<int>(ChartFiles().size());
  if (songs == 0) {
    if (auto rows = ShippedRows("SongSheet")) songs = static_cast<int>(rows->size());
  }
  // A song sheet without rows also ends up at 40, since only a count above zero is taken.
  return Numbers(1, songs > 0 ? songs : 40);
}

std::vector<std::string> SkinNumbers() {
  auto rows = ShippedRows("TileSheet");
  // Skins are numbered by the count of rows, not by a column in them: 24 rows stand for "1" to
  // "24". An empty sheet counts as a missing one.
  return Numbers(1, rows && !rows->empty() ? static_cast<int>(rows->size()) : 24);
}

std::vector<std::string> PackageNumbers() {
  auto rows = ShippedRows("InAppPackageSheet");
  if (!rows || rows->empty()) return Numbers(1, 7);
  std::vector<std::string> numbers;
  // Packages go by their own index, so gaps are kept: indexes 1, 2 and 5 give "1", "2" and "5".
  // Rows without an integer index are passed over.
  for (const auto& row : *rows) {
    if (row.contains("index") && row["index"].is_number_integer()) numbers.push_back(std::to_string(row["index"].get<int>()));
  }
  return numbers;
}

// Quest keys end in the clear-type code as the quest sheet writes it.
std::vector<std::string> QuestCodes() {
  // Quests can share a clear type, and the set keeps each code once.
  std::set<std::string> codes;
  if (auto rows = ShippedRows("QuestSheet")) {
    for (const auto& row : *rows) {
      if (row.contains("cleartype") && row["cleartype"].is_string()) codes.insert(row["cleartype"].get<std::string>());
    }
  }
  if (codes.empty()) {
    codes = {"PLAY_SONG", "PLAY_SONG_NORMAL", "PLAY_SONG_HARD", "GET_SONG_STAR_COUNT", "GET_SONG_CROWN_COUNT",
             "SHARE_WITH_FRIENDS"};
  }
  return {codes.begin(), codes.end()};
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, and char may be signed, hence the
  // cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Names the services take from the settings, upper-cased after their prefix.
std::vector<std::string> ServiceNames(const char* member, bool objectKeys) {
  nlohmann::json settings = nlohmann::json::parse(ReadAll(kData / "settings.json"), nullptr, false);
  std::vector<std::string> names;
  if (!settings.is_object() || !settings.contains("services")) return names;
  // value() returns a new object, which the const reference keeps alive to the end of the
  // function. A missing member becomes null and gives no names, which
  // EveryKeyTheGameNamesIsInTheTable reports as an empty family.
  const nlohmann::json& value = settings["services"].value(member, nlohmann::json());
  if (objectKeys && value.is_object()) {
    for (const auto& [name, link] : value.items()) names.push_back(Upper(name));
  } else if (value.is_array()) {
    for (const auto& name : value) {
      if (name.is_string()) names.push_back(Upper(name.get<std::string>()));
    }
  }
  return names;
}

// The families of keys the game builds at run time, with what follows the prefix.
std::map<std::string, std::vector<std::string>> Families() {
  // The keys of this map double as the list of known prefixes: a prefix found in the sources but
  // absent here fails the tests that scan them. Each call reads the sheets again, so callers with
  // several uses keep the result.
  return {{"SONG_TITLE_", SongNumbers()},
          {"SONG_COMPOSER_", SongNumbers()},
          {"CAT_NAME_", SkinNumbers()},
          {"IN_APP_PACKAGE_DESC_", PackageNumbers()},
          {"QUEST_TITLE_", QuestCodes()},
          {"QUEST_DESC_", QuestCodes()},
          {"ACHIEVEMENT_", ServiceNames("achievementIds", false)},
          {"CROSS_PROMOTION_", ServiceNames("crossPromotionLinks", true)}};
}

// The game's sources, read once.
const std::vector<std::pair<fs::path, std::string>>& Sources() {
  // The lambda runs once, on the first call. Later calls share the same list, so the source tree
  // is walked and read a single time in a test run.
  static const std::vector<std::pair<fs::path, std::string>> sources = [] {
    std::vector<std::pair<fs::path, std::string>> read;
    for (const auto& entry : fs::recursive_directory_iterator(kData.parent_path() / "src")) {
      auto extension = entry.path().extension();
      if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
        read.emplace_back(entry.path(), ReadAll(entry.path()));
      }
    }
    return read;
  }();
  return sources;
}

// Keys whose texts the game fills in, with the number of arguments it passes.
int ArgumentsOf(const std::string& key) {
  static const std::map<std::string, int> formats = {
      {"MUSIC_UNLOCK_STEP_OPEN_BY_STAR", 2}, {"MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", 2},  // the count, then the song before
      {"POPUP_GAME_CONTINUE_NEED_SCORE", 1}, {"POPUP_JEWEL_SHOP_MORE_JEWEL", 1},
      {"IN_APP_PACKAGE_DESC_3", 2},  // the reward count, then the jewels
      {"POPUP_TUTORIAL_PAGE_1", 4},  {"POPUP_TUTORIAL_PAGE_2", 4},  // the four lane keys
      {"PRACTICE_TEMPO", 1},         {"PRACTICE_HIT", 1},  {"PRACTICE_MISSED", 1},
  };
  // A desktop row is filled in as the key it stands in for.
  const std::string_view desktop = "_DESKTOP";
  // POPUP_TUTORIAL_PAGE_1_DESKTOP is looked up again as POPUP_TUTORIAL_PAGE_1 and so takes 4
  // arguments.
  if (key.ends_with(desktop)) return ArgumentsOf(key.substr(0, key.size() - desktop.size()));
  // The exact entry has to win over the prefixes below: IN_APP_PACKAGE_DESC_3 takes 2 arguments,
  // while its siblings fall through to the prefix and take 1.
  if (auto it = formats.find(key); it != formats.end()) return it->second;
  return key.starts_with("QUEST_DESC_") || key.starts_with("IN_APP_PACKAGE_DESC_") ? 1 : 0;
}

// What the game fills into a text, at its most demanding for the grammar: a
// count of one wherever the count can be one. A package's text is written for
// that package, so it gets the package's own counts.
std::vector<FormatArg> SampleArguments(const std::string& key) {
  if (key.starts_with("MUSIC_UNLOCK_STEP_OPEN_BY_")) return {1, "Ode to Joy"};
  if (key.starts_with("IN_APP_PACKAGE_DESC_")) {
    if (auto rows = ShippedRows("InAppPackageSheet")) {
      for (const auto& row : *rows) {
        // The counts come from the row with the same index: two rewards and 200 jewels give {2,
        // 200}. A package without a row falls through to the ones at the end.
        if (key == "IN_APP_PACKAGE_DESC_" + std::to_string(row.value("index", 0))) {
          return {static_cast<int>(row.value("rewardlist", nlohmann::json::array()).size()), row.value("jewel", 0)};
        }
      }
    }
  }
  // The parentheses matter: they ask for that many copies of 1, where braces would make a list of
  // two elements, the count and the 1.
  return std::vector<FormatArg>(ArgumentsOf(key), FormatArg(1));
}

// The plural nouns right after a "1": "1 more points", "1 cute companions".
std::vector<std::string> PluralsAfterOne(const std::string& text) {
  // The 1 must stand alone as a number. A digit, dot or comma before it rules out "21 stars", and
  // the space required after it rules out "1.5 stars" and "1-star". A second word is captured too,
  // because an adjective may come before the noun, as in "1 cute companions".
  static const std::regex afterOne(R"((?:^|[^0-9.,])1 ([A-Za-z]+)(?: ([A-Za-z]+))?)");
  // Ending in s is the whole test for a plural, so singular words that end that way have to be
  // listed here or they are reported.
  static const std::set<std::string> notPlurals = {"is", "was", "has", "this", "its", "us", "plus", "bonus"};
  std::vector<std::string> plurals;
  for (std::sregex_iterator it(text.begin(), text.end(), afterOne), end; it != end; ++it) {
    for (int word = 1; word <= 2; ++word) {
      const std::string found = (*it)[word].str();
      // When there is no second word its group is empty, and the size check drops it before back()
      // is called on it.
      if (found.size() > 1 && found.back() == 's' && !notPlurals.contains(found)) plurals.push_back(found);
    }
  }
  return plurals;
}

// Loads the shipped table anew for each test, indexed by key. It fails in SetUp if the sheet is
// missing or empty, so the tests can rely on rows being there.
class ShippedLangSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(kData);
    engine::LogCapture capture;
    auto sheet = LangSheet::Load();
    // The root goes back before the assertions, since a failed ASSERT leaves SetUp at once and
    // would otherwise leave the root moved.
    engine::Resources::SetRoot(previous_);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>()) << "every row of the shipped sheet must read";
    ASSERT_FALSE(sheet->dataArray.empty());
    for (auto& row : sheet->dataArray) {
      // insert_or_assign reports false when the key was already there. The later row then replaces
      // the earlier one, and the key is noted for the uniqueness test.
      if (!rows_.insert_or_assign(row.key, row).second) listedTwice_.push_back(row.key);
    }
  }

  // The pointer leads into rows_, which does not change after SetUp, so it holds for the rest of
  // the test.
  const LangSheetData* Row(const std::string& key) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? nullptr : &it->second;
  }
  void ExpectServed(const std::string& key, const std::string& namedBy) const {
    const LangSheetData* row = Row(key);
    // A failed ASSERT returns from this helper only. The calling loop goes on, so one run lists
    // all the missing keys it meets.
    ASSERT_TRUE(row) << key << " (" << namedBy << ") is not in LangSheet";
    EXPECT_FALSE(row->zhcn.empty()) << key << " has no Simplified Chinese text";
    EXPECT_FALSE(row->en.empty()) << key << " has no English text";
  }

  std::map<std::string, LangSheetData> rows_;
  std::vector<std::string> listedTwice_;

 private:
  // Set while the fixture is constructed, which comes before SetUp moves the root.
  fs::path previous_ = engine::Resources::Root();
};

TEST_F(ShippedLangSheetTest, KeysAreUniqueUpperCaseAndEveryRowHasEveryLanguage) {
  EXPECT_EQ(listedTwice_, std::vector<std::string>()) << "these keys are listed twice: keep one row of each";
  for (const auto& [key, row] : rows_) {
    EXPECT_FALSE(key.empty());
    for (char c : key) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << key;
    // Each language holds a pointer to its column in the row, so a language added to kAll is
    // checked here without further changes.
    for (const TableLanguage& language : TableLanguage::kAll) {
      EXPECT_FALSE((row.*language.column).empty()) << key << " has no text in " << language.code;
    }
  }
}

TEST_F(ShippedLangSheetTest, TextsFitTheArgumentsTheGameFillsIn) {
  // Four markers cover the largest count ArgumentsOf gives. A text with five arguments needs a
  // fifth here, because first() must not ask for more than the array holds.
  const std::vector<FormatArg> markers = {"<arg0>", "<arg1>", "<arg2>", "<arg3>"};
  for (const auto& [key, row] : rows_) {
    int arguments = ArgumentsOf(key);
    std::map<std::string_view, std::set<int>> used;
    for (const TableLanguage& language : TableLanguage::kAll) {
      const std::string& text = row.*language.column;
      if (arguments == 0) {
        EXPECT_EQ(text.find_first_of("{}"), std::string::npos)
            << key << " in " << language.code << " is not formatted, so braces would show";
        continue;
      }
      engine::LogCapture capture;
      // Each argument is filled in as its own marker, so the finished text shows which values it
      // uses: "{1} of {0}" would become "<arg1> of <arg0>", noted below as 0 and 1. Word order may
      // differ between languages, the set of values may not.
      std::string shown = StringFormat::FormatList(text, std::span(markers).first(arguments));
      EXPECT_TRUE(capture.Lines().empty()) << key << " in " << language.code << ": " << text;
      for (int i = 0; i < arguments; ++i) {
        if (shown.find("<arg" + std::to_string(i) + ">") != std::string::npos) used[language.code].insert(i);
      }
    }
    for (const auto& [language, values] : used) {
      // used["en"] can add an empty set during the loop, when only another language shows a value.
      // Inserting into a std::map leaves its iterators valid.
      EXPECT_EQ(values, used["en"]) << key << ": the " << language << " and English texts show different values";
    }
  }
}

TEST_F(ShippedLangSheetTest, EnglishCountsReadRightForOne) {
  for (const auto& [key, row] : rows_) {
    if (ArgumentsOf(key) == 0) continue;
    const std::vector<FormatArg> arguments = SampleArguments(key);
    // Only the English column is checked, as PluralsAfterOne knows English endings only.
    const std::string shown = StringFormat::FormatList(row.en, arguments);
    EXPECT_EQ(PluralsAfterOne(shown), std::vector<std::string>())
        << key << " shows \"" << shown << "\": word it so that one and many both read right";
  }
}

TEST(PluralsAfterOneTest, FindsTheNounThatDisagrees) {
  // The empty lists matter as much as the others: they hold wordings that read right with a one,
  // and numbers that merely contain the digit 1.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"1 more points", {"points"}},
      {"Unlock 1 cute companions", {"companions"}},
      {"1 companions plus 200 jewels", {"companions"}},
      {"1 more to go", {}},
      {"Stars to earn: 1", {}},
      {"a 1-star clear", {}},
      {"21 stars, 1.5 stars", {}},
      {"1 bonus jewel", {}},
  };
  for (const auto& [text, plurals] : cases) EXPECT_EQ(PluralsAfterOne(text), plurals) << text;
}

// On the desktop every text is worded for a mouse and keys: a key that says
// "tap" on a phone has a desktop row, and the phone's wording stays for a
// touch screen.
TEST(ShippedDesktopTextsTest, NoTextTheDesktopShowsAsksForATap) {
  const MissingManagersAnswer managersOnDemand(MissingManagers::Answer::Make);  // a unit test builds no start-up
  const fs::path previous = engine::Resources::Root();
  engine::Resources::SetRoot(kData);
  static const std::regex touchWord(R"(\b(tap|taps|tapped|tapping|touch|touches)\b)", std::regex::icase);
  std::size_t phoneTexts[2] = {0, 0};
  for (bool mouseAndKeys : {true, false}) {
    // Both settings are static and have to be in place before Inst makes the manager, which builds
    // its table from them. The world lives for one pass, so each pass gets its own manager.
    LocalizingStringManager::startLanguage = std::string(PlayerOptions::kEnglish);
    LocalizingStringManager::mouseAndKeys = mouseAndKeys;
    engine::World world;
    engine::LogCapture capture;
    const auto* strings = LocalizingStringManager::Inst();
    ASSERT_FALSE(strings->dicStringByKey.empty());
    EXPECT_EQ(capture.Lines(), std::vector<std::string>()) << "every desktop row stands in for a key";
    for (const auto& [key, text] : strings->dicStringByKey) {
      if (!std::regex_search(text, touchWord)) continue;
      // The flag is the index: touch texts of the desktop pass go to slot 1, those of the phone
      // pass to slot 0.
      ++phoneTexts[mouseAndKeys];
      EXPECT_FALSE(mouseAndKeys) << key << " says \"" << text << "\" on the desktop: add a row " << key
                                 << LocalizingStringManager::kDesktopSuffix << " worded for clicks and key presses";
    }
  }
  // This also shows that the word search finds something; without it, a pattern that matched
  // nothing would pass the desktop check.
  EXPECT_GT(phoneTexts[false], 0u) << "a touch screen keeps the phone's wording";
  // The statics outlast the test, so they are set back for the tests that follow in the same
  // process.
  LocalizingStringManager::startLanguage.reset();
  LocalizingStringManager::mouseAndKeys = true;
  engine::Resources::SetRoot(previous);
}

TEST_F(ShippedLangSheetTest, EveryKeyTheGameNamesIsInTheTable) {
  for (const char* key : {"MUSIC_UNLOCK_STEP_OPEN_BY_STAR", "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", "GAME_TEXT_BONUS_TIME",
                          "GAME_TEXT_ENDLESS_TIME", "POPUP_GAME_CONTINUE_NEED_SCORE", "INFO_BEST_SCORE_HEADER",
                          "APP_NAME", "RATE_MESSAGE", "RATE_BUTTON_YES", "RATE_BUTTON_NO", "POPUP_JEWEL_SHOP_MORE_JEWEL",
                          "ASK_POPUP_IOS_RESTORE_PURCHASE_MESSAGE", "CS_TITLE", "CS_DESCRIPTION",
                          "LOCAL_PUSH_48H_OR_72H_1", "LOCAL_PUSH_48H_OR_72H_2"}) {
    ExpectServed(key, "named by the game's design");
  }
  const auto families = Families();
  for (const auto& [prefix, suffixes] : families) {
    // An empty family would pass the loop below without checking a single key, so it counts as a
    // failure.
    ASSERT_FALSE(suffixes.empty()) << prefix;
    for (const auto& suffix : suffixes) ExpectServed(prefix + suffix, "family " + prefix);
  }

  CodeKeys code;
  ASSERT_FALSE(Sources().empty());
  // One result gathers the keys of all sources, so a key used in several files is checked once.
  for (const auto& [path, text] : Sources()) ScanCodeKeys(text, code);
  for (const auto& key : code.keys) ExpectServed(key, "named in src/");
  for (const auto& prefix : code.prefixes) {
    EXPECT_TRUE(families.contains(prefix)) << "src/ builds keys from \"" << prefix
                                           << "\"; add the family and where its numbers come from to this test";
  }
}

// A numbered key names something that exists: no rows wait for songs, skins or
// packages to come, so a new one's rows are added, not found already there.
TEST_F(ShippedLangSheetTest, EveryNumberedKeyNamesSomethingThatExists) {
  for (const auto& [prefix, suffixes] : Families()) {
    for (const auto& [key, row] : rows_) {
      if (!key.starts_with(prefix)) continue;
      const std::string suffix = key.substr(prefix.size());
      // all_of is true for an empty range, so a row that is just the prefix needs the separate
      // check. QUEST_TITLE_PLAY_SONG is not numbered and is left alone; SONG_TITLE_41 with 40
      // songs is reported.
      const bool numbered = !suffix.empty() && std::all_of(suffix.begin(), suffix.end(), ::isdigit);
      if (!numbered) continue;
      EXPECT_NE(std::find(suffixes.begin(), suffixes.end(), suffix), suffixes.end())
          << key << ": the game has no number " << suffix << " in " << prefix << "; remove the row";
    }
  }
}

// Keys handed to a screen's own label and button helpers are found by their
// spelling. The engine names no texts; analytics names events and parameters.
TEST_F(ShippedLangSheetTest, EveryTextSpelledLikeAKeyIsInTheTable) {
  // Option names in the data sheet are spelled like text keys but ask for no text, so they are let
  // through below.
  std::set<std::string> options;
  if (auto rows = ShippedRows("DataSheet")) {
    for (const auto& row : *rows) options.insert(row.value("key", ""));
  }
  const auto families = Families();
  const fs::path src = kData.parent_path() / "src";
  for (const auto& [path, text] : Sources()) {
    // The first part of the path below src/ is the folder: src/ui/a.cpp gives "ui".
    const std::string folder = fs::relative(path, src).begin()->string();
    if (folder == "engine" || folder == "analytics") continue;
    // A new result for each file, unlike the test above, so that a failure can name the file that
    // holds the literal.
    CodeKeys code;
    ScanCodeKeys(text, code);
    for (const std::string& literal : code.keyLike) {
      const std::string where = fs::relative(path, src).string();
      // A trailing underscore marks a prefix and is held against the families. Other literals must
      // have a row, unless they are an option name or a quest clear type, which are spelled the
      // same way.
      if (literal.back() == '_') {
        EXPECT_TRUE(families.contains(literal)) << where << " builds keys from \"" << literal
                                                << "\"; add the family and where its members come from to this test";
      } else if (!options.contains(literal) && !ParseQuestClearType(literal)) {
        ExpectServed(literal, where);
      }
    }
  }
}

TEST_F(ShippedLangSheetTest, SongRowsNameTheChartsInCatalogueOrder) {
  std::vector<fs::path> charts = ChartFiles();
  for (std::size_t i = 0; i < charts.size(); ++i) {
    nlohmann::json chart = nlohmann::json::parse(ReadAll(charts[i]), nullptr, false);
    // Charts count from 0 and keys from 1: charts[0] belongs to SONG_TITLE_1. A chart added in the
    // middle of the catalogue therefore shifts the numbers of the rows after it.
    const std::string number = std::to_string(i + 1);
    const LangSheetData* title = Row("SONG_TITLE_" + number);
    const LangSheetData* composer = Row("SONG_COMPOSER_" + number);
    // Stops here because both pointers are followed next.
    ASSERT_TRUE(title && composer) << "song " << number << " (" << charts[i].filename() << ") has no rows";
    EXPECT_EQ(title->en, chart.value("title", "")) << "SONG_TITLE_" << number << " is not " << charts[i].filename();
    EXPECT_EQ(composer->en, chart.value("composer", "")) << "SONG_COMPOSER_" << number;
  }
}

TEST(CodeKeyScannerTest, FindsTheKeysOfLookupsAndLabelsOnly) {
  CodeKeys found;
  // The outer delimiter cpp lets the sample contain a raw string of its own, as its closing )x"
  // does not end this one. The digit separators and the quote character are there to be stepped
  // over: taken for the start of a literal, they would hide the GAME_STARTED after them.
  ScanCodeKeys(R"cpp(
    // GetLangValue("IN_A_COMMENT") is prose.
    /* SetLangValue(label, "IN_A_BLOCK") */
    text = strings->GetLangValue("GAME_TEXT_BONUS_TIME");
    strings->SetLangValue(textTitle, "QUEST_TITLE_" + record.cleartype);
    Report("AD", 0, strings->GetLangValue("CAT_NAME_" + std::to_string(n)), n);
    label->StringKey = "POPUP_QUIT_MESSAGE";
    lock.stepOpenTextKey = byCrown ? "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN" : "MUSIC_UNLOCK_STEP_OPEN_BY_STAR";
    if (item->StringKey == "NOT_AN_ASSIGNMENT") {}
    const char* raw = R"x(GetLangValue("IN_A_RAW_STRING"))x";
    int big = 1'000'000; char quote = '"';
    Send("GAME_STARTED", GetLangValue(key));
  )cpp",
               found);
  // Both branches of the conditional count as keys. GetLangValue(key) names no literal and adds
  // nothing.
  EXPECT_EQ(found.keys, (std::set<std::string>{"GAME_TEXT_BONUS_TIME", "POPUP_QUIT_MESSAGE",
                                                "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", "MUSIC_UNLOCK_STEP_OPEN_BY_STAR"}));
  EXPECT_EQ(found.prefixes, (std::set<std::string>{"QUEST_TITLE_", "CAT_NAME_"}));
  // Wider than keys and prefixes together: the compared NOT_AN_ASSIGNMENT and the event
  // GAME_STARTED are in it too. "AD" is left out for want of an underscore, and the comments and
  // the raw string's inner text give nothing.
  EXPECT_EQ(found.keyLike, (std::set<std::string>{"GAME_TEXT_BONUS_TIME", "QUEST_TITLE_", "CAT_NAME_",
                                                  "POPUP_QUIT_MESSAGE", "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN",
                                                  "MUSIC_UNLOCK_STEP_OPEN_BY_STAR", "NOT_AN_ASSIGNMENT",
                                                  "GAME_STARTED"}));
}

}  // namespace
