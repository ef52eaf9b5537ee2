#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/popup.h"

struct InAppPackageSheetData;

// A package offer: what the package holds, free; taking it grants the package.
class UIPopupSpecialPack : public Popup {
 public:
  int PackageIndex = 0;  // set on each offer's template
  engine::Ref<engine::Text> TextDesc, TextOrgPrice, TextPrice;
  engine::Ref<engine::Text> TextRewardJewel;  // may be absent
  engine::Ref<engine::GameObject> ObjBuyEffect, ObjMainPanel;
  engine::Ref<engine::Text> TextDiscount;
  int buyingItemIndex = -1;

  void OnEventPressBuy();

 protected:
  void Start() override;
  const InAppPackageSheetData* Package() const;
};
