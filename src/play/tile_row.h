#pragma once
#include <vector>

#include "charts/chord.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "play/game_mode.h"

class GameManager;
class Tile;

// One row of the board: four lanes filled from the chords that start on it.
// It watches its own height every frame: a miss when it leaves the board with
// targets left, back to the pool once wholly past, and the cursor passed on
// when it is the row to clear with nothing left to touch. What its tiles'
// touches did it tells the round that placed it.
class TileRow : public engine::Component {
 public:
  engine::Ref<GameManager> round;        // set by the round as it places the row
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
  // Places the row in the round, fills it and starts its watch; the number of bonus tiles placed.
  int SetData(GameManager& game, const std::vector<Chord>* listChord, int row, bool bonusTile, int tileIndex);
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
  void OnTileCleared(int sizeOfTile);
  void OnWrongTouch(float worldY);

  engine::RoutineHandle watch_;
};
