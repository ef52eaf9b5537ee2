#pragma once
#include <vector>

#include "shop/ui_popup_special_pack.h"

// A song package offer, opened after a song unlock; closing it goes on with
// what the unlock was for (playing the song: the close action it was opened with).
class UIPopupSpecialPackSong : public UIPopupSpecialPack {
 public:
  std::vector<engine::Ref<engine::Text>> TextSongLists;  // one per song of the package

  void OnEventClose() override;

 protected:
  void Start() override;
};
