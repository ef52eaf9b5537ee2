#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/popup.h"

// The first round's two-page tutorial: it pages and closes by itself.
class UIPopupTutorial : public Popup {
 public:
  static constexpr float kPageSeconds = 2.5f;
  engine::Ref<engine::GameObject> bg2;  // the second page, laid over the first

  engine::Routine ProcessTutorial();
  // Any close stores that the tutorial has been shown.
  void OnEventClose() override;

 protected:
  void Start() override { StartRoutine(ProcessTutorial()); }

 private:
  bool closed_ = false;
};
