#pragma once
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/ui_popup_click_on_close.h"

// A notice of new content.
class UIPopupSomethingNew : public UIPopupClickOnClose {
 public:
  engine::Ref<engine::Text> TextDesc;
};
