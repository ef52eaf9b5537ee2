/*
 * Runs one pooled row of the board from its placing to its removal. SetData fills the lane tiles
 * from the chords, counts the targets in enabledTileCount and starts the ProcessTile watch;
 * cleared tiles then lower that count. At zero the cursor moves on, either straight from the last
 * cleared tile or from the watch when the row had nothing to touch. Misses and wrong touches end
 * in FailGame on the round. AddTile has to run for the lanes before SetData, because chords index
 * into tiles.
 */
#include "play/tile_row.h"

#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "engine/core/object_pool.h"
#include "play/game_manager.h"
#include "play/spawn_string.h"
#include "play/tile.h"
#include "play/tile_art.h"

namespace {

constexpr int kFunnelTouchedStartTile = 4;

}  // namespace

// The order of calls sets the lanes, since chord.Row indexes tiles. No listener is removed here,
// so a tile is added once: twice would take two off the count for one clear. The listeners test
// their Ref first, so an event after the row is gone does nothing.
void TileRow::AddTile(Tile& tile) {
  tiles.emplace_back(&tile);
  const engine::Ref<TileRow> self(this);
  tile.onCleared.AddListener([self](int size) {
    if (self) self->OnTileCleared(size);
  });
  tile.onWrongTouch.AddListener([self](float worldY) {
    if (self) self->OnWrongTouch(worldY);
  });
  tile.onScored.AddListener([self](int points) {
    if (GameManager* game = self ? self->round.Get() : nullptr) game->SetCurScore(points);
  });
  tile.onCounted.AddListener([self](int points) {
    if (GameManager* game = self ? self->round.Get() : nullptr) game->SetOrgScore(points);
  });
  // Run by the round, so that the reward completes even if the row goes.
  tile.onBonusTouched.AddListener([self] {
    if (GameManager* game = self ? self->round.Get() : nullptr) game->RunBonusTileReward();
  });
}

int TileRow::SetData(GameManager& game, const std::vector<Chord>* listChord, int row, bool bonusTile, int tileIndex) {
  round = &game;
  chords = listChord;
  longestTileSize = 1;
  currentRow = row;
  isBonusTile = bonusTile;
  TileIndex = tileIndex;
  for (const auto& tile : tiles) tile->ResetTile(this, currentRow);

  // One target per chord: two chords of sizes 1 and 3 give a count of 2 and a longestTileSize of
  // 3. The reset above comes first so that lanes without a chord do not keep the row's last use.
  enabledTileCount = chords ? static_cast<int>(chords->size()) : 0;
  if (chords) {
    for (const Chord& chord : *chords) {
      tiles[static_cast<std::size_t>(chord.Row)]->SetNoteData(chord.Notes, true, chord.SizeOfTile, TileIndex);
      longestTileSize = std::max(longestTileSize, chord.SizeOfTile);
    }
  }
  const float laneWidth = game.GetCanvasScaleWidth() / 4;
  int bonusTiles = 0;
  for (std::size_t b = 0; b < tiles.size(); ++b) {
    // Lanes lie evenly about the row's centre: a canvas 720 wide gives lanes of 180 at -270, -90,
    // 90 and 270.
    tiles[b]->transform().localPosition = {(static_cast<float>(b) - 1.5f) * laneWidth, 0};
    bonusTiles += tiles[b]->SetBaseData(isBonusTile);
  }
  // Row -1 carries the start button. This waits until the chords are read, because SetStartButton
  // looks at longestTileSize.
  if (currentRow == -1) SetStartButton();
  // A reused row may still have its last watch, and two watches would both try to despawn it and
  // pass the cursor on.
  watch_.Stop();
  watch_ = StartRoutine(ProcessTile());
  return bonusTiles;
}

void TileRow::CheckToIncreasRow(int sizeOfTile) {
  if (enabledTileCount != 0) return;
  if (GameManager* game = round.Get()) game->IncreaseClearRow(sizeOfTile);
}

void TileRow::OnTileCleared(int sizeOfTile) {
  // The count drops before the check; the other way round the last tile would still see 1, and the
  // cursor would wait for the watch, which passes 1 instead of this tile's size.
  DecreaseEnabledTileCount();
  CheckToIncreasRow(sizeOfTile);
}

// The round fails from this row: the rows between the cursor and it are given up.
void TileRow::OnWrongTouch(float worldY) {
  GameManager* game = round.Get();
  if (!game) return;
  game->SlideBoardBack(worldY);
  // Set before FailGame, so that the failure finds the cursor on this row.
  game->clearRow = currentRow;
  game->FailGame();
}

void TileRow::ResetBonusTile() {
  for (const auto& tile : tiles) {
    if (tile->tileImage) tile->tileImage->sprite = TileArt::Inst()->Get(TileArt::Kind::Single, PlayerDataManager::Inst()->TileIndex);
    tile->ResetTile(nullptr, 0);
  }
}

void TileRow::OnDespawned() {
  for (const auto& tile : tiles) {
    if (tile) tile->ResetTile(nullptr, 0);
  }
}

// Compares the height of the container's parent with the row. With a row 285 high at y -300 and a
// longest tile of 3, missLine is -15 and goneLine 555: a line at 0 is already a miss, yet the row
// may not go until the line is above 555.
engine::Routine TileRow::ProcessTile() {
  GameManager* game = round.Get();
  if (!game) co_return;
  const float rowHeight = transform().size.y;
  while (true) {
    const engine::GameObject* board = game->tileRowContainer.Get();
    const engine::GameObject* line = board ? board->Parent() : nullptr;
    if (line) {
      const float yRef = line->transform().WorldPosition().y;
      const engine::Vec2 position = transform().WorldPosition();
      // The row's top edge for the miss; the top of its longest tile for the removal.
      const float missLine = position.y + rowHeight;
      const float goneLine = position.y + rowHeight * static_cast<float>(longestTileSize);
      // The condition can hold for many frames, so a pending failure must keep it from failing the
      // round again.
      if (yRef > missLine && enabledTileCount > 0 && !game->IsFailurePending()) {
        game->SlideBoardBack(position.y);
        for (const auto& tile : tiles) StartRoutine(tile->ProcessTileFail(true));
        game->FailGame();
      }
      if (yRef > goneLine && enabledTileCount <= 0) {
        // The routine ends with the despawn, as the row may be reused at once. Without a pool the
        // row stays and tries again next frame.
        if (engine::ObjectPool* pool = engine::ObjectPool::Find(SpawnString::kTilePool)) {
          pool->Despawn(gameObject());
          co_return;
        }
      }
    }
    // No tile will report a clear in a row without targets, so the watch passes the cursor on,
    // counting one row.
    if (game->IsClearRow(currentRow)) CheckToIncreasRow(1);
    co_await engine::NextFrame{};
  }
}

void TileRow::HideTiles() {
  for (const auto& tile : tiles) tile->HideTIle();
}

bool TileRow::HasStartButton() const {
  return (buttonStartNormal && buttonStartNormal->activeSelf()) ||
         (buttonStartEndless && buttonStartEndless->activeSelf());
}

void TileRow::SetStartButton() {
  const PlayerDataManager* player = PlayerDataManager::Inst();
  if (buttonStartNormal) buttonStartNormal->SetActive(true);
  if (buttonStartEndless) buttonStartEndless->SetActive(!(player->IsFirstPlayer && player->IsFirstPlayBySession));
  if (buttonStartNormal) {
    // SetResumeButton hides one of these texts, and a pooled row may come back with it still
    // hidden.
    std::vector<engine::Text*> texts;
    buttonStartNormal->GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) text->gameObject()->SetActive(true);
  }
  if (longestTileSize == 1) HideTiles();
}

void TileRow::SetResumeButton() {
  if (buttonStartNormal) {
    buttonStartNormal->SetActive(true);
    std::vector<engine::Text*> texts;
    buttonStartNormal->GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) {
      if (text->gameObject()->name() == "TextMode") text->gameObject()->SetActive(false);
    }
  }
  if (buttonStartEndless) buttonStartEndless->SetActive(false);
  HideTiles();
}

void TileRow::GameStart(GameMode gameMode) {
  AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(kFunnelTouchedStartTile, -1, "N/A", -1);
  // The round starts before the tiles are pressed, so that the presses below reach a running
  // round. The start press thus counts as the touch on the row's targets.
  if (GameManager* game = round.Get()) game->OnPressButtonStart(gameMode);
  if (chords) {
    for (const Chord& chord : *chords) {
      Tile* tile = tiles[static_cast<std::size_t>(chord.Row)].Get();
      if (tile && tile->isTargetTile) tile->OnPointerDown();
    }
  }
  if (buttonStartNormal) buttonStartNormal->SetActive(false);
  if (buttonStartEndless) buttonStartEndless->SetActive(false);
}

void TileRow::OnPressButtonGameStart() {
  PlayerDataManager::Inst()->IsFirstPlayBySession = false;
  GameStart(GameMode::Normal);
}

void TileRow::OnPressButtonGameStartEndlessMode() { GameStart(GameMode::Endless); }
