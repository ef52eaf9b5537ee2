/*
 * Shows the picture and name of the tile skin stored in the player data, and opens the collection
 * popup on a touch. The popup calls Refresh here after a new choice, so the lobby follows while
 * the popup is still open.
 */
#include "lobby/ui_tile_selector.h"

#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "data/tile_data.h"
#include "lobby/ui_popup_tile_collection.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"

void UITileSelector::Start() {
  LocalizingStringManager::Inst()->SetFont(textSelectedTileName.Get());
  Refresh();
}

void UITileSelector::Refresh() {
  const int chosen = PlayerDataManager::Inst()->TileIndex.Get();
  const auto& images = TileData::Inst()->listLobbyTileSprite;
  if (engine::Image* image = imgSelectedTile.Get()) {
    const bool known = chosen >= 1 && chosen <= static_cast<int>(images.size());
    // Skins count from 1 and the pictures from 0, so skin 1 takes images[0]; a number out of range
    // is never used as an index.
    if (known) image->sprite = images[static_cast<std::size_t>(chosen - 1)];
    image->SetEnabled(known);  // no white box where a picture is missing
  }
  if (engine::Text* name = textSelectedTileName.Get()) name->text = TileData::SkinName(chosen);
}

void UITileSelector::OnPressTileSelect() {
  SoundSFX::Play(SFXIndex::Click);
  auto* collection = dynamic_cast<UIPopupTileCollection*>(PopupManager::Inst()->Open(PopupType::PopupTileCollection));
  if (!collection) return;
  engine::Ref<UITileSelector> self(this);
  collection->onEventTileSelectedCallBack = [self] {
    if (UITileSelector* selector = self.Get()) selector->Refresh();
  };
}
