/*
 * Drives a started game frame by frame from the title to the end of one round, with no person at
 * the controls. One clock advances the engine throughout, and its frame count bounds both the wait
 * for the lobby and the round itself. The chart is parsed before the perfect player is added, and
 * the figures that player gathers become the summary, which can then be written as JSON.
 */
#include "app/autoplay_round.h"

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "charts/song_parser.h"
#include "data/player_data_manager.h"
#include "data/song_data.h"
#include "engine/base/resources.h"
#include "engine/runtime/engine.h"
#include "play/game_manager.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// 36,000 frames of 1/60 second make 600 seconds of game time, however fast the frames really run.
constexpr std::int64_t kEndlessFrames = 10 * 60 * 60;
// Far past the title, the lobby's entry and any shipped song with its bonus time.
constexpr std::int64_t kMaxFrames = 60 * 60 * 60;

class FrameClock {
 public:
  FrameClock(engine::Engine& engine, bool realTime) : engine_(engine), realTime_(realTime) {}
  void Step() {
    engine_.Frame(kStep);
    ++frames_;
    if (realTime_) {
      // The deadline moves one step on from the previous deadline, not from now, so a late frame
      // is made up by shorter waits and the pace does not drift.
      next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(kStep));
      std::this_thread::sleep_until(next_);
    }
  }
  std::int64_t frames() const { return frames_; }

 private:
  engine::Engine& engine_;
  bool realTime_;
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
  std::int64_t frames_ = 0;
};

bool InLobby() {
  const SceneControlManager* scenes = SceneControlManager::Inst();
  return scenes->CurrentSceneType == SceneType::Lobby && !scenes->IsLoadingScene;
}

}  // namespace

bool AutoplayRound(engine::Engine& engine, const CommandLine& options, RoundSummary& summary, std::string& error) {
  FrameClock clock(engine, !options.headless);
  while (!InLobby() && clock.frames() < kMaxFrames && !engine.QuitRequested()) clock.Step();
  if (!InLobby()) {
    error = "the lobby did not open";
    return false;
  }
  // The lobby's opening popups are closed, as a player would before choosing a song.
  for (int guard = 0; PopupManager::Inst()->CurrentPopup && guard < 20; ++guard) {
    // One close per frame and at most 20 in all, so popups that keep appearing cannot hold the run
    // here.
    PopupManager::Inst()->Close();
    clock.Step();
  }
  // Looked up here rather than through Find, which would log the miss before the message below.
  auto& songs = SongData::Inst()->dicMusic;
  const auto found = songs.find(options.song);
  Music* music = found == songs.end() ? nullptr : &found->second;
  // An unknown song and a chart that does not load both leave this empty and share the error
  // below.
  const auto chart = music ? engine::Resources::LoadText(music->musicFile) : std::nullopt;
  if (!chart) {
    error = "there is no song " + std::to_string(options.song) + " (songs 1 to " + std::to_string(songs.size()) + ")";
    return false;
  }
  // The very first round of a new player offers only the normal mode; an asked-for endless round is played as a second.
  if (options.endless) PlayerDataManager::Inst()->IsFirstPlayBySession = false;
  SongParser* parser = SongParser::Inst();
  if (options.seed) parser->SetRandomSeed(*options.seed);
  if (!parser->ParseTheSong(*chart, *music)) {
    error = "song " + std::to_string(options.song) + " cannot be played: " + parser->LastError();
    return false;
  }

  engine::GameObject* holder = engine.world().CreateScene("Autoplay").CreateObject("AutoPlayer");
  auto* player = holder->AddComponent<AutoPlayer>();
  player->mode = options.endless ? GameMode::Endless : GameMode::Normal;
  const std::int64_t roundFrames = options.frames.value_or(options.endless ? kEndlessFrames : kMaxFrames);
  // Frames spent reaching the lobby do not count: with a start of 900 and a limit of 600, the loop
  // ends by frame 1,500.
  const std::int64_t start = clock.frames();
  while (clock.frames() - start < roundFrames && !engine.QuitRequested()) {
    clock.Step();
    if (player->summary().resultOpened) break;
  }
  // Running out of frames or a quit request still returns true; resultOpened tells whether the
  // round reached its result.
  summary = player->summary();
  return true;
}

std::string SummaryJson(const RoundSummary& summary) {
  const GameRoundData& round = summary.round;
  nlohmann::json json = {
      {"score", round.curScore},        {"orgScore", round.orgScore}, {"tier", round.tier},
      {"jewels", round.savedJewel},     {"tempo", round.curBPM},      {"rows", summary.rows},
      {"continues", round.retryCount},  {"result", summary.resultOpened},
  };
  return json.dump();
}
