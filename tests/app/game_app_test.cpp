/*
 * Runs the whole game on a temporary save folder and checks the exit code, the terminal output,
 * the log and the files left behind. By default a run is headless and ends after 5 frames; the
 * windowed fixture opens a window on SDL's dummy driver and measures it in a screenshot. Several
 * tests run the game repeatedly on one folder to see what it remembers, so the order of runs
 * inside them matters.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/game_app.h"
#include "engine/base/log.h"
#include "engine/platform/first_window_size.h"
#include "engine/runtime/page_save.h"
#include "engine/storage/database.h"
#include "engine/storage/preference_stores.h"
#include "engine/storage/raw_database.h"

namespace fs = std::filesystem;

namespace {

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs that run side by side apart. Process ids
    // are reused, so leftovers under the same name are removed first.
    folder = fs::temp_directory_path() / ("lumo-app-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    options.headless = true;
    // The frame limit is what brings Run() back. A test that needs a longer run raises it, or
    // drops it when the run ends by itself.
    options.frames = 5;
    options.dataDir = LUMO_TEST_DATA_DIR;
    options.userDataDir = folder;
  }
  // A run's save folder holds its note cache: 49 MB a test if left behind.
  void TearDown() override { fs::remove_all(folder); }
  int Run() { return RunGame(options, "/nonexistent/lumo"); }
  fs::path folder;
  CommandLine options;
};

TEST_F(GameAppTest, HeadlessRunEndsCleanlyAndWritesAScreenshot) {
  options.screenshot = folder / "title.png";
  EXPECT_EQ(Run(), 0);
  // The size only rules out an empty or stub file; what the picture shows is not checked.
  EXPECT_GT(fs::file_size(folder / "title.png"), 1000u);
  EXPECT_TRUE(fs::exists(folder / engine::Database::kFileName));
}

// A page is closed, not shut down: the pictures painted so far are written when the page saves.
TEST_F(GameAppTest, ThePageSaveWritesThePicturesPaintedSoFar) {
  std::string error;
  // The engine is driven by hand here because the page save has to happen while it is still alive,
  // and Run() returns only once the game has ended.
  std::unique_ptr<engine::Engine> engine = StartGame(options, "/nonexistent/lumo", error);
  ASSERT_TRUE(engine) << error;
  for (int frame = 0; frame < 5; ++frame) engine->Frame(1.0f / 60);
  const fs::path pictures = folder / "art.pictures";
  EXPECT_FALSE(fs::exists(pictures));  // the desktop writes them at shutdown alone
  engine::RunPageSave();
  EXPECT_TRUE(fs::exists(pictures));
  CloseGame(std::move(engine));
}

TEST_F(GameAppTest, MissingDataFolderIsAClearError) {
  options.dataDir = folder / "no-such-assets";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no data folder at"), std::string::npos);
}

// A player starting from a terminal sees what went wrong, in plain words; the developer's
// lines (saved progress, quest records) only with --verbose, and the log keeps them either way.
TEST_F(GameAppTest, OnlyWarningsAndErrorsReachTheTerminalUnlessVerbose) {
  // At 5 frames the run would end before the lobby, and the quest lines looked for below would not
  // be logged.
  options.frames = 300;  // past the title, into the lobby, where the quests are stored
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "verbose" : "default");
    // Both rounds must begin with an empty save folder, or the second would start from the
    // progress of the first.
    fs::remove_all(folder);
    options.verbose = verbose;
    engine::LogCapture capture;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // Makes sure that the lines were logged at all. Without this, their absence from the terminal
    // would prove nothing.
    ASSERT_TRUE(capture.Contains("saved TileIndex : 1"));
    ASSERT_TRUE(capture.Contains("questDatas"));
    EXPECT_EQ(err.find("saved TileIndex : 1") != std::string::npos, verbose) << err;
    EXPECT_EQ(err.find("questDatas") != std::string::npos, verbose) << err;
    std::istringstream lines(err);
    // With verbose on, the condition is false at once, so the prefixes are checked in the quiet
    // round alone.
    for (std::string line; !verbose && std::getline(lines, line);) {
      EXPECT_TRUE(line.starts_with("warning: ") || line.starts_with("error: ")) << line;
    }
  }
}

// What ends a run is said once, on one line, with what to do.
TEST_F(GameAppTest, AnErrorThatEndsTheRunIsOneLine) {
  // /dev/null is not a directory, so creating a folder below it fails even for root, which a mere
  // lack of permission would not ensure.
  const struct {
    const char* name;
    std::function<void(CommandLine&)> ask;
    const char* says;
  } cases[] = {
      {"a save folder that cannot be made", [](CommandLine& o) { o.userDataDir = "/dev/null/lumo"; },
       "cannot create the save folder /dev/null/lumo; pass --userdata-dir DIR"},
      {"a screenshot that cannot be written", [](CommandLine& o) { o.screenshot = "/nonexistent/folder/shot.png"; },
       "/nonexistent/folder/shot.png"},
      {"a song that does not exist",
       [](CommandLine& o) {
         o.autoplay = true;
         o.song = 4000;
       },
       "there is no song 4000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy, so that the bad value of one case does not reach the next.
    CommandLine asked = options;
    c.ask(asked);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(asked, "/nonexistent/lumo"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // Exactly one newline: a second report of the same error by an outer caller would raise the
    // count to 2.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST_F(GameAppTest, UnreadablePlayerSettingsAreSkipped) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // run reads it. The array and the object are never closed, which makes the text invalid JSON.
  std::ofstream(folder / "settings.json") << "{\"window\": [broken";
  engine::LogCapture capture;
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(capture.Contains("settings ignored"));
}

TEST_F(GameAppTest, TheEventLogSettingWritesTheSessionsEventsInTheSaveFolder) {
  std::ofstream(folder / "settings.json") << R"({"analytics": {"eventLog": true}})";
  options.frames = 300;  // past the title, into the lobby
  EXPECT_EQ(Run(), 0);
  std::ifstream log(folder / "app_events.jsonl");
  std::string first;
  ASSERT_TRUE(std::getline(log, first)) << "no event written";
  // Events are appended in order and just the first line is read, so the launch event has to come
  // before the others.
  EXPECT_NE(first.find("\"INITIAL_LAUNCH_FUNNEL\""), std::string::npos) << first;
}

TEST_F(GameAppTest, CorruptDatabaseIsKeptAsideAndANewOneStarted) {
  // The file has the right name and some size, but one repeated byte makes no database.
  std::ofstream(folder / engine::Database::kFileName) << std::string(4096, '\x5a');
  EXPECT_EQ(Run(), 0);
  int keptAside = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Adds 1 for each file name with the mark, so a run that set the database aside twice would
    // show as 2.
    keptAside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
  }
  EXPECT_EQ(keptAside, 1);
}

TEST_F(GameAppTest, AKeyThatCannotBeUsedNeverOverwritesStoredProgress) {
  const fs::path key = folder / engine::ProtectedPrefs::kKeyFileName;
  // Lies next to the save folder and not inside it, so the real key is out of the game's folder
  // while a case runs.
  const fs::path kept = folder.string() + ".key";
  // Each case puts the real key away under kept and leaves something unusable, or nothing, in its
  // place. The comma operator fits two steps into one lambda, and the last case copies the key
  // before cutting the original to 31 bytes.
  const struct {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"missing", [&] { fs::rename(key, kept); }},
      {"a symbolic link", [&] { fs::rename(key, kept), fs::create_symlink(kept, key); }},
      {"a directory", [&] { fs::rename(key, kept), fs::create_directory(key); }},
      {"a pipe", [&] { fs::rename(key, kept), ::mkfifo(key.c_str(), 0600); }},
      {"of the wrong size", [&] { fs::copy_file(key, kept), fs::resize_file(key, 31); }},
  };
  // The first run creates the key and the store, so that there is progress to lose. The value 77
  // is written after it.
  ASSERT_EQ(Run(), 0);
  engine::PreferenceStores(folder).Protected().SetInt("JewelCount", 77);
  // The raw rows are kept besides the value, so that even a rewrite under another key would be
  // noticed.
  const std::string stored = engine::ProtectedRows(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    {
      engine::LogCapture capture;
      EXPECT_EQ(Run(), 0);
      EXPECT_TRUE(capture.Contains("Progress cannot be saved this run"));
    }
    // remove_all deletes a symbolic link and not its target, so kept survives that case. It also
    // takes the directory and the pipe, and accepts a path that does not exist.
    fs::remove_all(key);
    fs::rename(kept, key);
    // Compared after the real key is back: the rows must be the same as before the run, and the 77
    // must still be readable with that key.
    EXPECT_EQ(engine::ProtectedRows(folder), stored);
    EXPECT_EQ(engine::PreferenceStores(folder).Protected().GetInt("JewelCount"), 77);
  }
}

TEST_F(GameAppTest, AKeyReadableByOthersIsMadePrivate) {
  ASSERT_EQ(Run(), 0);
  const fs::path key = folder / engine::ProtectedPrefs::kKeyFileName;
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  engine::LogCapture capture;
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(capture.Contains("was readable by others; made it private (0600)"));
  // Wrong permissions alone do not make the key unusable, unlike the cases of the test before: the
  // mode is corrected and saving goes on.
  EXPECT_FALSE(capture.Contains("Progress cannot be saved this run"));
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(GameAppTest, ADatabaseThatIsNotARegularFileIsRefused) {
  const fs::path file = folder / engine::Database::kFileName;
  // Opening a pipe for reading normally blocks until a writer appears, so it is part of the check
  // that Run() returns at all.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  engine::LogCapture capture;
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(capture.Contains("Preference database file " + file.string() + " is not a regular file"));
  // symlink_status looks at the path without opening it. The pipe must still be there, neither
  // replaced by a new database nor moved aside like a corrupt one.
  EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::fifo);
}

TEST_F(GameAppTest, ASaveFolderPathTooLongForTheProgressStoreIsRefused) {
  // Grows by folders of 100 letters to at least 500 characters. Each name stays under the usual
  // limit of 255 bytes and the path under Linux's 4096, so it is the progress store's own limit
  // that is met and not the file system's.
  fs::path longFolder = folder;
  while (longFolder.string().size() < 500) longFolder /= std::string(100, 'p');
  options.userDataDir = longFolder;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("is too long for the progress store"), std::string::npos) << said;
  EXPECT_NE(said.find("pass --userdata-dir DIR with a shorter path"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(longFolder / engine::Database::kFileName));
}

TEST_F(GameAppTest, NoDisplayPointsAtHeadless) {
  options.headless = false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // Copied into a string because setenv below may invalidate the pointer that getenv returned.
  std::string saved = driver ? driver : "";
  // The first driver fails to start without a display. The second starts without one, and the run
  // must still end with an error rather than play where nobody can see it.
  const struct {
    const char* driver;
    const char* says;
  } cases[] = {
      {"x11", "no display available"},  // DISPLAY names no server
      {"offscreen", "fell back to its offscreen driver"},  // what SDL picks by itself without a display
  };
  ::setenv("DISPLAY", ":987", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    ::setenv("SDL_VIDEODRIVER", c.driver, 1);
    testing::internal::CaptureStderr();
    int code = Run();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  }
  ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

// Runs with a window on SDL's dummy driver; keys pressed before the run reach its first frame.
class WindowedGameAppTest : public GameAppTest {
 protected:
  void SetUp() override {
    GameAppTest::SetUp();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.headless = false;
    options.frames = 3;
    options.screenshot = folder / "window.png";
    // The event queue must exist before the run, or Press() would have nowhere to put its keys.
    // SDL picks its video driver at this call, so the variable is set first. SDL counts these
    // calls, and TearDown gives this one back.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_VIDEO);
    GameAppTest::TearDown();
  }

  static void Press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    // SDL_PushEvent returns 1 for a queued event, 0 for a filtered one and a negative number on
    // failure, so only 1 means that the key will arrive.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The size the window had at the end of the run, from its last frame.
  SDL_Point RunAndMeasure() {
    EXPECT_EQ(Run(), 0);
    SDL_Surface* shot = IMG_Load((folder / "window.png").c_str());
    // A size of 0 by 0 makes the caller's comparison fail, where reading through a null surface
    // would crash the test program.
    if (!shot) return {0, 0};
    SDL_Point size{shot->w, shot->h};
    SDL_FreeSurface(shot);
    return size;
  }
  // The placement is a text of five numbers: x, y, width, height, and 1 for fullscreen or 0 for a
  // window.
  std::string Remembered() {
    return engine::PreferenceStores(folder).Plain().GetString("WindowPlacement");
  }
  // The whole display, against which fullscreen and centring are measured. The usable bounds in
  // other tests may be smaller, as they leave out areas such as a taskbar.
  static SDL_Rect Screen() {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    return bounds;
  }
};

TEST_F(WindowedGameAppTest, TheFirstWindowFitsTheUsableScreen) {
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  // The expected size comes from the function itself, so this shows that the run applies it to the
  // usable bounds, not that its numbers are well chosen.
  SDL_Point first = engine::FirstWindowSize(usable);
  SDL_Point size = RunAndMeasure();
  EXPECT_EQ(size.x, first.x);
  EXPECT_EQ(size.y, first.y);
}

// Four runs on one folder, each starting from what the last one stored. The first asks for 400 by
// 700 and goes fullscreen with F11, the second must open fullscreen unasked, the third leaves it
// with Alt+Enter and must find 400 by 700 again, and the fourth opens at that size without a key.
TEST_F(WindowedGameAppTest, SizeAndFullscreenAreRememberedFromRunToRun) {
  const SDL_Rect screen = Screen();
  options.windowWidth = 400;
  options.windowHeight = 700;
  Press(SDLK_F11);
  SDL_Point first = RunAndMeasure();
  EXPECT_EQ(first.x, screen.w) << "F11 did not fill the screen";

  // A size asked for on the command line wins over a remembered fullscreen, so it has to be gone
  // before the second run.
  options.windowWidth.reset();
  options.windowHeight.reset();
  SDL_Point second = RunAndMeasure();
  EXPECT_EQ(second.x, screen.w) << "fullscreen was not remembered";
  EXPECT_EQ(second.y, screen.h);

  Press(SDLK_RETURN, KMOD_LALT);
  SDL_Point third = RunAndMeasure();
  EXPECT_EQ(third.x, 400) << "leaving fullscreen lost the windowed size";
  EXPECT_EQ(third.y, 700);

  SDL_Point fourth = RunAndMeasure();
  EXPECT_EQ(fourth.x, 400) << "the windowed size was not remembered";
  EXPECT_EQ(fourth.y, 700);
  // The window was never moved, so it is stored centred: a screen of 1024 by 768 would give "312
  // 34 400 700 0".
  EXPECT_EQ(Remembered(), std::to_string((screen.w - 400) / 2) + " " + std::to_string((screen.h - 700) / 2) + " 400 700 0");
}

TEST_F(WindowedGameAppTest, ThePositionIsRememberedWhileAScreenShowsIt) {
  const SDL_Rect screen = Screen();
  const struct {
    const char* stored;
    std::string after;
  } cases[] = {
      {"40 30 420 740 0", "40 30 420 740 0"},
      {"5000 5000 420 740 0", std::to_string((screen.w - 420) / 2) + " " + std::to_string((screen.h - 740) / 2) + " 420 740 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The temporary store object is destroyed at the end of this statement, before the run opens
    // the same folder.
    engine::PreferenceStores(folder).Plain().SetString("WindowPlacement", c.stored);
    SDL_Point size = RunAndMeasure();
    EXPECT_EQ(size.x, 420);
    // A position on the screen comes back unchanged. 5000 5000 lies outside it, so the window is
    // centred while its size of 420 by 740 is kept.
    EXPECT_EQ(Remembered(), c.after);
  }
}

// A size no screen holds, asked for or remembered, opens fitted to the usable screen in
// its own shape, and that is what is remembered.
TEST_F(WindowedGameAppTest, ASizeLargerThanTheScreenIsFittedToIt) {
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  // The cases need a screen smaller than what they ask for. On a larger one nothing would be
  // fitted, and the expected sizes would be wrong.
  ASSERT_LT(usable.w, 2000);
  ASSERT_LT(usable.h, 2000);
  // The smaller ratio makes both sides fit and keeps the shape: a usable area of 1000 by 800 gives
  // min(0.25, 0.4) = 0.25, and so a window of 1000 by 500. A square request ends at the shorter
  // side.
  const double scale = std::min(usable.w / 4000.0, usable.h / 2000.0);
  const SDL_Point wide{static_cast<int>(4000 * scale), static_cast<int>(2000 * scale)};
  const int square = std::min(usable.w, usable.h);
  const struct {
    const char* name;
    std::function<void()> ask;
    SDL_Point opened;
  } cases[] = {
      {"asked for", [&] { options.windowWidth = 16384, options.windowHeight = 16384; }, {square, square}},
      {"asked for, wide", [&] { options.windowWidth = 4000, options.windowHeight = 2000; }, wide},
      {"remembered", [&] { engine::PreferenceStores(folder).Plain().SetString("WindowPlacement", "0 0 16384 16384 0"); },
       {square, square}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, as the remembered size is looked at only if the case before left no
    // asked-for size.
    options.windowWidth.reset();
    options.windowHeight.reset();
    c.ask();
    const SDL_Point size = RunAndMeasure();
    EXPECT_EQ(size.x, c.opened.x);
    EXPECT_EQ(size.y, c.opened.y);
    // The fitted size must be what is stored, not the 16384 asked for. The position is read just
    // to get past it.
    std::istringstream stored(Remembered());
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(stored >> x >> y >> width >> height) << Remembered();
    EXPECT_EQ(width, c.opened.x);
    EXPECT_EQ(height, c.opened.y);
  }
}

// The command line's window wins over a remembered fullscreen.
TEST_F(WindowedGameAppTest, AnAskedForWindowOpensWindowedOverARememberedFullscreen) {
  engine::PreferenceStores(folder).Plain().SetString("WindowPlacement", "40 30 420 740 1");
  options.windowWidth = 400;
  options.windowHeight = 700;
  const SDL_Point size = RunAndMeasure();
  EXPECT_EQ(size.x, 400);
  EXPECT_EQ(size.y, 700);
  // The position comes from the stored placement and the size from the command line, and the last
  // number falls from 1 to 0.
  EXPECT_EQ(Remembered(), "40 30 400 700 0");
}

TEST_F(GameAppTest, AMissingSoundFontIsNamedOnceNotOncePerNote) {
  std::ofstream(folder / "settings.json") << R"({"audio": {"soundFonts": ["/nonexistent/piano.sf2"]}})";
  options.autoplay = true;
  // No frame limit: the run must go on until autoplay has finished its round and printed the
  // summary that is read below.
  options.frames.reset();
  engine::LogCapture capture;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run(), 0);
  std::string summary = testing::internal::GetCapturedStdout();
  // Without a played round, the single message counted below would say nothing about what happens
  // per note.
  EXPECT_NE(summary.find("\"result\":true"), std::string::npos) << "no round was played: " << summary;
  EXPECT_EQ(capture.Count("SoundFont"), 1);
  EXPECT_EQ(capture.Count("sound clip not found"), 0);
  EXPECT_TRUE(capture.Contains("/nonexistent/piano.sf2"));
  EXPECT_TRUE(capture.Contains("audio.soundFonts"));
  EXPECT_TRUE(capture.Contains("timgm6mb-soundfont"));
}

TEST_F(GameAppTest, ADataFolderWithoutItsSheetsOrChartsNamesWhatIsMissing) {
  const struct {
    std::vector<std::string> removed;
    std::string named;
  } cases[] = {
      {{"SongSheet.json", "TileSheet.json"}, "lacks SongSheet.json, TileSheet.json;"},
      {{"charts"}, "lacks charts/*.json;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const fs::path data = folder / "data";
    // Each case starts from a full copy inside the save folder, so the files removed next are
    // never the shipped ones.
    fs::remove_all(data);
    fs::copy(LUMO_TEST_DATA_DIR, data, fs::copy_options::recursive);
    for (const std::string& name : c.removed) fs::remove_all(data / name);
    // Brings back charts as an empty folder in the second case, so that it is the chart files that
    // are missing and not the folder. In the first case it exists and nothing happens.
    fs::create_directories(data / "charts");
    options.dataDir = data;
    testing::internal::CaptureStderr();
    EXPECT_NE(Run(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    EXPECT_NE(err.find(data.string()), std::string::npos) << err;
  }
}

}  // namespace
