#pragma once
#include "ui/ui_popup_click_on_close.h"

// The people behind the game.
class UIPopupCredits : public UIPopupClickOnClose {};
