#pragma once
#include "engine/core/component.h"
#include "engine/ui/sprite.h"

// On an image with words drawn in it: shows the Japanese or Korean picture on
// a device set to that language, and keeps the scene's picture otherwise.
class LocalizingImageSelector : public engine::Component {
 public:
  // Sizes the image to its picture's pixels after the choice.
  bool setNativeSize = false;
  // Each may be empty (no texture): the scene's picture stays.
  engine::Sprite SpriteKorean;
  engine::Sprite SpriteJapanese;

 protected:
  void Start() override;
};
