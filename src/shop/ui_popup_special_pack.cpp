/*
 * Fills in a package offer when it opens and grants the package when the buy button is pressed.
 * PackageIndex selects the sheet entry, the description string and the package granted, so it must
 * be set before Start runs. The grant comes before the close, so close handling already sees the
 * package as owned.
 */
#include "shop/ui_popup_special_pack.h"

#include "adverts/irv_manager.h"
#include "data/localizing_string_manager.h"
#include "engine/core/tween.h"
#include "shop/in_app_package_data.h"
#include "shop/offer_panel_tween.h"
#include "ui/sound_sfx.h"
#include "ui/string_format.h"

const InAppPackageSheetData* UIPopupSpecialPack::Package() const {
  return InAppPackageData::Inst()->Find(PackageIndex);
}

void UIPopupSpecialPack::Start() {
  ScaleOfferPanelIn(ObjMainPanel.Get());
  const InAppPackageSheetData* package = Package();
  // Counts only what the player would get: a song or skin already theirs is not offered.
  const int rewards = package ? static_cast<int>(InAppPackageData::Inst()->StillToGrant(*package).size()) : 0;
  // An unknown package counts as no rewards and no jewels, and the description is still filled in.
  const int jewels = package ? package->jewel : 0;
  if (engine::Text* desc = TextDesc.Get()) {
    auto* strings = LocalizingStringManager::Inst();
    strings->SetFont(desc);
    const std::string format = strings->GetLangValue("IN_APP_PACKAGE_DESC_" + std::to_string(PackageIndex));
    // Only package 3's description takes the jewel count as a second argument.
    desc->text = PackageIndex == 3 ? StringFormat::Format(format, rewards, jewels) : StringFormat::Format(format, rewards);
  }
  if (engine::Text* reward = TextRewardJewel.Get(); reward && jewels > 0) reward->text = std::to_string(jewels);
  if (engine::Text* discount = TextDiscount.Get()) discount->text = "80%";
}

void UIPopupSpecialPack::OnEventPressBuy() {
  SoundSFX::Play(SFXIndex::Click);
  // Offline, the press ends here: nothing is granted and the offer stays open.
  if (IRVManager::Inst()->OpenOfflinePopupIfOffline()) return;
  buyingItemIndex = PackageIndex + 25;
  // Nothing costs money: the package is the player's at once.
  InAppPackageData::Inst()->BuySuccessPackage(PackageIndex);
  OnEventClose();
}
