/*
 * Offers jewels for an advert once a waiting time has passed since the last claim. Each frame
 * derives the time left from the clock and the stored claim time, and switches between the claim
 * button and the countdown. A press starts the video, and its callback stamps the new claim time,
 * pays and refreshes the display.
 */
#include "rewards/ui_free_jewel_by_time.h"

#include "adverts/ad_manager.h"
#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "rewards/ui_popup_reward_jewel.h"
#include "ui/popup_manager.h"
#include "ui/string_format.h"

namespace {

// Runs every frame, so SetActive is called only on a real change.
void SetActiveIfChanged(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void UIFreeJewelByTime::Start() {
  lastRecvDateTime = PrefKeys::LastRecvFreeJewel.Get();
  if (engine::Text* text = TextRewardJewelCount.Get()) text->text = "+" + std::to_string(REWARD_JEWEL_COUNT);
  Update();
}

void UIFreeJewelByTime::Update() {
  // Elapsed time is cut to whole seconds, so the button appears after the full 300. A claim 100
  // seconds ago leaves 200, shown as "03:20".
  remainTime = baseTime - std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::Now() - lastRecvDateTime);
  const bool ready = remainTime.count() <= 0;
  SetActiveIfChanged(ObjButtonFree.Get(), ready);
  SetActiveIfChanged(ObjButtonRemainTime.Get(), !ready);
  if (ready) return;
  if (engine::Text* text = TextRemainTime.Get()) {
    std::string shown = FormatRemainTime(remainTime);
    if (text->text != shown) text->text = std::move(shown);
  }
}

std::string UIFreeJewelByTime::FormatRemainTime(std::chrono::seconds remain) {
  // Minutes as the component of a time span: they wrap at 60 like its hours do.
  const auto minutes = (remain.count() / 60) % 60;
  const auto seconds = remain.count() % 60;
  return StringFormat::Format("{0:00}:{1:00}", minutes, seconds);
}

void UIFreeJewelByTime::OnPressViewAD() {
  if (remainTime.count() > 0) return;
  waitingForAdvert_ = true;
  // The widget may be destroyed while the video plays, so the callback holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<UIFreeJewelByTime> self(this);
  AdManager::instance()->ShowVideo([self] {
    if (UIFreeJewelByTime* widget = self.Get()) widget->OnRewarded();
  });
}

void UIFreeJewelByTime::OnRewarded() {
  // One advert, one reward: a second answer of the shell pays nothing.
  if (!waitingForAdvert_) return;
  waitingForAdvert_ = false;
  lastRecvDateTime = engine::Clock::Now();
  PrefKeys::LastRecvFreeJewel.Set(lastRecvDateTime);
  PlayerDataManager::Inst()->IncreaseJewel(REWARD_JEWEL_COUNT, AppEventManager::EarnedBy::Reward_AD);
  if (auto* popup = dynamic_cast<UIPopupRewardJewel*>(PopupManager::Inst()->Open(PopupType::PopupRewardJewel))) {
    popup->SetData(REWARD_JEWEL_COUNT, UIPopupRewardJewel::ByWhere::ETC);
  }
  // Swaps the button for the countdown at once, which also makes OnPressViewAD refuse a further
  // press.
  Update();
}
