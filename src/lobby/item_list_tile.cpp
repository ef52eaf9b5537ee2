/*
 * Fills one skin's item from the shared skin data and carries out its unlocks. SetData has to run
 * first, since the skin is looked up by the index it sets. A watched advert and a jewel purchase
 * both end in UnlockTile, which starts waitUnlockEffect; that routine notes the payment in
 * paidAdverts_ or paidJewels_, waits for the effect, then has GivePaidUnlock write the result to
 * TileData. OnDisable calls the same GivePaidUnlock, so the payment is given whether the effect
 * ends or is cut short.
 */
#include "lobby/item_list_tile.h"

#include <utility>

#include "adverts/ad_manager.h"
#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "data/tile_data.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "lobby/ui_top_menu.h"
#include "shop/in_app_package_data.h"
#include "shop/jewel_shop.h"
#include "ui/sound_sfx.h"
#include "ui/string_format.h"
#include "ui/ui_manager.h"

using engine::GameObject;

namespace {

void Show(const engine::Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Looked up afresh on each call; null for an index that has no skin, so callers check it before
// use.
TileSheetCustomData* ItemListTile::Skin() const {
  const auto& skins = TileData::Inst()->dicTileSheetData;
  auto it = skins.find(index);
  return it == skins.end() ? nullptr : it->second;
}

void ItemListTile::SetData(int skinIndex, CollectionEvents events) {
  index = skinIndex;
  collection = std::move(events);
  const TileSheetCustomData* skin = Skin();
  // An unknown index leaves the widgets as they were, though index and collection are already
  // replaced.
  if (!skin) return;
  Show(NewBadge, skin->Tag == 1);
  Show(HotBadge, skin->Tag == 2);
  Show(PremiumBadge, skin->Tag == 3);
  const auto& pictures = TileData::Inst()->listSingleTileSprite;
  // Skin numbers start at 1 and the list at 0: skin 3 takes pictures[2].
  if (engine::Image* image = ImageTile.Get(); image && index <= static_cast<int>(pictures.size())) {
    image->sprite = pictures[static_cast<std::size_t>(index - 1)];
  }
  ChangeLockType(skin->LockType);
  if (skin->LockType == TileLockType::Ad) UpdateAdCount(index);
  SelectedTile(index == PlayerDataManager::Inst()->TileIndex.Get());
}

// Changes only what is shown; the skin's own LockType is not touched.
void ItemListTile::ChangeLockType(TileLockType type) {
  switch (type) {
    case TileLockType::Free:
      for (const auto* o : {&ObjLockByAD, &ObjLockByJewel, &ObjButtonAd, &ObjButtonJewel}) Show(*o, false);
      break;
    case TileLockType::Ad:
      Show(ObjLockByJewel, false);
      Show(ObjButtonJewel, false);
      Show(ObjLockByAD, true);
      Show(ObjButtonAd, true);
      break;
    case TileLockType::Jewel:
      Show(ObjLockByAD, false);
      Show(ObjButtonAd, false);
      Show(ObjLockByJewel, true);
      Show(ObjButtonJewel, true);
      if (const TileSheetCustomData* skin = Skin(); skin && TextJewelPrice) TextJewelPrice->text = std::to_string(skin->Price);
      break;
    default:
      break;
  }
}

void ItemListTile::UpdateAdCount(int skinIndex) {
  const auto& skins = TileData::Inst()->dicTileSheetData;
  auto it = skins.find(skinIndex);
  if (it == skins.end()) return;
  const int remaining = it->second->AdCount;
  if (engine::Text* label = TextAdCount.Get()) {
    label->text = StringFormat::Format("{0}/{1}", remaining, TileData::Inst()->GetSheetAdCount(skinIndex));
  }
  // With 2 adverts left, icons 0 and 1 show and the rest hide.
  for (std::size_t i = 0; i < ObjLockIcons.size(); ++i) Show(ObjLockIcons[i], static_cast<int>(i) < remaining);
}

void ItemListTile::SelectedTile(bool selected) { Show(ObjSelectedFrame, selected); }

void ItemListTile::PlayTileSound() {
  if (const TileSheetCustomData* skin = Skin()) {
    // Voice is an offset from GameStartButton_0: a Voice of 2 plays the sound two places after it.
    SoundSFX::Play(static_cast<SFXIndex>(skin->Voice + static_cast<int>(SFXIndex::GameStartButton_0)));
  }
}

void ItemListTile::OnPressSelectTile() {
  PlayTileSound();
  const TileSheetCustomData* skin = Skin();
  if (!skin || !collection.tileSelected) return;
  PlayerDataManager* player = PlayerDataManager::Inst();
  const int chosen = player->TileIndex.Get();
  if (skin->LockType == TileLockType::Free && index != chosen) {
    SoundSFX::Play(SFXIndex::Click);
    // The event names the old skin and the new one, so `chosen` is read before SetTileIndex
    // replaces it.
    AppEventManager::Inst()->SendAppEventTileChanged(chosen, index);
    player->SetTileIndex(index);
    SelectedTile(true);
    collection.tileSelected();
  } else if (collection.lockedTilePressed) {
    collection.lockedTilePressed(index);
  }
}

void ItemListTile::OnPressAD() {
  SoundSFX::Play(SFXIndex::Click);
  // The item may be gone when the video calls back, so the callback holds a Ref and checks it.
  engine::Ref<ItemListTile> self(this);
  AdManager::instance()->ShowVideo([self] {
    if (ItemListTile* item = self.Get()) item->UnlockTile(true);
  });
}

void ItemListTile::OnPressBuyByJewel() {
  SoundSFX::Play(SFXIndex::Click);
  const TileSheetCustomData* skin = Skin();
  if (!skin) return;
  // The price is taken before anything is unlocked; a refused Spend leaves the skin locked and
  // starts no effect.
  if (!JewelShop::Spend(skin->Price, AppEventManager::Category::Unlock_Tile,
                        AppEventManager::NeededJewelsForWhat::Unlock_Tile)) {
    return;
  }
  UITopMenu::Inst()->ShowDecreaseJewelEffect();
  UnlockTile(false);
}

void ItemListTile::UnlockTile(bool isReviveForAd) {
  const TileSheetCustomData* skin = Skin();
  if (!skin) return;
  AppEventManager::Inst()->SendAppEventTileUnlocked(isReviveForAd ? "AD" : "Jewel", isReviveForAd ? 0 : skin->Price,
                                                    TileData::SkinName(index), index);
  StartRoutine(waitUnlockEffect(isReviveForAd));
}

engine::Routine ItemListTile::waitUnlockEffect(bool isAd) {
  UIManager::Inst()->DisableEventSystem();
  blockingInput_ = true;
  // Noted before the wait, so that OnDisable finds the payment if the routine never resumes.
  if (isAd) {
    ++paidAdverts_;
  } else {
    paidJewels_ = true;
  }
  GameObject* place = ObjLockByAD ? ObjLockByAD->Parent() : gameObject();
  if (GameObject* effect = engine::Templates::Instantiate(PrefabUnlockEffect, place)) {
    effect->transform().localPosition = {-2.7f, -118.7f};
    engine::Ref<GameObject> doomed(effect);
    engine::DelayedCall(effect, effect, kUnlockEffectSeconds, [doomed] {
      if (GameObject* o = doomed.Get()) engine::World::Current().Destroy(o);
    });
  }
  co_await engine::Seconds{kUnlockEffectSeconds};
  SoundSFX::Play(SFXIndex::UseJewelInLobby);
  const bool owned = GivePaidUnlock();
  // GivePaidUnlock may have changed the number of adverts left, so the label and icons are redrawn
  // after it.
  if (isAd) UpdateAdCount(index);
  if (owned) ShowUnlocked();
  ReleaseInput();
}

bool ItemListTile::GivePaidUnlock() {
  // Both payments are taken out of the fields at once. A second call finds nothing and returns
  // false, so the routine and OnDisable cannot give the same payment twice.
  const int adverts = std::exchange(paidAdverts_, 0);
  const bool bought = std::exchange(paidJewels_, false);
  TileSheetCustomData* skin = Skin();
  if (!skin || (adverts == 0 && !bought)) return false;
  TileData* tiles = TileData::Inst();
  // One advert off a count of 3 writes 2, and the skin stays locked; the last one writes 0 and
  // goes on to SetUnlock. A jewel purchase unlocks whatever the count is.
  if (adverts > 0) tiles->SetUnlockForAdCount(index, skin->AdCount - adverts);
  if (!bought && skin->AdCount > 0) return false;
  tiles->SetUnlock(index);
  PlayerDataManager::Inst()->SetTileIndex(index);
  InAppPackageData::Inst()->OnEventUnlockTile();
  return true;
}

void ItemListTile::ShowUnlocked() {
  ChangeLockType(TileLockType::Free);
  SelectedTile(true);
  if (collection.tileSelected) collection.tileSelected();
}

void ItemListTile::ReleaseInput() {
  // The flag pairs one enable with the disable in waitUnlockEffect. Without it, an idle item being
  // disabled would switch on input that something else had switched off.
  if (!blockingInput_) return;
  blockingInput_ = false;
  UIManager::Inst()->EnableEventSystem();
}

// A stopped effect must neither lose what was paid nor leave the whole interface deaf.
void ItemListTile::OnDisable() {
  GivePaidUnlock();
  ReleaseInput();
}
