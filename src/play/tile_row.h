#pragma once
#include <vector>

#include "charts/chord.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "play/game_mode.h"

class Tile;

// One row of the board: four lanes filled from the chords that start on it.
// It watches its own height every frame: a miss when it leaves the board with
// targets left, back to the pool once wholly past, and the cursor passed on
// when it is the row to clear with nothing left to touch.
class TileRow : public engine::Component {
 public:
  std::vector<engine::Ref<Tile>> tiles;  // lanes 0 to 3
  const std::vector<Chord>* chords = nullptr;
  bool isBonusTile = false;
  int enabledTileCount = 0;
  int TileIndex = 1;
  engine::Ref<engine::GameObject> buttonStartNormal;
  engine::Ref<engine::GameObject> buttonStartEndless;
  int longestTileSize = 1;
  int currentRow = 0;

  // Fills the row and starts its watch; the number of bonus tiles placed.
  int SetData(const std::vector<Chord>* listChord, int row, bool bonusTile, int tileIndex);
  void CheckToIncreasRow(int sizeOfTile);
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

  engine::RoutineHandle watch_;
};
