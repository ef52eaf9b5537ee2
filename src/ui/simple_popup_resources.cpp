/*
 * Builds the question box and its button as templates. SimplePopupManager and SimplePopupButton
 * rely on their names and nesting, as they find the panel, message and label by child position.
 * Registration has to come before the manager's Awake, which makes the canvas.
 */
#include "ui/simple_popup_resources.h"

#include "engine/core/templates.h"
#include "engine/render/render_backend.h"
#include "engine/ui/canvas_group.h"
#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

namespace {

void BuildCanvas(GameObject& root) {
  root.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::Image>()->color = UIArt::Dim;
  constexpr Vec2 kPanel{600, 400};
  // The panel's colour is the box's background colour; its picture is white so the colour shows as given.
  GameObject* panel = UILayout::Picture(root, "Panel", {0, 0}, kPanel, UIArt::Kind::RoundedWhite)->gameObject();
  panel->GetComponent<engine::Image>()->raycastTarget = true;
  // The area is 520 by 220 and raised by 60, so it spans -50 to 170 in the panel and clears the
  // button row at -160 to -72.
  GameObject* area = UILayout::Place(*panel, "MessageArea", {0, 60}, {kPanel.x - 80, kPanel.y - 180});
  UILayout::Label(*area, "Message", {0, 0}, area->transform().size, 34, "");
}

void BuildButton(GameObject& root) {
  constexpr Vec2 kSize{220, 88};
  root.transform().size = kSize;
  root.AddComponent<engine::Image>()->sprite = UIArt::Inst()->Get(UIArt::Kind::RoundedWhite, kSize);
  root.AddComponent<engine::Button>()->transition = engine::Selectable::Transition::Scale;
  // Must stay the first child, since SimplePopupButton::Create writes its text there.
  UILayout::Label(root, "Label", {0, 0}, kSize, 36, "")->wrap = false;
}

}  // namespace

void RegisterSimplePopupResources() {
  engine::Templates::Register("SimplePopupResources/Canvas", BuildCanvas);
  engine::Templates::Register("SimplePopupResources/Button", BuildButton);
}
