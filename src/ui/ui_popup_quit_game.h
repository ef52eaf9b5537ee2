#pragma once
#include "ui/popup.h"

// The quit question of the lobby; it is opened with quitting the app as its OK action.
class UIPopupQuitGame : public Popup {};
