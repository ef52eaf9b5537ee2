#pragma once
#include "ui/ui_popup_click_on_close.h"

// The simple privacy popup of the popup framework, with a link to the privacy
// policy ("services.privacyPolicyUrl"). Nothing opens it in this edition.
class UIPopupGDPR : public UIPopupClickOnClose {
 public:
  void OnPressButtonShowDetails();
  // The dialog's details button.
  void OnEventOK() override { OnPressButtonShowDetails(); }
};

// Registers the template "PopupGDPR".
void RegisterGDPRPopup();
