#pragma once
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "ui/popup.h"

// The first round's two-page tutorial: it pages and closes by itself.
class UIPopupTutorial : public Popup {
 public:
  static constexpr float kPageSeconds = 2.5f;
  engine::Ref<engine::GameObject> bg2;  // the second page, laid over the first
  // The pages' texts, POPUP_TUTORIAL_PAGE_1 and _2 with the lane keys filled in.
  std::array<engine::Ref<engine::Text>, 2> textPages;

  engine::Routine ProcessTutorial();
  // Any close stores that the tutorial has been shown.
  void OnEventClose() override;

 protected:
  void Start() override;

 private:
  bool closed_ = false;
};
