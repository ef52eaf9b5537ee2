/*
 * Boots the game in a temporary folder of its own and drives it frame by frame into a round. The
 * constructor works in stages: settings and prefs, engine start, title scene, lobby, then the
 * song, whose parsing leads to the game scene. A song that does not start or a game scene that
 * does not load leaves its reason in error, which callers check before they play.
 */
#include "booted_round.h"

#include <unistd.h>

#include "app/game_scenes.h"
#include "charts/song_parser.h"
#include "data/player_data_manager.h"
#include "data/prefs.h"
#include "data/song_data.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/settings.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

namespace {

void CloseEveryPopup() {
  while (PopupManager::Inst()->CurrentPopupType != PopupType::None) PopupManager::Inst()->Close();
}

}  // namespace

BootedRound::BootedRound(const std::string& name, void (*configure)(engine::EngineConfig&), int song)
    : folder(std::filesystem::temp_directory_path() / ("lumo-bench-" + name + "-" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(folder);
  engine::Debug::SetQuiet(true);
  engine::Resources::SetRoot(LUMO_SOURCE_DATA_DIR);
  engine::Settings::Load(std::filesystem::path(LUMO_SOURCE_DATA_DIR) / "settings.json", folder / "settings.json");
  Prefs::Open(folder);
  engine::EngineConfig config;
  config.display = engine::EngineConfig::Display::None;
  config.silent = true;
  config.noteCache = folder;
  // Runs after the defaults above, so a caller can override the display, the silence or the note
  // cache.
  configure(config);
  engine = engine::Engine::Start(std::move(config), error);
  if (!engine) return;
  RegisterGameScenes(*engine);
  engine->world().LoadSceneAdditive(SceneNames::FirstLoad);
  if (song == 0) return;
  // At most 600 frames, ten seconds of game time at kStep.
  for (int i = 0; i < 600 && SceneControlManager::Inst()->CurrentSceneType != SceneType::Lobby; ++i) Frame();
  CloseEveryPopup();
  PlayerDataManager::Inst()->IsFirstPlayBySession = false;  // the endless button shows
  Music* music = SongData::Inst()->Find(song);
  const auto chart = music ? engine::Resources::LoadText(music->musicFile) : std::nullopt;
  if (!chart || !SongParser::Inst()->ParseTheSong(*chart, *music)) {
    error = "song " + std::to_string(song) + " does not start";
    return;
  }
  for (int i = 0; i < 600 && SceneControlManager::Inst()->IsLoadingScene; ++i) Frame();
  Frame();
  CloseEveryPopup();
  if (SceneControlManager::Inst()->CurrentSceneType != SceneType::Game) error = "the game scene did not load";
}

BootedRound::~BootedRound() {
  // The engine goes first, while its prefs and folder still exist.
  engine.reset();
  Prefs::Close();
  std::filesystem::remove_all(folder);
}
