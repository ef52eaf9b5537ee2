#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/toggle.h"
#include "lobby/tab_menu.h"

// The lobby screen: the two song list tabs and the lobby's own buttons.
class UILobby : public engine::Component {
 public:
  using TabMenu = ::TabMenu;

  std::vector<engine::Ref<engine::Toggle>> ToggleTabMenu;
  std::vector<engine::Ref<engine::GameObject>> ObjListMenus;  // parallel to ToggleTabMenu
  engine::Ref<engine::GameObject> ObjCrossPromotionIcon, objBuyVIPPackageButton, objBuyAdFreeButton;

  // The tabs act as one group: one is on at a time. Runs before OnPressToggleTabMenu.
  void KeepOneTabOn(std::size_t tab, bool on);
  void OnPressToggleTabMenu(bool enabled);
  void OnPressCrossPromotionIcon();
  void OnPressButtonBuyVIPPackage();
  void OnPressButtonBuyAdFree();
  void QuitGame();
  void ShowYinSi();
  void KeFu();
  void ZhuXiao();

 protected:
  void Update() override;

 private:
  std::size_t pressedPointers_ = 0;
};
