/*
 * Registers the privacy popup's template and opens the policy page from its details button. The
 * buttons are bound to virtual Popup methods, so the details button reaches UIPopupGDPR's override
 * of OnEventOK.
 */
#include "services/ui_popup_gdpr.h"

#include "engine/base/settings.h"
#include "services/web_page_opener.h"
#include "ui/popup_templates.h"
#include "ui/sound_sfx.h"

// Leaves the popup open, and reads the address anew at each press.
void UIPopupGDPR::OnPressButtonShowDetails() {
  SoundSFX::Play(SFXIndex::Click);
  WebPageOpener::Open(engine::Settings::GetString("services.privacyPolicyUrl"));
}

void RegisterGDPRPopup() {
  RegisterPopupTemplate(PopupType::PopupGDPR, [](engine::GameObject& root) {
    BuildPopupDialog(root, *root.AddComponent<UIPopupGDPR>(),
                     {"POPUP_GDPR_TITLE", "POPUP_GDPR_MESSAGE", UIArt::Kind::BadgeNote, 520,
                      {{"POPUP_GDPR_DETAILS", UILayout::ButtonStyle::Secondary, &Popup::OnEventOK},
                       {"COMMON_OK", UILayout::ButtonStyle::Primary, &Popup::OnEventClose}}});
  });
}
