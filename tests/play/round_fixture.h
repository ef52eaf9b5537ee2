#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/music.h"
#include "play/game_manager.h"
#include "play/tile.h"
#include "play/tile_row.h"
#include "ui/scene_harness.h"

// A round on the real game scene, entered from the lobby, with drivers that
// play it the way a finger does: touch a lane of the row to clear, hold and
// release it, or let rows pass.
class RoundTest : public SceneTest {
 protected:
  explicit RoundTest(testing_support::Screen screen = testing_support::Screen::None);

  // Parses the chart (shipped song number, or a chart's JSON) and runs frames until the round is set up.
  void EnterRound(int song);
  void EnterRound(const nlohmann::json& chart);
  // A chart played as that song of the catalogue, whose record the round then reads and the result writes.
  void EnterRound(const nlohmann::json& chart, const Music& song);
  // Presses the normal or the endless start button of the start row.
  void PressStart(GameMode mode = GameMode::Normal);

  // The song of a round entered from a chart: not one of the catalogue.
  Music chartSong;

  GameManager& game() { return *GameManager::Inst(); }
  TileRow* Row(int rowNumber) { return game().FindRow(rowNumber); }
  Tile& TileAt(int rowNumber, int lane);
  // The lane of the first target of the row.
  int TargetLane(int rowNumber);
  engine::Vec2 PointOn(const Tile& tile) const;

  // Each runs one frame: a finger pressed (and lifted) on that lane of the row.
  void TouchLane(int rowNumber, int lane);
  void HoldLane(int rowNumber, int lane);
  void ReleaseLane(int lane);
  // Runs frames until the condition holds; false when it did not within the time.
  bool StepUntil(const std::function<bool()>& condition, float seconds = 10);

 private:
  void EnterParsed();
  engine::Vec2 held_[4];
};

// A chart of one track from (name, time, duration) notes, tempo "bpm,rush" and increments "inc,rushInc".
nlohmann::json MakeChart(const std::vector<std::tuple<std::string, double, double>>& notes, double duration,
                         const std::string& bpm = "120,150", const std::string& ppq = "10,5");
