#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/popup.h"

// The ad-free and VIP offers: the buy button only clicks, since nothing is sold.
class UIPopupBuyOffer : public Popup {
 public:
  engine::Ref<engine::GameObject> ObjMainPanel;
  engine::Ref<engine::Text> TextPrice;
  int buyingItemIndex;

  explicit UIPopupBuyOffer(int productNumber) : buyingItemIndex(productNumber) {}
  void OnEventPressBuy();

 protected:
  void Start() override;
};

class UIPopupBuyAdFree : public UIPopupBuyOffer {
 public:
  UIPopupBuyAdFree() : UIPopupBuyOffer(33) {}
};

class UIPopupBuyVIP : public UIPopupBuyOffer {
 public:
  UIPopupBuyVIP() : UIPopupBuyOffer(34) {}
};
