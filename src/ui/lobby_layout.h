#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/render/render_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/lobby_art.h"
#include "ui/ui_art.h"

// Building blocks of the lobby's and the shop's templates, on top of UILayout.
struct LobbyLayout {
  // An icon that lets touches through.
  static engine::Image* Icon(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                             LobbyArt::Kind kind);
  static engine::Image* Icon(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                             const engine::Sprite& sprite);
  // A label aligned within its rectangle; with no key the code writes its text.
  static engine::Text* Label(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                             float fontSize, std::string_view key, engine::TextAlign align,
                             engine::Color color = UIArt::TextLight);
  // Makes a picture a button that shrinks while pressed.
  static engine::Button* AsButton(engine::Image* picture, std::function<void()> onClick);
  // A small pill badge with a string-table word ("NEW", "HOT").
  static engine::GameObject* Badge(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                   std::string_view key, engine::Color color);
};
