/*
 * Keeps an on/off value and enables the graphic to match it. The value and graphic are updated
 * before the listeners run, so these already see the new state.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
