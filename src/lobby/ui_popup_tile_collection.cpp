/*
 * Fills the tile popup's grid with one item per skin and keeps the name label in step with what
 * the player touches. Start sets up the item already in the popup for the lowest skin number and
 * instantiates the others from a template. Items report back through the callbacks of ItemEvents:
 * a choice moves the selection and is passed on to the popup's opener, and a touch on a locked
 * tile shows that tile's name for a moment before the chosen name returns.
 */
#include "lobby/ui_popup_tile_collection.h"

#include <algorithm>
#include <vector>

#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "data/tile_data.h"
#include "engine/core/templates.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui/sound_sfx.h"

ItemListTile::CollectionEvents UIPopupTileCollection::ItemEvents() {
  // Items keep these callbacks, so they hold a Ref and do nothing once the popup is gone.
  engine::Ref<UIPopupTileCollection> self(this);
  return {[self] {
            if (UIPopupTileCollection* popup = self.Get()) popup->OnEventTileSelectedCallBack();
          },
          [self](int index) {
            if (UIPopupTileCollection* popup = self.Get()) popup->OnPressSelectLockedTile(index);
          }};
}

void UIPopupTileCollection::Start() {
  std::vector<int> numbers;
  for (const auto& [number, skin] : TileData::Inst()->dicTileSheetData) numbers.push_back(number);
  // Grid order follows the order of creation, so the numbers are sorted first.
  std::sort(numbers.begin(), numbers.end());
  currentSelectedTileIndex = PlayerDataManager::Inst()->TileIndex.Get();
  LocalizingStringManager::Inst()->SetFont(TextCurrentTileName.Get());
  ShowName(currentSelectedTileIndex);

  ItemListTile* base = BaseItemListTile.Get();
  if (!base || numbers.empty()) return;
  base->SetData(numbers.front(), ItemEvents());
  dicItemListTiles[numbers.front()] = base;
  const auto images = static_cast<int>(TileData::Inst()->listLobbyTileSprite.size());
  engine::GameObject* grid = base->gameObject()->Parent();
  for (std::size_t k = 1; k < numbers.size(); ++k) {
    // Skin numbers start at 1 and picture n belongs to skin n: with 30 pictures, skin 31 gets no
    // item.
    if (numbers[k] > images) continue;
    engine::GameObject* copy = engine::Templates::Instantiate(prefabItemListTile, grid);
    ItemListTile* item = copy ? copy->GetComponent<ItemListTile>() : nullptr;
    if (!item) continue;
    item->SetData(numbers[k], ItemEvents());
    dicItemListTiles[numbers[k]] = item;
  }
  // The copies were added after it, so it has to be moved behind them to close the grid.
  if (engine::GameObject* soon = ObjComingSoon.Get()) soon->SetAsLastSibling();
  // The grid scrolls over everything it holds.
  if (auto* layout = grid->GetComponent<engine::GridLayoutGroup>()) grid->transform().size.y = layout->PreferredSize().y;
}

void UIPopupTileCollection::Refresh() {
  for (const auto& [number, item] : dicItemListTiles) {
    if (ItemListTile* tile = item.Get()) tile->SetData(tile->Index(), ItemEvents());
  }
}

void UIPopupTileCollection::ShowName(int index) {
  if (engine::Text* label = TextCurrentTileName.Get()) label->text = TileData::SkinName(index);
}

void UIPopupTileCollection::StopNameFade() {
  TweenerTileNameFade.Kill();
  // A fade stopped halfway leaves the label partly transparent, so the full colour is put back.
  if (engine::Text* label = TextCurrentTileName.Get()) label->color = engine::Color::White();
}

void UIPopupTileCollection::OnEventTileSelectedCallBack() {
  StopNameFade();
  // The old index is needed to unmark the old item, so it is used before being overwritten. The
  // player data must already hold the new tile when this is called.
  auto it = dicItemListTiles.find(currentSelectedTileIndex);
  if (it != dicItemListTiles.end() && it->second) it->second->SelectedTile(false);
  currentSelectedTileIndex = PlayerDataManager::Inst()->TileIndex.Get();
  ShowName(currentSelectedTileIndex);
  if (onEventTileSelectedCallBack) onEventTileSelectedCallBack();
}

void UIPopupTileCollection::OnPressSelectLockedTile(int selectedTileIndex) {
  // A fade still running from an earlier touch would otherwise also fade this name, and bring back
  // the chosen one too soon.
  StopNameFade();
  engine::Text* label = TextCurrentTileName.Get();
  if (!label) return;
  engine::Ref<UIPopupTileCollection> self(this);
  TweenerTileNameFade = engine::FadeTo(label, 0, kNameFadeSeconds)
                            .SetEase(engine::Ease::InCubic)
                            .OnComplete([self] {
                              UIPopupTileCollection* popup = self.Get();
                              if (!popup) return;
                              if (engine::Text* name = popup->TextCurrentTileName.Get()) name->color = engine::Color::White();
                              popup->ShowName(popup->currentSelectedTileIndex);
                            });
  // The selection itself is untouched: the locked tile's name fades out over kNameFadeSeconds,
  // then the callback restores the colour and the name of currentSelectedTileIndex.
  ShowName(selectedTileIndex);
}

void UIPopupTileCollection::OnEventClose() {
  SoundSFX::Play(SFXIndex::Click);
  Popup::OnEventClose();
}
