#pragma once
#include "ui/ui_popup_click_on_close.h"

// Shown instead of a shop or advert action while there is no network.
class UIPopupNetworkOffline : public UIPopupClickOnClose {};
