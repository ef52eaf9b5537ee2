#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"


// A wide window's sides in a round: on the left the song, its score and the stars
// so far; on the right the lane keys, lit while held. Each side is centred in the
// window's margin beside the canvas and shown only where it fits.
class RoundSides : public engine::Component {
 public:
  static constexpr float kSideWidth = 420;  // canvas units a side's content takes

  engine::Ref<engine::GameObject> left, right;
  engine::Ref<engine::Text> title, composer, score;
  std::array<engine::Ref<engine::Image>, 3> marks;
  std::array<engine::Ref<engine::Image>, 4> keys;

 protected:
  void Update() override;

 private:
  void Place() const;
  void Show();

  int shownScore_ = -1;
  int shownTier_ = -2;
};

// Builds the sides on the round's canvas.
void BuildRoundSides(engine::GameObject& canvas);
