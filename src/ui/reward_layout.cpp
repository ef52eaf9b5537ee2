/*
 * Builds the card, the jewel amount row and the tinted box that reward screens are put together
 * from, returning the part a caller goes on to fill or adjust.
 */
#include "ui/reward_layout.h"

#include "engine/render/render_backend.h"

using engine::GameObject;
using engine::Vec2;

namespace reward_layout {

GameObject* Card(GameObject& root, Vec2 size) {
  root.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  engine::Image* panel = UILayout::Picture(root, "MainPanel", {0, 0}, size, UIArt::Kind::Panel);
  panel->raycastTarget = true;
  return panel->gameObject();
}

engine::Text* JewelAmount(GameObject& parent, std::string name, Vec2 position, float height, engine::Color color) {
  // Everything scales with height. At 50 the jewel is 45 wide and centred at -55, and the text box
  // starts at -27.5. Left alignment keeps the number beside the jewel however many digits it has.
  GameObject* row = UILayout::Place(parent, std::move(name), position, {height * 4, height});
  UILayout::Picture(*row, "Jewel", {-height * 1.1f, 0}, {height * 0.9f, height * 0.9f}, UIArt::Kind::Jewel);
  engine::Text* amount =
      UILayout::Label(*row, "Amount", {height * 0.75f, 0}, {height * 2.6f, height}, height * 0.8f, "", color);
  amount->wrap = false;
  amount->align = engine::TextAlign::Left;
  return amount;
}

engine::Image* Box(GameObject& parent, std::string name, Vec2 position, Vec2 size, engine::Color tint) {
  engine::Image* box = UILayout::Picture(parent, std::move(name), position, size, UIArt::Kind::RoundedWhite);
  box->color = tint;
  return box;
}

}  // namespace reward_layout
