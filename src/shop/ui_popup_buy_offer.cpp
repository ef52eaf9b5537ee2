/*
 * Each buy press plays the click, runs the subclass's Grant and only then closes the popup, so the
 * offer is granted before any close handling starts.
 */
#include "shop/ui_popup_buy_offer.h"

#include "adverts/ad_network_manager.h"
#include "data/player_data_manager.h"
#include "shop/offer_panel_tween.h"
#include "ui/song_lists.h"
#include "ui/sound_sfx.h"

void UIPopupBuyOffer::Start() { ScaleOfferPanelIn(ObjMainPanel.Get()); }

void UIPopupBuyOffer::OnEventPressBuy() {
  SoundSFX::Play(SFXIndex::Click);
  Grant();
  OnEventClose();
}

void UIPopupBuyAdFree::Grant() { AdNetworkManager::Inst()->SetAdFree(); }

void UIPopupBuyVIP::Grant() {
  PlayerDataManager::Inst()->SetVIP();
  SongLists::RefreshAll();
}
