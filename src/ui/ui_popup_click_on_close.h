#pragma once
#include "ui/popup.h"

// A popup whose closing also plays the click.
class UIPopupClickOnClose : public Popup {
 public:
  void OnEventClose() override;
};
