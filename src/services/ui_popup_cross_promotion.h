#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "ui/popup.h"
#include "ui/ui_popup_click_on_close.h"

// Advertises one other game of ours: the button closes the popup and opens
// its store link ("services.crossPromotionUrl"). Nothing opens it.
class UIPopupCrossPromotion : public Popup {
 public:
  std::string downloadLink;

  UIPopupCrossPromotion();
  void OnPressCrossPromotion();
  // The dialog's button.
  void OnEventOK() override { OnPressCrossPromotion(); }
};

// Advertises six other games of ours, opened by the lobby's cross-promotion
// icon; each game button closes the popup (with the click) and opens that
// game's store link ("services.crossPromotionLinks.<key>").
class UIPopupCrossPromotion2 : public UIPopupClickOnClose {
 public:
  // The keys the template's game buttons carry, in button order.
  static constexpr std::array<std::string_view, 6> kGameKeys = {"LumoDrums", "LumoGuitar", "LumoViolin",
                                                                "LumoKids",  "LumoBeats",  "LumoSing"};

  std::map<std::string, std::string> dicUrl;

  UIPopupCrossPromotion2();
  void OnPressCrossPromotion(const std::string& name);
  // At least one of the games has its link set: the lobby's icon shows only then.
  static bool HasAnyGame();
};

// Registers the templates "PopupCrossPromotion" and "PopupCrossPromotion2".
void RegisterCrossPromotionPopups();
