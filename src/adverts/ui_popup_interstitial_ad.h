#pragma once
#include "ui/popup.h"

// An interstitial advert's popup; it adds nothing to the base.
class UIPopupInterstitialAd : public Popup {};
