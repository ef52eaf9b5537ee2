#include "rewards/ui_popup_tutorial.h"

#include "data/pref_keys.h"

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
  Popup::OnEventClose();  // this popup is gone from here on
  PrefKeys::IsTutorialShown.Set(true);
}
