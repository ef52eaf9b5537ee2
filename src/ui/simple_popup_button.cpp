/*
 * Turns the description of a button into a live object and takes it away again: Create makes the
 * template under the parent and fills in colours, text and click action, and Destroy removes the
 * object.
 */
#include "ui/simple_popup_button.h"

#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void SimplePopupButton::Create() {
  engine::GameObject* made = engine::Templates::Instantiate(prefab, parentTransform.Get());
  if (!made) return;
  gameObject = made;
  made->transform().localScale = {1, 1};
  if (auto* button = made->GetComponent<engine::Button>()) {
    // The action is copied, so the listener does not depend on this SimplePopupButton staying in
    // place.
    button->onClick.AddListener([action = onClickEvent] {
      if (action) action();
    });
  }
  if (auto* image = made->GetComponent<engine::Image>()) image->color = backgroundColor;
  if (made->ChildCount() > 0) {
    if (auto* label = made->Child(0)->GetComponent<engine::Text>()) {
      label->text = text;
      label->color = textColor;
    }
  }
}

void SimplePopupButton::Destroy() {
  if (gameObject) engine::World::Current().Destroy(gameObject.Get());
  gameObject.Reset();
}
