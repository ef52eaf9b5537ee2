#include "rewards/ui_popup_tutorial.h"

#include "data/pref_keys.h"
#include "ui/popup_manager.h"

engine::Routine UIPopupTutorial::ProcessTutorial() {
  if (engine::GameObject* page = bg2.Get()) page->SetActive(false);
  co_await engine::SecondsRealtime{kPageSeconds};
  if (engine::GameObject* page = bg2.Get()) page->SetActive(true);
  co_await engine::SecondsRealtime{kPageSeconds};
  OnEventClose();
}

void UIPopupTutorial::OnEventClose() {
  if (closed_) return;
  closed_ = true;
  // Its time may end under the round's own popups: it takes only itself away.
  PopupManager::Inst()->Close(*this);  // this popup is gone from here on
  PrefKeys::IsTutorialShown.Set(true);
}
