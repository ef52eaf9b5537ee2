/*
 * Puts icons, labels, buttons and badges together from UILayout's elements and adjusts their
 * settings. A picture made by Icon can go on to AsButton, which turns its touch handling back on.
 */
#include "ui/lobby_layout.h"

#include "ui/ui_layout.h"

using engine::GameObject;
using engine::Vec2;

engine::Image* LobbyLayout::Icon(GameObject& parent, std::string name, Vec2 position, Vec2 size, LobbyArt::Kind kind) {
  return Icon(parent, std::move(name), position, size, LobbyArt::Inst()->Get(kind, size));
}

engine::Image* LobbyLayout::Icon(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                                 const engine::Sprite& sprite) {
  auto* image = UILayout::Place(parent, std::move(name), position, size)->AddComponent<engine::Image>();
  // The sprite is copied but its texture is not, so the texture must last as long as the image
  // shows it.
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

engine::Text* LobbyLayout::Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, float fontSize,
                                 std::string_view key, engine::TextAlign align, engine::Color color) {
  engine::Text* label = UILayout::Label(parent, std::move(name), position, size, fontSize, key, color);
  label->align = align;
  label->wrap = false;
  return label;
}

engine::Button* LobbyLayout::AsButton(engine::Image* image, std::function<void()> onClick) {
  // Icon leaves this off, and the button needs it to receive touches. The image must not be null.
  image->raycastTarget = true;
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  button->transition = engine::Selectable::Transition::Scale;
  button->onClick.AddListener(std::move(onClick));
  return button;
}

GameObject* LobbyLayout::Badge(GameObject& parent, std::string name, Vec2 position, std::string_view key,
                               engine::Color color) {
  constexpr Vec2 kSize{64, 28};
  engine::Image* pill = UILayout::Picture(parent, std::move(name), position, kSize, UIArt::Kind::RoundedWhite);
  pill->color = color;
  // The label is a child of the pill, so the returned object carries both.
  Label(*pill->gameObject(), "Label", {0, 1}, kSize, 18, key, engine::TextAlign::Center);
  return pill->gameObject();
}
