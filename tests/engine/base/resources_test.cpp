/*
 * Checks how the engine finds its files: resource lookup by name, the size cap on reading,
 * settings read from two JSON files, and the choice of save folder. The file tests build a small
 * tree under the system's temporary folder with TempDir and Write, then point the code at it.
 * Resources::SetRoot, Settings::Load and the environment variables change state of the whole
 * process, so a test sets what it relies on before it asks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/save_folder.h"
#include "engine/base/settings.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Gives a fresh, empty folder. The process id keeps two runs at the same time apart; within one
// run, a second call with the same tag wipes the first folder.
fs::path TempDir(const char* tag) {
  fs::path dir = fs::temp_directory_path() / (std::string("lumo-") + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Makes the missing parent folders first, since ofstream creates a file but no folder. Binary mode
// writes the bytes unchanged, so sizes match the text.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(ResourcesTest, NamesCannotLeaveTheDataFolder) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"SongSheet", true},       {"charts/ode_to_joy", true}, {"config.json.android", true},
      {"../secret", false},      {"charts/../../etc", false}, {"/etc/passwd", false},
      {"", false},               {"a//b", false},             {"charts\\x", false},
      {"./x", false},            {"bad\nname", false},        {"%2e%2e", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Resources::IsValidName(c.name), c.valid) << c.name;
}

TEST(ResourcesTest, LoadsByNameWithExtensionsAndListsFolders) {
  fs::path root = TempDir("res");
  Write(root / "SongSheet.json", "[1]");
  Write(root / "revision.txt", "Last Changed Rev: 7");
  Write(root / "charts/b.json", "{}");
  Write(root / "charts/a.json", "{}");
  Resources::SetRoot(root);
  EXPECT_EQ(Resources::LoadText("SongSheet"), "[1]");
  EXPECT_EQ(Resources::LoadText("revision"), "Last Changed Rev: 7");
  EXPECT_FALSE(Resources::LoadText("Missing"));
  EXPECT_FALSE(Resources::LoadText("../SongSheet"));
  // Written b first, expected a first: the list comes sorted by name.
  EXPECT_EQ(Resources::List("charts"), (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_TRUE(Resources::List("nothing").empty());
}

TEST(ResourcesTest, OversizedFileIsRefused) {
  fs::path root = TempDir("big");
  Write(root / "big.txt", std::string(2000, 'x'));
  LogCapture capture;
  EXPECT_FALSE(ReadFileCapped(root / "big.txt", 1000));
  EXPECT_TRUE(capture.Contains("too large"));
  // The cap is inclusive: 2000 bytes pass a cap of 2000.
  EXPECT_EQ(ReadFileCapped(root / "big.txt", 2000)->size(), 2000u);
}

TEST(SettingsTest, PlayerFileOverlaysGameFileMemberByMember) {
  fs::path dir = TempDir("settings");
  // The game's noteVolume 0.8 gives way to the player's 0.5, while bufferFrames, its neighbour in
  // the same object, stays 256. The 3 among the sound fonts is dropped, as it is no string.
  Write(dir / "game.json",
        R"({"audio":{"bufferFrames":256,"noteVolume":0.8,"soundFonts":["a.sf2",3,"b.sf2"]},"font":"WenQuanYi Micro Hei"})");
  Write(dir / "player.json", R"({"audio":{"noteVolume":0.5}})");
  Settings::Load(dir / "game.json", dir / "player.json");
  EXPECT_EQ(Settings::GetInt("audio.bufferFrames", 0), 256);
  EXPECT_DOUBLE_EQ(Settings::GetDouble("audio.noteVolume", 1), 0.5);
  EXPECT_EQ(Settings::GetString("font"), "WenQuanYi Micro Hei");
  EXPECT_EQ(Settings::GetInt("font", 7), 7);  // wrong kind gives the default
  EXPECT_EQ(Settings::GetBool("missing.deep", true), true);
  EXPECT_EQ(Settings::GetStrings("audio.soundFonts"), (std::vector<std::string>{"a.sf2", "b.sf2"}));
  EXPECT_TRUE(Settings::GetStrings("font").empty());
}

TEST(SettingsTest, UnreadablePlayerFileIsLoggedAndSkipped) {
  fs::path dir = TempDir("settings-bad");
  Write(dir / "game.json", R"({"window":{"vsync":true}})");
  Write(dir / "player.json", "{not json");
  LogCapture capture;
  Settings::Load(dir / "game.json", dir / "player.json");
  EXPECT_TRUE(Settings::GetBool("window.vsync", false));
  EXPECT_TRUE(capture.Contains("settings ignored"));
}

TEST(SaveFolderTest, EmptyXdgDataHomeCountsAsUnset) {
  fs::path home = TempDir("home");
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(ResolveSaveFolder(std::nullopt), home / ".local/share/lumo/lumo");
  ::setenv("XDG_DATA_HOME", (home / "xdg").c_str(), 1);
  EXPECT_EQ(ResolveSaveFolder(std::nullopt), home / "xdg/lumo/lumo");
  // A folder given by the caller wins over the variables, and is created if it does not exist.
  EXPECT_EQ(ResolveSaveFolder(home / "chosen"), home / "chosen");
  EXPECT_TRUE(fs::is_directory(home / "chosen"));
}

TEST(SaveFolderTest, RelativeXdgDataHomeOrHomeIsIgnored) {
  const fs::path home = TempDir("home-relative");
  // Run where a relative value would land, so a wrong answer is seen and cleaned up.
  const fs::path before = fs::current_path();
  fs::current_path(home);
  struct Case {
    std::string xdg, home;
    std::optional<fs::path> folder;
  } cases[] = {
      {"xdg", home, home / ".local/share/lumo/lumo"},
      {"./xdg", home, home / ".local/share/lumo/lumo"},
      {home / "absolute", "relative-home", home / "absolute/lumo/lumo"},
      {"", "relative-home", std::nullopt},
      {"xdg", "relative-home", std::nullopt},
  };
  // Both variables are set for each row, so no row inherits a value from the one before.
  for (const Case& c : cases) {
    ::setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
    ::setenv("HOME", c.home.c_str(), 1);
    EXPECT_EQ(ResolveSaveFolder(std::nullopt), c.folder) << c.xdg << " / " << c.home;
  }
  EXPECT_FALSE(fs::exists(home / "xdg/lumo"));
  EXPECT_FALSE(fs::exists(home / "relative-home"));
  // The working folder belongs to the process, so later tests need it back.
  fs::current_path(before);
}

}  // namespace
}  // namespace engine
