/*
 * Ties the opening tween to Start; a buy press leaves buyingItemIndex as constructed.
 */
#include "shop/ui_popup_buy_offer.h"

#include "shop/offer_panel_tween.h"
#include "ui/sound_sfx.h"

void UIPopupBuyOffer::Start() { ScaleOfferPanelIn(ObjMainPanel.Get()); }

void UIPopupBuyOffer::OnEventPressBuy() { SoundSFX::Play(SFXIndex::Click); }
