/*
 * Each frame Update records the round's figures, releases finished holds, and then either presses
 * the start button or touches the rows that have come down to the hit line. Touches leave through
 * Send, either to the deliver hook or straight to the event system. Each lane has its own pointer,
 * and holds_ remembers the long tile that pointer is resting on.
 */
#include "play/auto_player.h"

#include "engine/ui/canvas_space.h"
#include "engine/ui/event_system.h"
#include "play/game_manager.h"
#include "play/tile.h"
#include "play/tile_row.h"
#include "ui/popup_manager.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Measured at the board's parent rather than at the board itself; 0 when either is absent.
float FootOfBoard(const GameManager& game) {
  const GameObject* board = game.tileRowContainer.Get();
  const GameObject* line = board ? board->Parent() : nullptr;
  return line ? line->transform().WorldPosition().y : 0;
}

// Inside the tile's first row, where a finger lands on it.
Vec2 PointOn(const Tile& tile) { return tile.transform().WorldPosition() + Vec2{0, tile.height / 2}; }

}  // namespace

void AutoPlayer::Update() {
  if (!GameManager::Exists()) return;
  GameManager& game = *GameManager::Inst();
  // Holds of the earlier round are dropped without a release, as their tiles belonged to the old
  // board.
  if (round_.Get() != &game) {  // a new round: a fresh board and a fresh summary
    round_ = &game;
    holds_ = {};
    summary_ = {};
  }
  // Taken before the check for the round's end, so the final figures and resultOpened are recorded
  // too.
  Snapshot(game);
  if (game.isRoundOver) return;
  if (PopupManager::Inst()->CurrentPopupType == PopupType::PopupTutorial) PopupManager::Inst()->Close();
  // Releases come before new touches, so a lane whose hold is complete is free again in the same
  // frame.
  ReleaseCompletedHolds();
  if (!game.isPlaying) {
    PressStart(game);
    return;
  }
  // The last rows of the first pass are still to be played when bonus time begins.
  TouchDueRows(game);
  if (game.isBonusPlaying) TouchBonusRows(game);
}

void AutoPlayer::Snapshot(const GameManager& game) {
  summary_.round = game.RoundData();
  summary_.rows = game.clearRow;
  summary_.resultOpened = game.isRoundOver;
}

// The hook gets canvas coordinates, while the event system is given the world point as it is. Only
// presses and releases are sent from here, so whatever is not a press counts as a release.
void AutoPlayer::Send(engine::InputEvent::Type type, std::int64_t pointer, Vec2 world) {
  if (deliver) {
    engine::InputEvent event;
    event.type = type;
    event.pointerId = pointer;
    event.position = engine::WorldToCanvas(world);
    deliver(event);
    return;
  }
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return;
  if (type == engine::InputEvent::Type::PointerDown) {
    events->PointerDown(pointer, world);
  } else {
    events->PointerUp(pointer, world);
  }
}

// Tried again every frame until the game reports that it is playing; an open popup holds it back.
// Pointer 0 is used here, apart from the lane pointers, which start at 100.
void AutoPlayer::PressStart(GameManager& game) {
  const GameObject* board = game.tileRowContainer.Get();
  if (!board || PopupManager::Inst()->CurrentPopupType != PopupType::None) return;
  for (const auto& child : board->Children()) {
    TileRow* row = child->activeSelf() ? child->GetComponent<TileRow>() : nullptr;
    if (!row || !row->HasStartButton()) continue;
    // Endless mode falls back to the normal button when the row has no active endless one.
    const bool endless = mode == GameMode::Endless && row->buttonStartEndless && row->buttonStartEndless->activeSelf();
    const Vec2 at = (endless ? *row->buttonStartEndless : *row->buttonStartNormal).transform().WorldPosition();
    Send(engine::InputEvent::Type::PointerDown, 0, at);
    Send(engine::InputEvent::Type::PointerUp, 0, at);
    return;
  }
}

void AutoPlayer::TouchDueRows(GameManager& game) {
  // With the foot at 100 and hitLine at 285 the line is at 385: a row at 380 is due, one at 390
  // waits.
  const float due = FootOfBoard(game) + hitLine;
  // A late frame may bring several rows past the line; each is touched in turn.
  for (TileRow* row = game.FindRow(game.clearRow); row && row->transform().WorldPosition().y <= due;
       row = game.FindRow(game.clearRow)) {
    const int before = game.clearRow;
    for (std::size_t lane = 0; lane < row->tiles.size(); ++lane) {
      Tile* tile = row->tiles[lane].Get();
      if (tile && tile->isTargetTile) Touch(*tile, static_cast<int>(lane));
    }
    // Without this the loop would find the same row for ever, for example when deliver queues the
    // touches and the cursor cannot move within this frame.
    if (game.clearRow == before) break;  // an empty row passes the cursor itself
  }
}

// Bonus rows are found by walking the board, not by the clearRow cursor, so each active one at or
// below the line is visited every frame.
void AutoPlayer::TouchBonusRows(GameManager& game) {
  const float due = FootOfBoard(game) + hitLine;
  for (const auto& child : game.tileRowContainer->Children()) {
    TileRow* row = child->activeSelf() ? child->GetComponent<TileRow>() : nullptr;
    if (!row || !row->isBonusTile || child->transform().WorldPosition().y > due) continue;
    for (std::size_t lane = 0; lane < row->tiles.size(); ++lane) {
      Tile* tile = row->tiles[lane].Get();
      if (tile && tile->isTargetTile) Touch(*tile, static_cast<int>(lane));
    }
  }
}

void AutoPlayer::Touch(Tile& tile, int lane) {
  using Type = engine::InputEvent::Type;
  // Lane 2 uses pointer 102, so holds in different lanes do not disturb each other.
  const std::int64_t pointer = kFirstPointer + lane;
  auto& held = holds_[static_cast<std::size_t>(lane)];
  // A lane has one pointer, so a tile still held there is let go before the pointer goes down
  // again.
  if (Tile* previous = held.Get()) Send(Type::PointerUp, pointer, PointOn(*previous));
  held.Reset();
  const Vec2 at = PointOn(tile);
  Send(Type::PointerDown, pointer, at);
  // A tile of size 1 is tapped at one point; a longer one stays pressed until
  // ReleaseCompletedHolds lifts it.
  if (tile.sizeOfTile > 1) {
    held = &tile;
  } else {
    Send(Type::PointerUp, pointer, at);
  }
}

// A long tile is let go once its bar has reached the top and its notes have sounded.
void AutoPlayer::ReleaseCompletedHolds() {
  for (std::size_t lane = 0; lane < holds_.size(); ++lane) {
    Tile* tile = holds_[lane].Get();
    if (!tile) continue;
    const bool completed = tile->objTextEffect && tile->objTextEffect->activeSelf();
    // A tile without notes counts as sounded at once, since 0 >= 0.
    const bool sounded = tile->playedNoteIndex.size() >= tile->notes.size();
    // A tile that is no longer pressed is let go as well, whether or not it was completed.
    if (!tile->PressingTile || (completed && sounded)) {
      Send(engine::InputEvent::Type::PointerUp, kFirstPointer + static_cast<std::int64_t>(lane), PointOn(*tile));
      holds_[lane].Reset();
    }
  }
}
