#include "ui/popup.h"

#include "ui/sound_sfx.h"

void Popup::Open(PopupType type, Action actionEvent, Action actionNegativeEvent, Action actionCloseEvent) {
  popupType = type;
  eventOK = std::move(actionEvent);
  eventNegative = std::move(actionNegativeEvent);
  eventClose = std::move(actionCloseEvent);
}

void Popup::OnEventOK() {
  SoundSFX::Play(SFXIndex::Click);
  if (eventOK) eventOK();
}

void Popup::OnEventNegative() {
  if (eventNegative) eventNegative();
}

void Popup::OnEventClose() {
  // The popup may be gone once the stack has closed it: keep the actions.
  Action close = eventClose;
  Action closeStackTop = closeTop;
  if (closeStackTop) closeStackTop();
  if (close) close();
}
