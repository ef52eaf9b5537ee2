/*
 * Starts the game from the parsed options, runs it and shuts it down. StartGame finds the data and
 * save folders, opens the settings and stores, and only then starts the engine and loads the first
 * scene. RunGame then plays one autoplayed round, a random run or the ordinary loop, and turns the
 * outcome into the exit code. CloseGame saves while the engine is still there and closes the
 * stores after it is gone.
 */
#include "app/game_app.h"

#include <cstdio>
#include <string>

#include "analytics/app_event_manager.h"
#include "app/autoplay_round.h"
#include "app/game_data_check.h"
#include "app/game_scenes.h"
#include "app/monkey_run.h"
#include "app/window_placement_store.h"
#include "data/localizing_string_manager.h"
#include "data/mono_singleton.h"
#include "data/prefs.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/clip_library.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/save_folder.h"
#include "engine/base/settings.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/page_save.h"
#include "engine/storage/database.h"
#include "lobby/own_song_drop.h"
#include "play/effect_clips.h"
#include "ui/art/app_icon_painter.h"
#include "ui/art/picture_store.h"
#include "ui/notices.h"
#include "ui/scene_names.h"

namespace {

constexpr const char* kPictureFile = "art.pictures";
// The window's icon in pixels: the desktop scales it down for its bars and switchers.
constexpr int kIconSize = 128;

int Fail(const std::string& message) {
  std::fprintf(stderr, "lumo: %s\n", message.c_str());
  return 1;
}

std::string MissingDataMessage(const std::filesystem::path& dataDir, const std::vector<std::string>& missing) {
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  return "the data folder " + dataDir.string() + " lacks " + names + "; pass --data-dir DIR with the game's data";
}

// Settings must be loaded before this is called. Where the fallback is the config's own field, as
// for the font and the mixer, a missing setting leaves the engine's default in place.
engine::EngineConfig ConfigFrom(const CommandLine& options, const std::filesystem::path& saveFolder) {
  using engine::Settings;
  engine::EngineConfig config;
  if (options.headless) {
    // A screenshot needs a drawn frame, so a headless run that takes one renders offscreen.
    config.display = options.screenshot ? engine::EngineConfig::Display::Offscreen : engine::EngineConfig::Display::None;
    config.silent = true;
  }
  config.window.width = options.windowWidth.value_or(0);
  config.window.height = options.windowHeight.value_or(0);
  // A size on the command line beats the stored setting: with window.fullscreen true, --windowed
  // gives false here and neither flag gives true.
  config.window.fullscreen = options.fullscreen || (!options.windowWidth && Settings::GetBool("window.fullscreen", false));
  WindowPlacementStore::Apply(config.window, options.windowWidth.has_value(), options.fullscreen);
  config.window.render.vsync = Settings::GetBool("window.vsync", false);
  config.window.render.font = Settings::GetString("font.family", config.window.render.font);
  if (!options.headless) config.window.icon = PaintAppIcon(kIconSize);
  config.mixer.bufferFrames = Settings::GetInt("audio.bufferFrames", config.mixer.bufferFrames);
  config.mixer.voices = Settings::GetInt("audio.channels", config.mixer.voices);
  config.notesVolume = static_cast<float>(Settings::GetDouble("audio.noteVolume", 1));
  config.effectsVolume = static_cast<float>(Settings::GetDouble("audio.effectVolume", 1));
  config.soundFonts = Settings::GetStrings("audio.soundFonts");
  // The browser edition decodes its notes at each start rather than keep 49 MB in the browser.
  if (Settings::GetBool("audio.cacheNotes", true)) config.noteCache = saveFolder;
  return config;
}

// The running program's file, by size and time: pictures it painted are only reused by the same build.
std::uint64_t ProgramFingerprint() {
  // With an error_code these calls don't throw. If the file can't be read they return fixed
  // failure values, and only LUMO_VERSION is left to tell builds apart.
  std::error_code error;
  const std::filesystem::path program = "/proc/self/exe";
  const auto size = std::filesystem::file_size(program, error);
  // As a 64-bit count: the browser's library counts file times in 128 bits, which to_string lacks.
  const auto modified =
      static_cast<std::int64_t>(std::filesystem::last_write_time(program, error).time_since_epoch().count());
  // The spaces keep the numbers apart: size 12 with time 3 and size 1 with time 23 give different
  // texts.
  return engine::Fnv1a(std::to_string(size) + ' ' + std::to_string(modified) + ' ' + LUMO_VERSION);
}

// Serves both as the page save hook and as a step of CloseGame. A failed write is only logged and
// leaves the exit code alone.
void SavePictures() {
  if (!PictureStore::Save()) engine::Debug::LogWarning("cannot write the picture store");
}

}  // namespace

std::unique_ptr<engine::Engine> StartGame(const CommandLine& options, const std::filesystem::path& executable,
                                          std::string& error) {
  auto dataDir = engine::Resources::Locate(options.dataDir, executable);
  if (!dataDir) {
    error = options.dataDir ? "no data folder at " + options.dataDir->string()
                            : "cannot find the game's data folder (assets); pass --data-dir DIR";
    return nullptr;
  }
  // A random run keeps its data apart from the player's unless told where.
  const bool ownFolder = options.monkey && !options.userDataDir;
  auto saveFolder = engine::ResolveSaveFolder(ownFolder ? MonkeySaveFolder(*options.monkey) : options.userDataDir);
  if (!saveFolder) return nullptr;  // the reason is logged, with what to do
  if (const std::optional<std::string> problem = engine::Database::PathProblem(*saveFolder)) {
    error = *problem + "; pass --userdata-dir DIR with a shorter path";
    return nullptr;
  }

  if (options.monkey) PrepareMonkeyRun(options);
  // MissingGameData looks through Resources, so the root has to be set before it.
  engine::Resources::SetRoot(*dataDir);
  if (std::vector<std::string> missing = MissingGameData(); !missing.empty()) {
    error = MissingDataMessage(*dataDir, missing);
    return nullptr;
  }
  engine::Settings::Load(*dataDir / "settings.json", *saveFolder / "settings.json");
  // From here on a failed start has to close what was opened, as the branch after Engine::Start
  // does.
  Prefs::Open(*saveFolder);
  PictureStore::Open(*saveFolder / kPictureFile, ProgramFingerprint());
  engine::SetPageSave(SavePictures);
  AppEventManager::SetEventLogFolder(*saveFolder);
  LocalizingStringManager::startLanguage = options.language;

  auto engine = engine::Engine::Start(ConfigFrom(options, *saveFolder), error);
  if (!engine) {
    // The hook goes first, so that no page save reaches a closed picture store.
    engine::SetPageSave(nullptr);
    PictureStore::Close();
    Prefs::Close();
    return nullptr;
  }
  EffectClips::Register(engine->clips());
  Notices::Reset();
  // Holds a reference into the engine, so it must not be called once the engine is gone.
  Notices::isPianoSilent = [&clips = engine->clips()] { return !clips.HasGroup(engine::ClipLibrary::kNotesGroup); };
  for (const std::filesystem::path& file : options.imports) own_song_drop::AddAtLobbyEntry(file);

  RegisterGameScenes(*engine);
  // The scene is loaded by a name that RegisterGameScenes registers, so that call comes first.
  engine->world().LoadSceneAdditive(SceneNames::FirstLoad);
  return engine;
}

void CloseGame(std::unique_ptr<engine::Engine> engine) {
  // A run without a window has no placement to remember, and the window must be asked before the
  // engine goes.
  if (engine->window()) WindowPlacementStore::Remember(engine->window()->Placement());
  Prefs::Save();
  engine::SetPageSave(nullptr);
  SavePictures();
  Notices::Reset();  // it asks the engine's clips
  engine.reset();
  // StartGame opens both stores before the engine, and they close after it, so they are open for
  // as long as it lives.
  PictureStore::Close();
  Prefs::Close();
}

int RunGame(const CommandLine& options, const std::filesystem::path& executable) {
  engine::Debug::SetVerbose(options.verbose);
#ifdef NDEBUG
  // A player's game goes on past a manager the start-up missed; the scripted runs stop at it.
  const bool scripted = options.autoplay || options.monkey;
  const MissingManagersAnswer missing(scripted ? MissingManagers::Answer::Fail : MissingManagers::Answer::LogAndMake);
#endif
  std::string error;
  auto engine = StartGame(options, executable, error);
  if (!engine) return error.empty() ? 1 : Fail(error);

  int code = 0;
  if (options.autoplay) {
    RoundSummary summary;
    std::string problem;
    if (AutoplayRound(*engine, options, summary, problem)) {
      std::puts(SummaryJson(summary).c_str());
    } else {
      code = Fail(problem);
    }
  } else if (options.monkey) {
    if (!RunMonkey(*engine, options)) code = 1;
  } else {
    engine->Run(options.frames);
  }
  // Needs the engine, so it comes before CloseGame. A failure sets the exit code, but the
  // shut-down still runs in full.
  if (options.screenshot && !engine->SaveScreenshot(*options.screenshot)) code = 1;  // the renderer logged why
  // Asked while Prefs is still open; the folder itself is removed only after CloseGame, which
  // still saves into it.
  const std::filesystem::path saveFolder = Prefs::Folder();
  CloseGame(std::move(engine));
  // The same test as ownFolder in StartGame, and the two must stay alike: a folder named with
  // --userdata-dir is kept. A failed removal doesn't change the exit code.
  if (options.monkey && !options.userDataDir) {
    std::error_code ignored;
    std::filesystem::remove_all(saveFolder, ignored);
  }
  return code;
}
