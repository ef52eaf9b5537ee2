#include "play/bonus_time.h"

#include <string>

#include "charts/song_parser.h"
#include "data/localizing_string_manager.h"
#include "engine/base/log.h"
#include "engine/core/object_pool.h"
#include "engine/core/world.h"
#include "play/description_text.h"
#include "play/game_manager.h"
#include "play/shown.h"
#include "play/spawn_string.h"
#include "play/tile_row.h"
#include "ui/sound_sfx.h"

namespace {

void ShowDescription(engine::GameObject& owner, const std::string& key) {
  if (auto* description = owner.GetComponent<DescriptionText>()) {
    description->Show(LocalizingStringManager::Inst()->GetLangValue(key));
  }
}

}  // namespace

int BonusTime::BonusTilesFor(int bestTier) { return bestTier < 2 ? kTilesBeforeThirdStar : kTilesAfterThirdStar; }

engine::Routine BonusTime::ProcessBonusTime() {
  Begin();
  GameManager* game = GameManager::Inst();
  while (WaitDestroying < 2 * createdBonusRowCount + 1) {
    if (game->isPlaying) {
      const float dt = engine::World::Current().time().deltaTime;
      if (game->model().RunClock(dt)) MakeNextSlot();
      game->ScrollBoard(dt);
    }
    co_await engine::NextFrame{};
  }
  End();
}

void BonusTime::Begin() {
  GameManager* game = GameManager::Inst();
  SoundSFX::Play(SFXIndex::BonusTimeStart);
  // Its closing step does not run; the tier display is hidden below instead.
  game->upgradeTier.Stop();
  ShowDescription(*gameObject(), "GAME_TEXT_BONUS_TIME");
  SetShown(game->UIJewel, true);
  SetShown(game->UITier, false);

  prevCurrentTime = game->currentTime;
  prevLastTileGeneratedPosition = game->lastTileGeneratedPosition;
  prevCreatedNotedRows = game->createdNoteRow;
  prevPosition = game->tileRowContainer ? game->tileRowContainer->transform().localPosition : engine::Vec2{};
  bonusTileCount = 0;
  createdBonusRowCount = 0;
  WaitDestroying = 0;
  settedBonusTileCount = BonusTilesFor(SongParser::Inst()->ChosenSong().tier);
  listBonusTiled.clear();
}

// One row interval of bonus time: a row of bonus candidates while tiles are
// still to be placed, else an empty slot.
void BonusTime::MakeNextSlot() {
  GameManager* game = GameManager::Inst();
  if (bonusTileCount < settedBonusTileCount) {
    game->model().RowMade();
    int placed = 0;
    if (TileRow* row = game->CreateRow(nullptr, game->createdNoteRow, true, &placed)) listBonusTiled.emplace_back(row);
    bonusTileCount += placed;
    engine::Debug::Log("bonusTileCOunt = " + std::to_string(bonusTileCount));
    ++createdBonusRowCount;
  } else {
    ++WaitDestroying;
    game->model().SkipSlot(game->ShowingTimePerTile);
  }
}

void BonusTime::End() {
  GameManager* game = GameManager::Inst();
  engine::ObjectPool* pool = engine::ObjectPool::Find(SpawnString::kTilePool);
  for (const auto& bonusRow : listBonusTiled) {
    TileRow* row = bonusRow.Get();
    // A row given back during bonus time may since serve as another row.
    if (!row || !row->gameObject()->activeSelf() || !row->isBonusTile) continue;
    row->ResetBonusTile();
    // Bonus rows carry the numbers of the rows made next; one left on the board
    // would pass the cursor over the real row of its number.
    if (pool && pool->IsSpawned(row->gameObject())) pool->Despawn(row->gameObject());
  }
  listBonusTiled.clear();

  game->model().EndBonus({prevCurrentTime, prevLastTileGeneratedPosition, prevCreatedNotedRows});
  if (game->tileRowContainer) game->tileRowContainer->transform().localPosition = prevPosition;
  ShowDescription(*gameObject(), "GAME_TEXT_ENDLESS_TIME");
  SetShown(game->UIJewel, false);
}
