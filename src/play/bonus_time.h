#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class TileRow;

// Bonus time after the first pass of the song: rows of bonus candidates scroll
// by until enough bonus tiles were placed, then the board runs empty for
// 2 × rows + 1 row intervals, and row making goes back to where it stood.
class BonusTime : public engine::Component {
 public:
  // Bonus tiles placed: more while the song still lacks its third star.
  static constexpr int kTilesBeforeThirdStar = 18;
  static constexpr int kTilesAfterThirdStar = 8;

  float prevCurrentTime = 0;
  float prevLastTileGeneratedPosition = 0;
  int prevCreatedNotedRows = 0;
  engine::Vec2 prevPosition;
  int bonusTileCount = 0;
  int settedBonusTileCount = 0;
  int createdBonusRowCount = 0;
  int WaitDestroying = 0;
  std::vector<engine::Ref<TileRow>> listBonusTiled;

  // The number of bonus tiles for a song whose best tier is bestTier.
  static int BonusTilesFor(int bestTier);

  // Run and awaited by the main loop; stands still while the round is not playing.
  engine::Routine ProcessBonusTime();

 private:
  void Begin();
  void MakeNextSlot();
  void End();
};
