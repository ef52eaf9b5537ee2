#pragma once
#include <functional>
#include <vector>

#include "shop/ui_popup_special_pack.h"

// A song package offer, opened after a song unlock; closing it goes on with
// what the unlock was for (playing the song).
class UIPopupSpecialPackSong : public UIPopupSpecialPack {
 public:
  std::vector<engine::Ref<engine::Text>> TextSongLists;  // one per song of the package
  std::function<void()> actionCloseEvent;

  void OnEventClose() override;

 protected:
  void Start() override;
};
