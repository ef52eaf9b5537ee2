/*
 * Swaps an image's picture once, at the start, by the device's language, then fits the size if
 * asked. The size step also runs when the picture was not swapped.
 */
#include "ui/localizing_image_selector.h"

#include "engine/base/device_language.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

void LocalizingImageSelector::Start() {
  auto* image = gameObject()->GetComponent<engine::Image>();
  if (!image) return;
  engine::SystemLanguage language = engine::DeviceLanguage();
  if (language == engine::SystemLanguage::Japanese && SpriteJapanese.texture != 0) {
    image->sprite = SpriteJapanese;
  } else if (language == engine::SystemLanguage::Korean && SpriteKorean.texture != 0) {
    image->sprite = SpriteKorean;
  }
  // Native size needs a picture; a plain colour keeps the scene's rectangle.
  if (setNativeSize && image->sprite.texture != 0) transform().size = image->sprite.Size();
}
