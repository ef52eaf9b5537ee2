#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_layout.h"

// Building blocks shared by the reward screens' templates.
namespace reward_layout {

// A handler that calls `method` (of T or of a base of T) on `component` while it still exists.
template <class T, class Base, class... Args>
requires std::derived_from<T, Base> std::function<void(Args...)> Call(T& component, void (Base::*method)(Args...)) {
  engine::Ref<T> self(&component);
  return [self, method](Args... args) {
    if (T* c = self.Get()) (c->*method)(args...);
  };
}

// The cards of the popups built ahead, whose pictures are painted ahead a band a frame.
inline constexpr engine::Vec2 kNewSongCard{600, 720};
inline constexpr engine::Vec2 kDailyQuestCard{640, 1040};
inline constexpr engine::Vec2 kDailyBonusCard{560, 660};
inline constexpr engine::Vec2 kTutorialCard{600, 860};

// The popup's full-screen root and its card, which takes the touches on it.
engine::GameObject* Card(engine::GameObject& root, engine::Vec2 size);
// A jewel and its amount side by side, centred on `position`; returns the amount.
engine::Text* JewelAmount(engine::GameObject& parent, std::string name, engine::Vec2 position, float height,
                          engine::Color color = UIArt::Accent);
// A soft rounded box behind a group.
engine::Image* Box(engine::GameObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                   engine::Color tint = engine::Color::Hex(0xffffff, 0.08f));

}  // namespace reward_layout
