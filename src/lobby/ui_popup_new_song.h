#pragma once
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/ui_popup_click_on_close.h"

// Lists up to five songs tagged new, in catalogue order, after an update.
class UIPopupNewSong : public UIPopupClickOnClose {
 public:
  std::array<engine::Ref<engine::Text>, 5> TextNewSongTitles;
  engine::Ref<engine::GameObject> ObjMainPanel;

 protected:
  void Start() override;
};
