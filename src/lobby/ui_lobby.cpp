/*
 * Switches between the lobby's song list tabs, opens its popups and reports touches to the
 * analytics. A toggle change goes through KeepOneTabOn first, which settles the toggles, and then
 * OnPressToggleTabMenu, which shows the lists by reading those settled states.
 */
#include "lobby/ui_lobby.h"

#include "adverts/ad_manager.h"
#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "engine/ui/event_system.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"
#include "ui/ui_manager.h"

void UILobby::KeepOneTabOn(std::size_t tab, bool on) {
  if (tab >= ToggleTabMenu.size()) return;
  if (!on) {
    // Touching the open tab again leaves it open.
    bool anyOn = false;
    for (const auto& toggle : ToggleTabMenu) anyOn = anyOn || (toggle && toggle->isOn());
    if (!anyOn && ToggleTabMenu[tab]) ToggleTabMenu[tab]->SetIsOnWithoutNotify(true);
    return;
  }
  for (std::size_t i = 0; i < ToggleTabMenu.size(); ++i) {
    // Without notify, as switching the other tabs off would otherwise call the toggle handlers
    // again from inside this one.
    if (i != tab && ToggleTabMenu[i]) ToggleTabMenu[i]->SetIsOnWithoutNotify(false);
  }
}

void UILobby::OnPressToggleTabMenu(bool enabled) {
  // Only the tab being switched on acts, so a change of tab updates the lists and clicks once.
  if (!enabled) return;
  for (std::size_t i = 0; i < ObjListMenus.size() && i < ToggleTabMenu.size(); ++i) {
    if (engine::GameObject* list = ObjListMenus[i].Get()) list->SetActive(ToggleTabMenu[i] && ToggleTabMenu[i]->isOn());
  }
  SoundSFX::Play(SFXIndex::Click);
}

void UILobby::OnPressCrossPromotionIcon() { PopupManager::Inst()->Open(PopupType::PopupCrossPromotion2); }
void UILobby::OnPressButtonBuyVIPPackage() {
  // The popup's callback may run after the lobby is gone, so it holds a Ref and looks the lobby up
  // again.
  engine::Ref<UILobby> self(this);
  PopupManager::Inst()->Open(PopupType::PopupBuyVIPPackage, {}, {}, [self] {
    UILobby* lobby = self.Get();
    engine::GameObject* button = lobby ? lobby->objBuyVIPPackageButton.Get() : nullptr;
    if (button && PlayerDataManager::Inst()->VIP) button->SetActive(false);  // taken: nothing more to give
  });
}
void UILobby::OnPressButtonBuyAdFree() { PopupManager::Inst()->Open(PopupType::PopupBuyAdFree); }
void UILobby::QuitGame() { UIManager::Inst()->QuitApplication(); }
void UILobby::ShowYinSi() { AdManager::instance()->YinSi(); }
void UILobby::KeFu() { AdManager::instance()->KeFu(); }
void UILobby::ZhuXiao() { AdManager::instance()->ZhuXiao(); }

void UILobby::Update() {
  const engine::EventSystem* events = engine::EventSystem::Current();
  const std::size_t pressed = events ? events->PressedPointerCount() : 0;
  // Counts a touch only when it goes from no pointer to some: 0 to 1 sends the event, a second
  // finger (1 to 2) does not.
  if (pressed > 0 && pressedPointers_ == 0) {
    AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(2, -1, "N/A", -1);
  }
  pressedPointers_ = pressed;
}
