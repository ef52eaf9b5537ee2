#pragma once
#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// One button of the question box, made from the button template under the box's panel.
class SimplePopupButton {
 public:
  std::string text;
  engine::Color textColor;
  engine::Color backgroundColor;
  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<engine::GameObject> parentTransform;
  std::string prefab;  // template name
  std::function<void()> onClickEvent;

  void Create();
  void Destroy();
};
