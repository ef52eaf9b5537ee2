#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/popup.h"

// The ad-free and VIP offers. Nothing costs money: the buy button grants the
// offer at once and closes it.
class UIPopupBuyOffer : public Popup {
 public:
  engine::Ref<engine::GameObject> ObjMainPanel;
  engine::Ref<engine::Text> TextPrice;
  int buyingItemIndex;

  explicit UIPopupBuyOffer(int productNumber) : buyingItemIndex(productNumber) {}
  void OnEventPressBuy();

 protected:
  void Start() override;
  // What a completed purchase runs.
  virtual void Grant() = 0;
};

class UIPopupBuyAdFree : public UIPopupBuyOffer {
 public:
  UIPopupBuyAdFree() : UIPopupBuyOffer(33) {}

 protected:
  void Grant() override;
};

class UIPopupBuyVIP : public UIPopupBuyOffer {
 public:
  UIPopupBuyVIP() : UIPopupBuyOffer(34) {}

 protected:
  void Grant() override;
};
