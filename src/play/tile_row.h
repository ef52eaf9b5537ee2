#pragma once
#include <array>
#include <vector>

#include "charts/chord.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "play/game_mode.h"
#include "play/row_receiver.h"

class Tile;

// One row of the board: four lanes filled from the chords that start on it.
// It watches its own height every frame: a miss when it leaves the board with
// targets left, back to the pool once wholly past, and the cursor passed on
// when it is the row to clear with nothing left to touch. What its tiles'
// touches did it reports to the round that placed it, which decides the rest.
class TileRow : public engine::Component {
 public:
  BoardContext board;                    // given by the round as it places the row
  std::vector<engine::Ref<Tile>> tiles;  // lanes 0 to 3
  const std::vector<Chord>* chords = nullptr;
  bool isBonusTile = false;
  int enabledTileCount = 0;
  int TileIndex = 1;
  engine::Ref<engine::GameObject> buttonStartNormal;
  engine::Ref<engine::GameObject> buttonStartEndless;
  int longestTileSize = 1;
  int currentRow = 0;

  // The next lane's tile; the row hears its touches from now on.
  void AddTile(Tile& tile);
  // Places the row on the round's board, fills it and starts its watch; the number of bonus
  // tiles placed. loop: the song's pass the row belongs to; bonusLanes: the lanes of a bonus
  // row drawn as bonus tiles.
  int SetData(const BoardContext& context, const std::vector<Chord>* listChord, int row, bool bonusTile, int loop = 0,
              std::array<bool, 4> bonusLanes = {});
  void DecreaseEnabledTileCount() { --enabledTileCount; }
  void ResetEnabledTileCount() { enabledTileCount = 0; }
  void ResetBonusTile();
  void SetStartButton();
  void SetResumeButton();
  void GameStart(GameMode gameMode);
  void OnPressButtonGameStart();
  void OnPressButtonGameStartEndlessMode();
  // A start or resume button is showing.
  bool HasStartButton() const;

 protected:
  void OnDespawned() override;

 private:
  engine::Routine ProcessTile();
  void HideTiles();
  void OnTileCleared(int sizeOfTile);
  void OnWrongTouch(float worldY);
  void ReportMiss(float worldY);

  engine::RoutineHandle watch_;
};
