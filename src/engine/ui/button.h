#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Runs its listeners when clicked: down and up on it without a drag between.
class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
