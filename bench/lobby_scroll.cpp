// One lobby frame while a finger drags the song list of a long catalogue (the
// shipped charts repeated): the pointer move, the world's frame and the canvas
// draw. A 60 Hz frame has 16.7 ms.
//   BM_LobbyFrameWhileDragging/<songs>/<software>
//   songs: the catalogue's length. software 0: drawn into the null backend (the
//   walk over the tree only); 1: rasterized by the offscreen software renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_scenes.h"
#include "data/prefs.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/templates.h"
#include "engine/render/null_render_backend.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "lobby/ui_list_music.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

namespace {

namespace fs = std::filesystem;
// Each frame advances the game by this fixed step however long it took to compute, so every run
// drags through the same stretch of game time.
constexpr float kStep = 1.0f / 60.0f;

// The shipped data with `songs` charts, a song sheet and titles for all of them.
fs::path MakeCatalogue(const fs::path& folder, int songs) {
  const fs::path shipped = LUMO_SOURCE_DATA_DIR;
  fs::create_directories(folder / "charts");
  // Top-level files only: the charts folder is skipped here and filled below with renamed copies.
  // LangSheet.json has to be among the copied files, as it is read back from the new folder.
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  std::vector<fs::path> charts;
  for (const auto& entry : fs::directory_iterator(shipped / "charts")) charts.push_back(entry.path());
  // A directory is listed in no set order; sorting gives song i the same chart on every machine.
  std::sort(charts.begin(), charts.end());
  std::ofstream order(folder / "SongList.txt");
  nlohmann::json sheet = {{"SheetName", "SongSheet"}, {"dataArray", nlohmann::json::array()}};
  std::ifstream langIn(folder / "LangSheet.json");
  nlohmann::json lang = nlohmann::json::parse(langIn);
  for (int i = 1; i <= songs; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "song%04d.json", i);
    // The shipped charts repeat in turn: with 3 of them, songs 1, 4 and 7 all get charts[0]. At
    // least one must exist, since the modulo divides by their count.
    fs::copy_file(charts[static_cast<std::size_t>(i - 1) % charts.size()], folder / "charts" / name);
    order << name << "\n";
    // Every kind of row: open, advert, jewels, step-open, badges.
    sheet["dataArray"].push_back({{"index", i},
                                  {"price", i % 3 == 0 ? 10 * i : 0},
                                  {"locked", i % 4 == 0 ? 0 : 1},
                                  {"tag", i % 7 == 0 ? 1 : i % 11 == 0 ? 2 : 0},
                                  {"stepopen", i % 5 == 0 ? 1 + i % 6 : 0}});
    // Only the zhcn column has text, and it holds the song's number in digits, which the search
    // benchmark below looks for.
    for (const char* prefix : {"SONG_TITLE_", "SONG_COMPOSER_"}) {
      nlohmann::json row = {{"key", prefix + std::to_string(i)}, {"zhcn", "第" + std::to_string(i) + "首 钢琴曲"}};
      for (const char* column : {"en", "kr", "jp", "vn", "id", "pt", "es", "th", "tr", "zhtw", "ru"}) row[column] = "";
      lang["dataArray"].push_back(row);
    }
  }
  std::ofstream(folder / "SongSheet.json") << sheet.dump();
  std::ofstream(folder / "LangSheet.json") << lang.dump();
  return folder;
}

// A game booted into its lobby on a generated catalogue. The constructor returns early on failure,
// leaving `engine` or `list` null, so callers test both before use.
struct Lobby {
  fs::path folder = fs::temp_directory_path() / ("lumo-bench-lobby-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* list = nullptr;
  std::string error;

  Lobby(int songs, bool software) {
    // Each Lobby of this process uses the same path, and copy_file throws when its target exists,
    // so the folder has to start out gone.
    fs::remove_all(folder);
    engine::Debug::SetQuiet(true);
    engine::Resources::SetRoot(MakeCatalogue(folder / "data", songs));
    fs::create_directories(folder / "save");
    Prefs::Open(folder / "save");
    engine::EngineConfig config;
    config.display = software ? engine::EngineConfig::Display::Offscreen : engine::EngineConfig::Display::None;
    config.silent = true;
    engine = engine::Engine::Start(std::move(config), error);
    if (!engine) return;
    RegisterGameScenes(*engine);
    engine->world().LoadSceneAdditive(SceneNames::FirstLoad);
    // Waits at most 600 frames, 10 s of game time, so a lobby that does not come cannot hang the
    // run.
    for (int i = 0; i < 600 && SceneControlManager::Inst()->CurrentSceneType != SceneType::Lobby; ++i) Frame();
    // Another second of game time, so that popups opening during it are also closed by the loop
    // below.
    for (int i = 0; i < 60; ++i) Frame();
    while (PopupManager::Inst()->CurrentPopup) PopupManager::Inst()->Close();
    UIListMusic* songList = engine->world().FindObjectOfType<UIListMusic>();
    if (!songList) {
      error = "no song list in the lobby";
      return;
    }
    list = songList->gameObject();
    Frame();
  }
  ~Lobby() {
    // Takes things down in reverse: the engine goes while the prefs are still open, and the folder
    // last. This also runs after an early return, where resetting a null engine does nothing.
    engine.reset();
    Prefs::Close();
    fs::remove_all(folder);
  }
  void Frame() { engine->Frame(kStep); }
};

void DragTheList(benchmark::State& state, Lobby& lobby, bool software) {
  engine::EventSystem& events = lobby.engine->events();
  engine::NullRenderBackend backend;
  engine::CanvasRenderer renderer(backend);
  const engine::Vec2 grab{0, -100};
  // The press is not released inside the loop, so all the timed frames belong to one long drag.
  events.PointerDown(0, grab);
  float y = grab.y, step = 24;
  std::size_t rows = 0;
  for (auto _ : state) {
    y += step;
    // The finger swings between 260 and -460: from -100 it takes 15 steps of 24 to pass 250, then
    // 30 steps each way.
    if (y > 250 || y < -450) step = -step;
    events.PointerMove(0, {0, y});
    lobby.Frame();  // draws too when it renders in software
    if (software) continue;
    backend.BeginFrame(engine::Color::Black());
    renderer.Draw(lobby.engine->world());
    backend.EndFrame();
  }
  // Counted after the loop, so outside the timing. In software mode the local null backend gets no
  // frames, so the triangle and text counters do not describe that picture.
  for (const auto& child : lobby.list->Find("Content")->Children()) rows += child->activeSelf();
  state.counters["row_objects"] = static_cast<double>(rows);
  state.counters["triangles"] = backend.Counts().triangles;
  state.counters["texts"] = backend.Counts().texts;
  state.counters["budget_60Hz_ms"] = 16.7;
}

void BM_LobbyFrameWhileDragging(benchmark::State& state) {
  const bool software = state.range(1) == 1;
  // Booting happens before the timed loop, and again each time the library calls this function
  // with another iteration count.
  Lobby lobby(static_cast<int>(state.range(0)), software);
  if (!lobby.engine || !lobby.list) return state.SkipWithError(lobby.error.c_str());
  DragTheList(state, lobby, software);
}
BENCHMARK(BM_LobbyFrameWhileDragging)->ArgsProduct({{200, 2000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The same with a search on that the titles of 1,271 of the 2,000 songs hold (every number with a 1).
void BM_LobbyFrameWhileDraggingFound(benchmark::State& state) {
  const bool software = state.range(1) == 1;
  Lobby lobby(static_cast<int>(state.range(0)), software);
  if (!lobby.engine || !lobby.list) return state.SkipWithError(lobby.error.c_str());
  // Of 1 to 999, 271 numbers hold a 1; 1000 to 1999 all do and 2000 does not, which makes 1,271.
  UIListMusic::search = "1";
  UIListMusic::ShowFoundInAll();
  lobby.Frame();
  DragTheList(state, lobby, software);
  // The search text is static and outlives this Lobby; left set, it would carry over into whatever
  // runs next in the process.
  UIListMusic::search.clear();
}
BENCHMARK(BM_LobbyFrameWhileDraggingFound)->ArgsProduct({{2000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
