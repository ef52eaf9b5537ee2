#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/tile_sheet_custom_data.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One skin of the tile collection: its picture, badges, lock and unlock buttons.
class ItemListTile : public engine::Component {
 public:
  static constexpr float kUnlockEffectSeconds = 0.85f;

  engine::Ref<engine::Image> ImageTile;
  engine::Ref<engine::GameObject> NewBadge, HotBadge, PremiumBadge;
  engine::Ref<engine::GameObject> ObjButtonAd, ObjButtonJewel;
  engine::Ref<engine::Text> TextJewelPrice;
  engine::Ref<engine::GameObject> ObjSelectedFrame, ObjLockByJewel, ObjLockByAD;
  std::vector<engine::Ref<engine::GameObject>> ObjLockIcons;  // one per advert still to watch
  engine::Ref<engine::Text> TextAdCount;
  std::string PrefabUnlockEffect = "TileUnlockEffect";
  // What the item tells the collection it sits in.
  struct CollectionEvents {
    std::function<void()> tileSelected;
    std::function<void(int index)> lockedTilePressed;
  };
  CollectionEvents collection;

  int Index() const { return index; }
  void SetData(int index, CollectionEvents events);
  void UpdateAdCount(int index);
  void ChangeLockType(TileLockType newLockType);
  void OnPressAD();
  void OnPressBuyByJewel();
  void OnPressSelectTile();
  void SelectedTile(bool selected);
  void PlayTileSound();
  void UnlockTile(bool isReviveForAd);
  engine::Routine waitUnlockEffect(bool isAd);

 protected:
  void OnDisable() override;

 private:
  TileSheetCustomData* Skin() const;
  // Gives what was paid for and not yet given; true when that made the skin owned.
  bool GivePaidUnlock();
  void ShowUnlocked();
  void ReleaseInput();

  int index = 0;
  bool blockingInput_ = false;
  // Paid for while the effect plays: adverts watched, and the jewel purchase.
  int paidAdverts_ = 0;
  bool paidJewels_ = false;
};
