#pragma once
#include "data/tile_game_texture.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "play/game_mode.h"
#include "play/round_model.h"

// What the board's rows report; the round that placed them hears it. Rows and
// tiles only draw and report: the round decides what a report does.
class RowReceiver {
 public:
  virtual ~RowReceiver() = default;
  // A touch on a target of the row to clear: the targets left on the row, and the tile's size in rows.
  virtual void Touched(int row, int targetsLeft, int sizeOfTile) = 0;
  // A touch on a cell not to touch, standing at that world height.
  virtual void TouchedWrong(int row, float worldY) = 0;
  // The row left the board with `targetsLeft` targets untouched; it stood at that world height.
  virtual void Missed(int row, float worldY, int targetsLeft) = 0;
  // The row to clear holds nothing to touch: it passes the cursor by one row.
  virtual void Passed(int row) = 0;
  // Points shown (a short tile's one, a long tile's when let go), and chart points.
  virtual void Scored(int points) = 0;
  virtual void Counted(int points) = 0;
  virtual void TouchedBonus() = 0;
  // A start button of the start row, or the resume button.
  virtual void PressedStart(GameMode mode) = 0;
};

// What the round gives the rows it places and they pass on to their tiles.
// Everything is read through Round() and Receiver(), which are null once the
// round is gone (rows may outlive it in the pool).
struct BoardContext {
  engine::Ref<engine::Component> owner;  // the round's component
  const RoundModel* round = nullptr;
  RowReceiver* receiver = nullptr;
  const TileGameTexture* textures = nullptr;
  float rowHeight = 285;
  float laneWidth = 180;
  double songDuration = 0;  // chart seconds of one pass
  int skin = 1;             // the player's tile skin
  bool offerEndless = true;  // the start row shows the endless button

  const RoundModel* Round() const { return owner ? round : nullptr; }
  RowReceiver* Receiver() const { return owner ? receiver : nullptr; }
};
