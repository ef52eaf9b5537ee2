/*
 * Replaces the popup's text with the caller's message, or does nothing without a text.
 */
#include "ui/ui_popup_common_message.h"

void UIPopupCommonMessage::SetMessage(const std::string& msg) {
  if (TextMessage) TextMessage->text = msg;
}
