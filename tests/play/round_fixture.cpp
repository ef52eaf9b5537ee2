/*
 * Brings a test from the lobby into a round and drives the board with fingers. The constructor
 * prepares clips, lobby and preferences; each EnterRound then hands a chart to the song parser and
 * lets EnterParsed finish the scene change and the round's set-up. The touch helpers look rows up
 * by number, so they need an entered round with that row on the board.
 */
#include "play/round_fixture.h"

#include "charts/song_parser.h"
#include "data/pref_keys.h"
#include "data/song_data.h"
#include "engine/base/resources.h"
#include "play/effect_clips.h"
#include "support/game/silent_notes.h"

RoundTest::RoundTest(testing_support::Screen screen) : SceneTest(screen) {
  // Effects as the game makes them; a short silent clip stands for every piano key.
  EffectClips::Register(h().engine().clips());
  testing_support::AddSilentNotes(h().engine().clips());
  EnterLobby();
  // The lobby's opening popups would cover the board.
  for (int guard = 0; popups().CurrentPopup && guard < 20; ++guard) {
    // Closing one popup can bring up the next, so a frame runs after each close; the guard ends
    // the loop after twenty.
    popups().Close();
    h().Step();
  }
  PrefKeys::IsTutorialShown.Set(true);
  // A fixed seed, so that random choices come out the same on each run.
  SongParser::Inst()->SetRandomSeed(7);
}

void RoundTest::EnterParsed() {
  FinishChange();
  ASSERT_TRUE(GameManager::Exists());
  h().Step();  // the round's set-up runs before its first update
}

void RoundTest::EnterRound(int song) {
  Music* music = SongData::Inst()->Find(song);
  ASSERT_NE(music, nullptr);
  const auto chart = engine::Resources::LoadText(music->musicFile);
  ASSERT_TRUE(chart);
  // Accepting the chart is what sets off the change to the game scene; a refused one stops here,
  // still in the lobby.
  ASSERT_TRUE(SongParser::Inst()->ParseTheSong(*chart, *music));
  EnterParsed();
}

void RoundTest::EnterRound(const nlohmann::json& chart) { EnterRound(chart, chartSong); }

void RoundTest::EnterRound(const nlohmann::json& chart, const Music& song) {
  ASSERT_TRUE(SongParser::Inst()->ParseTheSong(chart.dump(), song));
  EnterParsed();
}

void RoundTest::PressStart(GameMode mode) {
  // The start row has number -1, below the chart's first row 0, and must still be on the board.
  TileRow* start = Row(-1);
  ASSERT_NE(start, nullptr);
  engine::GameObject* button =
      mode == GameMode::Endless ? start->buttonStartEndless.Get() : start->buttonStartNormal.Get();
  ASSERT_TRUE(button && button->activeInHierarchy());
  h().Tap(button->transform().WorldPosition());
}

Tile& RoundTest::TileAt(int rowNumber, int lane) {
  TileRow* row = Row(rowNumber);
  // An expectation, since ASSERT macros need a function returning void; it puts the missing row's
  // number in the output.
  EXPECT_NE(row, nullptr) << "row " << rowNumber;
  return *row->tiles[static_cast<std::size_t>(lane)];
}

int RoundTest::TargetLane(int rowNumber) {
  for (int lane = 0; lane < 4; ++lane) {
    if (TileAt(rowNumber, lane).isTargetTile) return lane;
  }
  // No target in the row: -1 is not a lane and must not be passed on to the touch helpers.
  return -1;
}

engine::Vec2 RoundTest::PointOn(const Tile& tile) const {
  // Half the tile's own height above its position, so the point moves up with a longer tile.
  return tile.transform().WorldPosition() + engine::Vec2{0, tile.height / 2};
}

void RoundTest::TouchLane(int rowNumber, int lane) {
  const engine::Vec2 at = PointOn(TileAt(rowNumber, lane));
  // Each lane has its own pointer number, 1 to 4, so that several lanes can be held at once.
  h().Press(at, lane + 1);
  h().Release(at, lane + 1);
}

void RoundTest::HoldLane(int rowNumber, int lane) {
  // The point is kept because the rows move on while the finger is down; the release happens where
  // the press did.
  held_[lane] = PointOn(TileAt(rowNumber, lane));
  h().Press(held_[lane], lane + 1);
}

void RoundTest::ReleaseLane(int lane) { h().Release(held_[lane], lane + 1); }

bool RoundTest::StepUntil(const std::function<bool()>& condition, float seconds) {
  for (int frames = static_cast<int>(seconds / kFrame); frames > 0; --frames) {
    // Tested before each frame, so a condition that already holds costs no time; the check after
    // the loop covers the last frame.
    if (condition()) return true;
    h().Step();
  }
  return condition();
}

nlohmann::json MakeChart(const std::vector<std::tuple<std::string, double, double>>& notes, double duration,
                         const std::string& bpm, const std::string& ppq) {
  // Made an array explicitly, so that a chart without notes holds an empty list and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [name, time, length] : notes) list.push_back({{"name", name}, {"time", time}, {"duration", length}});
  // The extra pair of braces around the track makes "tracks" an array with one object in it.
  return {{"header", {{"bpm", bpm}, {"PPQ", ppq}}}, {"tracks", {{{"duration", duration}, {"notes", list}}}}};
}
