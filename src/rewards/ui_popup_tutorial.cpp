#include "rewards/ui_popup_tutorial.h"

#include <string>

#include "data/localizing_string_manager.h"
#include "data/pref_keys.h"
#include "play/lane_keys.h"
#include "ui/popup_manager.h"
#include "ui/string_format.h"

void UIPopupTutorial::Start() {
  // The desktop rows name the lane keys ({0} to {3}): the first two press Start.
  const std::array<std::string, 4> keys = LaneKeys::KeyNames();
  const LocalizingStringManager* strings = LocalizingStringManager::Inst();
  const std::array<std::string, 2> textKeys = {"POPUP_TUTORIAL_PAGE_1", "POPUP_TUTORIAL_PAGE_2"};
  for (std::size_t page = 0; page < textPages.size(); ++page) {
    engine::Text* label = textPages[page].Get();
    if (!label) continue;
    label->text = StringFormat::Format(strings->GetLangValue(textKeys[page]), keys[0], keys[1], keys[2], keys[3]);
  }
  StartRoutine(ProcessTutorial());
}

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
