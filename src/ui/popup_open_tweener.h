#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// A popup's opening motion: its main panel grows from startScale with a slight overshoot.
class PopupOpenTweener : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ObjMainPanel;
  float startScale = 0.4f;
  float tweenTime = 0.4f;

 protected:
  void Start() override;
};
