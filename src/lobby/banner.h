#pragma once
#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_event.h"

// A banner that slides down from the top edge, rests, and slides back out.
class Banner : public engine::Component {
 public:
  static constexpr float kSlide = 55;
  static constexpr float kLandscapeInset = 300;

  engine::Ref<engine::GameObject> BGRectTransform;
  float fromY = kSlide;
  bool isShowing = false;
  engine::Ref<engine::GameObject> ObjectMainView;
  engine::Vec2 resizePosMax, resizePosMin;  // the background's edge offsets: right/top, left/bottom
  bool stopShowDelay = false;
  float tweenValueInTime = 0.4f;
  float tweenValueOutTime = 0.45f;
  float tweenValueShowingTime = 2;

  // Heard once the banner has slid out; whoever opened it counts it closed.
  engine::UiEvent<> closed;

  void CloseBanner();
  // The background's horizontal edge offsets for a screen: inset in landscape, none in portrait.
  static engine::Vec2 HorizontalEdges(engine::Vec2 screen);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine ShowBanner();
  engine::Routine HideBanner();
  float fullWidth_ = 0;
};
