/*
 * Declares a popup with one text, which SetMessage overwrites at each call.
 */
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/popup.h"

// A message the caller writes.
class UIPopupCommonMessage : public Popup {
 public:
  engine::Ref<engine::Text> TextMessage;

  void SetMessage(const std::string& msg);
};
