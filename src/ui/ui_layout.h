#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_art.h"

// Building blocks of the screens made by code, in one consistent look.
struct UILayout {
  enum class ButtonStyle { Primary, Secondary };

  static engine::GameObject* Place(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                   engine::Vec2 size);
  // A picture that lets touches through.
  static engine::Image* Picture(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                engine::Vec2 size, UIArt::Kind kind);
  // A label showing the string table's text for `key`; with no key the code writes its text.
  static engine::Text* Label(engine::GameObject& parent, std::string name, engine::Vec2 position,
                             engine::Vec2 size, float fontSize, std::string_view key,
                             engine::Color color = UIArt::TextLight);
  static engine::Button* Button(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                engine::Vec2 size, ButtonStyle style, std::string_view labelKey,
                                std::function<void()> onClick);
  static engine::Button* CloseButton(engine::GameObject& parent, engine::Vec2 position,
                                     std::function<void()> onClick);
  // Key caps side by side, `spacing` apart around `centre`: the keys that play the lanes.
  static engine::GameObject* KeyCaps(engine::GameObject& parent, std::string name, engine::Vec2 centre,
                                     float spacing, std::span<const std::string> keyNames);
  // A full-screen dimming that swallows the touches meant for what lies below.
  static engine::GameObject* Blocker(engine::GameObject& parent, std::string name);
  // Widens a full-screen picture, centred on the canvas, across the whole window:
  // in a wide window it covers the sides too (eight canvases wide, more than any
  // screen's shape; the window cuts it). Its children draw across the window too.
  static void SpanWindow(engine::GameObject& picture);
};
