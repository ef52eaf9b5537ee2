#pragma once
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

// Tells the song list's preview when the mouse comes over its song row and leaves it.
class SongRowHover : public engine::Component, public engine::PointerHoverHandler {
 public:
  void OnPointerEnter() override;
  void OnPointerExit() override;
};
