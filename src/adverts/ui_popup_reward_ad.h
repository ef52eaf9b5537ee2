#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/popup.h"

// An advert's countdown: the gauge and the seconds run down, then the close button appears.
class UIPopupRewardAd : public Popup {
 public:
  float forceQuitTime = 3;
  engine::Ref<engine::Image> imgGaugeTime;
  engine::Ref<engine::Text> textRemainTime;
  engine::Ref<engine::GameObject> btnClose;

  void SetQuitTime(float time) { forceQuitTime = time; }

 protected:
  void Start() override;

 private:
  engine::Routine CountDown();
};
