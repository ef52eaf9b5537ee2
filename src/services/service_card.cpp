/*
 * Lays out the frame that a service screen fills with its own controls, placing the parts from the
 * panel's centre.
 */
#include "services/service_card.h"

#include "engine/render/render_backend.h"
#include "ui/popup_open_tweener.h"
#include "ui/ui_layout.h"

engine::GameObject* BuildServiceCard(engine::GameObject& root, engine::Vec2 panelSize, std::string_view titleKey,
                                     std::function<void()> onClose) {
  root.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  engine::GameObject* panel =
      UILayout::Picture(root, "MainPanel", {0, 0}, panelSize, UIArt::Kind::Panel)->gameObject();
  panel->GetComponent<engine::Image>()->raycastTarget = true;  // touches on the card stay on it
  // For a 620 by 760 panel top is 380: the title sits at y 310, 480 wide, and the cross at (258,
  // 328).
  const float top = panelSize.y / 2;
  UILayout::Label(*panel, "Title", {0, top - 70}, {panelSize.x - 140, 64}, 44, titleKey)->wrap = false;
  if (onClose) UILayout::CloseButton(*panel, {panelSize.x / 2 - 52, top - 52}, std::move(onClose));
  root.AddComponent<PopupOpenTweener>()->ObjMainPanel = panel;
  return panel;
}
