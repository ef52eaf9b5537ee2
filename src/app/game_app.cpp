#include "app/game_app.h"
#include "app/autoplay_round.h"
#include "app/game_data_check.h"
#include "app/window_placement_store.h"
#include "analytics/app_event_manager.h"
#include "app/monkey_run.h"

#include <cstdio>
#include <string>

#include "data/localizing_string_manager.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/save_folder.h"
#include "engine/base/settings.h"
#include "engine/runtime/engine.h"
#include "play/effect_clips.h"
#include "app/game_scenes.h"
#include "ui/scene_names.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "lumo: %s\n", message.c_str());
  return 1;
}

std::string MissingDataMessage(const std::filesystem::path& dataDir, const std::vector<std::string>& missing) {
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  return "the data folder " + dataDir.string() + " lacks " + names + "; pass --data-dir DIR with the game's data";
}

engine::EngineConfig ConfigFrom(const CommandLine& options, const std::filesystem::path& saveFolder) {
  using engine::Settings;
  engine::EngineConfig config;
  if (options.headless) {
    config.display = options.screenshot ? engine::EngineConfig::Display::Offscreen : engine::EngineConfig::Display::None;
    config.silent = true;
  }
  config.window.width = options.windowWidth.value_or(0);
  config.window.height = options.windowHeight.value_or(0);
  config.window.fullscreen = options.fullscreen || (!options.windowWidth && Settings::GetBool("window.fullscreen", false));
  WindowPlacementStore::Apply(config.window, options.windowWidth.has_value(), options.fullscreen);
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

}  // namespace

int RunGame(const CommandLine& options, const std::filesystem::path& executable) {
  auto dataDir = engine::Resources::Locate(options.dataDir, executable);
  if (!dataDir) {
    return Fail(options.dataDir ? "no data folder at " + options.dataDir->string()
                                : "cannot find the game's data folder (assets); pass --data-dir DIR");
  }
  // A random run keeps its data apart from the player's unless told where.
  const bool ownFolder = options.monkey && !options.userDataDir;
  auto saveFolder = engine::ResolveSaveFolder(ownFolder ? MonkeySaveFolder(*options.monkey) : options.userDataDir);
  if (!saveFolder) return Fail("cannot use a save folder; pass --userdata-dir DIR");

  if (options.monkey) PrepareMonkeyRun(options);
  engine::Resources::SetRoot(*dataDir);
  if (std::vector<std::string> missing = MissingGameData(); !missing.empty()) return Fail(MissingDataMessage(*dataDir, missing));
  engine::Settings::Load(*dataDir / "settings.json", *saveFolder / "settings.json");
  Prefs::Open(*saveFolder);
  AppEventManager::SetEventLogFolder(*saveFolder);
  LocalizingStringManager::startLanguage = options.language;

  std::string error;
  auto engine = engine::Engine::Start(ConfigFrom(options, *saveFolder), error);
  if (!engine) return Fail(error);
  EffectClips::Register(engine->clips());

  RegisterGameScenes(*engine);
  engine->world().LoadSceneAdditive(SceneNames::FirstLoad);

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
  if (options.screenshot && !engine->SaveScreenshot(*options.screenshot)) {
    code = Fail("could not write the screenshot " + options.screenshot->string());
  }
  if (engine->window()) WindowPlacementStore::Remember(engine->window()->Placement());
  Prefs::Save();
  engine.reset();
  Prefs::Close();
  if (ownFolder) {
    std::error_code ignored;
    std::filesystem::remove_all(*saveFolder, ignored);
  }
  return code;
}
