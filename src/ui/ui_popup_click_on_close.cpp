#include "ui/ui_popup_click_on_close.h"

#include "ui/sound_sfx.h"

void UIPopupClickOnClose::OnEventClose() {
  Popup::OnEventClose();
  // The popup is gone by now; only the sound is left to play.
  SoundSFX::Play(SFXIndex::Click);
}
