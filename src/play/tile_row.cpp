/*
 * Fills one row of the board, then follows it until it leaves. SetData resets the tiles, gives
 * each chord to its lane and starts ProcessTile, which compares the row with the reference line
 * once a frame. Tile events come in through the listeners added by AddTile and go on to the round
 * through the board's receiver, which is tested before each use. enabledTileCount links the two
 * sides: touches lower it, and the watch reads it to tell a miss, a removal or a pass.
 */
#include "play/tile_row.h"

#include "engine/core/object_pool.h"
#include "play/spawn_string.h"
#include "play/tile.h"
#include "play/tile_art.h"

void TileRow::AddTile(Tile& tile) {
  tiles.emplace_back(&tile);
  // The listeners test this reference before use, and look the receiver up when the event fires,
  // since SetData replaces the board each time the row is placed.
  const engine::Ref<TileRow> self(this);
  tile.onCleared.AddListener([self](int size) {
    if (self) self->OnTileCleared(size);
  });
  tile.onWrongTouch.AddListener([self](float worldY) {
    if (self) self->OnWrongTouch(worldY);
  });
  tile.onScored.AddListener([self](int points) {
    if (RowReceiver* round = self ? self->board.Receiver() : nullptr) round->Scored(points);
  });
  tile.onCounted.AddListener([self](int points) {
    if (RowReceiver* round = self ? self->board.Receiver() : nullptr) round->Counted(points);
  });
  tile.onBonusTouched.AddListener([self] {
    if (RowReceiver* round = self ? self->board.Receiver() : nullptr) round->TouchedBonus();
  });
}

int TileRow::SetData(const BoardContext& context, const std::vector<Chord>* listChord, int row, bool bonusTile,
                     int loop, std::array<bool, 4> bonusLanes) {
  board = context;
  chords = listChord;
  longestTileSize = 1;
  currentRow = row;
  isBonusTile = bonusTile;
  TileIndex = context.skin;
  // Each lane is reset before the chords are laid, so a lane without a chord keeps nothing of the
  // row's last use.
  for (const auto& tile : tiles) tile->ResetTile(&board, currentRow);

  enabledTileCount = chords ? static_cast<int>(chords->size()) : 0;
  if (chords) {
    for (const Chord& chord : *chords) {
      // chord.Row is the lane here, not the board row, and must be a valid index into tiles.
      tiles[static_cast<std::size_t>(chord.Row)]->SetNoteData(chord.Notes, true, chord.SizeOfTile, TileIndex, loop);
      longestTileSize = std::max(longestTileSize, chord.SizeOfTile);
    }
  }
  int bonusTiles = 0;
  for (std::size_t b = 0; b < tiles.size(); ++b) {
    // Centres the lanes on the row: lane 0 lies at -1.5 lane widths, lane 3 at +1.5.
    tiles[b]->transform().localPosition = {(static_cast<float>(b) - 1.5f) * board.laneWidth, 0};
    bonusTiles += tiles[b]->SetBaseData(isBonusTile, loop, b < bonusLanes.size() && bonusLanes[b]);
  }
  // Comes after the chords are read, because SetStartButton depends on longestTileSize.
  if (currentRow == -1) SetStartButton();
  // A reused row may still have its old watch; two would report everything twice.
  watch_.Stop();
  watch_ = StartRoutine(ProcessTile());
  return bonusTiles;
}

void TileRow::OnTileCleared(int sizeOfTile) {
  // Lowered first, so the round hears how many targets are left after this touch.
  DecreaseEnabledTileCount();
  if (RowReceiver* round = board.Receiver()) round->Touched(currentRow, enabledTileCount, sizeOfTile);
}

void TileRow::OnWrongTouch(float worldY) {
  if (RowReceiver* round = board.Receiver()) round->TouchedWrong(currentRow, worldY);
}

// The tiles left blink and end shown; the round hears the miss.
void TileRow::ReportMiss(float worldY) {
  for (const auto& tile : tiles) StartRoutine(tile->ProcessTileFail(true));
  if (RowReceiver* round = board.Receiver()) round->Missed(currentRow, worldY, enabledTileCount);
}

void TileRow::ResetBonusTile() {
  for (const auto& tile : tiles) {
    if (tile->tileImage) tile->tileImage->sprite = TileArt::Inst()->Get(TileArt::Kind::Single, TileIndex);
    tile->ResetTile(nullptr, 0);
  }
}

void TileRow::OnDespawned() {
  for (const auto& tile : tiles) {
    if (tile) tile->ResetTile(nullptr, 0);
  }
}

engine::Routine TileRow::ProcessTile() {
  if (!board.Round()) co_return;
  const float rowHeight = transform().size.y;
  while (const RoundModel* game = board.Round()) {
    // The board is the row's parent; the reference line is the board's.
    const engine::GameObject* line = gameObject()->Parent() ? gameObject()->Parent()->Parent() : nullptr;
    if (line) {
      const float yRef = line->transform().WorldPosition().y;
      const engine::Vec2 position = transform().WorldPosition();
      // The row's top edge for the miss; the top of its longest tile for the removal.
      const float missLine = position.y + rowHeight;
      // With a row height of 285 and a longest tile of 3, the miss line is 285 above the row's
      // position and this one 855.
      const float goneLine = position.y + rowHeight * static_cast<float>(longestTileSize);
      // Once a failure is pending no further miss is reported, though the loop runs on.
      if (yRef > missLine && enabledTileCount > 0 && !game->state().failurePending) ReportMiss(position.y);
      if (yRef > goneLine && enabledTileCount <= 0) {
        if (engine::ObjectPool* pool = engine::ObjectPool::Find(SpawnString::kTilePool)) {
          pool->Despawn(gameObject());
          // The row now belongs to the pool, so its watch must end here.
          co_return;
        }
      }
    }
    // A row with no chords starts at a count of 0 and so passes as soon as it is the row to clear.
    if (game->IsClearRow(currentRow) && enabledTileCount == 0) {
      if (RowReceiver* round = board.Receiver()) round->Passed(currentRow);
    }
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
  if (buttonStartNormal) buttonStartNormal->SetActive(true);
  if (buttonStartEndless) buttonStartEndless->SetActive(board.offerEndless);
  if (buttonStartNormal) {
    std::vector<engine::Text*> texts;
    buttonStartNormal->GetComponentsInChildren(texts, true);
    // Brings back the mode text that SetResumeButton hides on the same button.
    for (engine::Text* text : texts) text->gameObject()->SetActive(true);
  }
  // A start row with a long tile keeps its tiles visible.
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
  // The round hears of the start before the touches that the loop below makes on the row's
  // targets.
  if (RowReceiver* round = board.Receiver()) round->PressedStart(gameMode);
  if (chords) {
    for (const Chord& chord : *chords) {
      Tile* tile = tiles[static_cast<std::size_t>(chord.Row)].Get();
      if (tile && tile->isTargetTile) tile->OnPointerDown();
    }
  }
  if (buttonStartNormal) buttonStartNormal->SetActive(false);
  if (buttonStartEndless) buttonStartEndless->SetActive(false);
}

void TileRow::OnPressButtonGameStart() { GameStart(GameMode::Normal); }

void TileRow::OnPressButtonGameStartEndlessMode() { GameStart(GameMode::Endless); }
