#include "app/game_app.h"
#include "app/autoplay_round.h"
#include "analytics/app_event_manager.h"

#include <cstdio>
#include <string>

#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/save_folder.h"
#include "engine/base/settings.h"
#include "engine/runtime/engine.h"
#include "engine/audio/clip_cache.h"
#include "play/effect_clips.h"
#include "ui/art/picture_store.h"
#include "app/game_scenes.h"
#include "ui/scene_names.h"

namespace {

constexpr const char* kPictureFile = "art.pictures";

int Fail(const std::string& message) {
  std::fprintf(stderr, "lumo: %s\n", message.c_str());
  return 1;
}

engine::EngineConfig ConfigFrom(const CommandLine& options, const std::filesystem::path& saveFolder) {
  using engine::Settings;
  engine::EngineConfig config;
  if (options.headless) {
    config.display = options.screenshot ? engine::EngineConfig::Display::Offscreen : engine::EngineConfig::Display::None;
    config.silent = true;
  }
  config.window.width = options.windowWidth.value_or(Settings::GetInt("window.width", 540));
  config.window.height = options.windowHeight.value_or(Settings::GetInt("window.height", 960));
  config.window.fullscreen = options.fullscreen || (!options.windowWidth && Settings::GetBool("window.fullscreen", false));
  config.window.render.vsync = Settings::GetBool("window.vsync", false);
  config.window.render.font = Settings::GetString("font.family", config.window.render.font);
  config.mixer.bufferFrames = Settings::GetInt("audio.bufferFrames", config.mixer.bufferFrames);
  config.mixer.voices = Settings::GetInt("audio.channels", config.mixer.voices);
  config.notesVolume = static_cast<float>(Settings::GetDouble("audio.noteVolume", 1));
  config.effectsVolume = static_cast<float>(Settings::GetDouble("audio.effectVolume", 1));
  config.soundFonts = Settings::GetStrings("audio.soundFonts");
  config.noteCache = saveFolder;
  return config;
}

// The running program's file, by size and time: pictures it painted are only reused by the same build.
std::uint64_t ProgramFingerprint() {
  std::error_code error;
  const std::filesystem::path program = "/proc/self/exe";
  const auto size = std::filesystem::file_size(program, error);
  const auto modified = std::filesystem::last_write_time(program, error).time_since_epoch().count();
  return engine::Fnv1a(std::to_string(size) + ' ' + std::to_string(modified) + ' ' + LUMO_VERSION);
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
  auto saveFolder = engine::ResolveSaveFolder(options.userDataDir);
  if (!saveFolder) {
    error = "cannot use a save folder; pass --userdata-dir DIR";
    return nullptr;
  }

  engine::Resources::SetRoot(*dataDir);
  engine::Settings::Load(*dataDir / "settings.json", *saveFolder / "settings.json");
  Prefs::Open(*saveFolder);
  PictureStore::Open(*saveFolder / kPictureFile, ProgramFingerprint());
  AppEventManager::SetEventLogFolder(*saveFolder);

  auto engine = engine::Engine::Start(ConfigFrom(options, *saveFolder), error);
  if (!engine) {
    PictureStore::Close();
    Prefs::Close();
    return nullptr;
  }
  EffectClips::Register(engine->clips());

  RegisterGameScenes(*engine);
  engine->world().LoadSceneAdditive(SceneNames::FirstLoad);
  return engine;
}

void CloseGame(std::unique_ptr<engine::Engine> engine) {
  Prefs::Save();
  if (!PictureStore::Save()) engine::Debug::LogWarning("cannot write the picture store");
  engine.reset();
  PictureStore::Close();
  Prefs::Close();
}

int RunGame(const CommandLine& options, const std::filesystem::path& executable) {
  std::string error;
  auto engine = StartGame(options, executable, error);
  if (!engine) return Fail(error);

  int code = 0;
  if (options.autoplay) {
    RoundSummary summary;
    std::string problem;
    if (AutoplayRound(*engine, options, summary, problem)) {
      std::puts(SummaryJson(summary).c_str());
    } else {
      code = Fail(problem);
    }
  } else {
    engine->Run(options.frames);
  }
  if (options.screenshot && !engine->SaveScreenshot(*options.screenshot)) {
    code = Fail("could not write the screenshot " + options.screenshot->string());
  }
  CloseGame(std::move(engine));
  return code;
}
