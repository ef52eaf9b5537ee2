#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class GameManager;

// A short text shown in place of the score ("Bonus Time!", "Endless Mode!").
// A newer text replaces one still showing, so the later text keeps its full time.
class DescriptionText : public engine::Component {
 public:
  static constexpr float kShowingSeconds = 3;

  // Hides the score and the tier display, shows the text for 3 s, then the score again.
  void Show(std::string text);

 private:
  engine::Routine ProcessShowingTextDesc(std::string text);

  engine::RoutineHandle showing_;
};
