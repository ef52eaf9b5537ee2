#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/base/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// The top menu's free jewels: five minutes after the last claim, an advert pays 20 jewels.
class UIFreeJewelByTime : public engine::Component {
 public:
  std::int32_t REWARD_JEWEL_COUNT = 20;
  engine::Ref<engine::Text> TextRewardJewelCount;
  engine::Ref<engine::GameObject> ObjButtonFree;
  engine::Ref<engine::GameObject> ObjButtonRemainTime;
  engine::Ref<engine::Text> TextRemainTime;
  engine::SystemTime lastRecvDateTime{};
  std::chrono::seconds remainTime{0};
  std::chrono::seconds baseTime = std::chrono::minutes(5);

  void OnPressViewAD();
  // "{0:00}:{1:00}" with the minutes and seconds components of `remain`.
  static std::string FormatRemainTime(std::chrono::seconds remain);

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnRewarded();
  bool waitingForAdvert_ = false;
};
