/*
 * Checks the chart check tool: a name typed into a text field is looked up in the charts folder,
 * parsed, and answered in a feedback label. SetUp writes sample charts to a temporary folder and
 * connects the parser to both texts; Check() then enters a name and reports the change. The tests
 * read the label and the parser's bpm, which shows whether a chart was really taken over.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "chart_json.h"
#include "engine/base/resources.h"
#include "engine/core/game_object.h"
#include "song_parser_fixture.h"

namespace {

namespace fs = std::filesystem;

// The developer chart check, on a data folder of the test's own.
class ChartCheckTest : public SongParserTest {
 protected:
  // The base SetUp must run first, because the parser used below comes from it.
  void SetUp() override {
    SongParserTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("lumo-chart-check-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "charts");
    engine::Resources::SetRoot(root_);
    // The first number of the pair is the bpm the tests expect, here 130. Each chart has a
    // different one, so the bpm tells which chart was parsed.
    Write("charts/good.json", ChartJson(ThreeTierTiles(), 60, "130,160").dump());
    Write("charts/four_tiers.json", ChartJson(Joined(ThreeTierTiles(), ThreeTierTiles(2)), 60, "140,170").dump());
    Write("charts/two_tiers.json",
          ChartJson({{"C0", 0}, {"C-1", 0}, {"C0", 0.25}, {"C-1", 0.25}}, 60, "150,180").dump());
    // Cut off after the first key, so it cannot be read as JSON.
    Write("charts/broken.json", "{\"header\":");
    Write("secret.json", ChartJson(ThreeTierTiles(), 60, "199,199").dump());  // outside the charts

    engine::GameObject* check = engine::World::Current().CreateScene("Check").CreateObject("Check");
    input = check->AddChild("Input")->AddComponent<engine::Text>();
    label = check->AddChild("Feedback")->AddComponent<engine::Text>();
    parser->isTestTool = true;
    parser->inputField = input;
    parser->feedback = label;
  }
  // The base cleans up first, while the files are still there.
  void TearDown() override {
    SongParserTest::TearDown();
    fs::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anyone reads it.
    std::ofstream(root_ / name, std::ios::binary) << text;
  }
  void Check(const std::string& name) {
    // Setting the text does not count as typing, so the handler is called by hand.
    input->text = name;
    parser->OnValueChanged();
  }

  engine::Text* input = nullptr;
  engine::Text* label = nullptr;

 private:
  fs::path root_;
};

TEST_F(ChartCheckTest, AChartOfTheChartsFolderIsParsedWithoutStartingARound) {
  struct Case {
    const char* name;
    const char* feedback;
    int bpm;  // 0: the parse is refused, the song before stays
  };
  const Case cases[] = {
      {"good", "굿!", 130},
      {"four_tiers", "티어를 확인해주세요.", 140},  // parsed, but the tiers want a look
      {"two_tiers", "티어를 확인해주세요.", 0},
      {"nothere", "파일이 없어요.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A value that no chart has, so a refused parse can be told from one that set the bpm.
    parser->bpm = 1;
    Check(c.name);
    EXPECT_EQ(label->text, c.feedback);
    EXPECT_EQ(parser->bpm, c.bpm == 0 ? 1 : c.bpm);
  }
  EXPECT_FALSE(SceneChangeRequested());
  EXPECT_EQ(GameSceneLoadsAfterFrames(), 0);
}

TEST_F(ChartCheckTest, ABrokenChartSaysWhatIsWrong) {
  Check("broken");
  EXPECT_EQ(label->text, parser->LastError());
  EXPECT_NE(label->text.find("not readable JSON"), std::string::npos);
}

TEST_F(ChartCheckTest, OnlyABareChartNameIsLookedUp) {
  // Covers an empty name, paths, an extension, a line break, spaces, a letter outside ASCII and a
  // name of 65 letters. Some of these point at files that do exist, such as ../secret and
  // good.json, so it is the name that is refused.
  const std::string refused[] = {"",          "../secret", "../../etc/passwd", "charts/good", "good.json",
                                 "/tmp/good", "..",        "good\n",           "g o o d",    "곡",
                                 std::string(65, 'g')};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    parser->bpm = 1;
    Check(name);
    EXPECT_EQ(label->text, "파일이 없어요.");
    EXPECT_EQ(parser->bpm, 1);
  }
}

TEST_F(ChartCheckTest, TheCheckRunsWhenTheParserStarts) {
  // The name is set before the first frame and Check() is not called, so the answer can come only
  // from the parser's own start.
  input->text = "good";
  engine::World::Current().Frame(1.0f / 60);
  EXPECT_EQ(label->text, "굿!");
  EXPECT_EQ(parser->bpm, 130);
}

}  // namespace
