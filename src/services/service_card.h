#pragma once
#include <functional>
#include <string_view>

#include "engine/base/math.h"
#include "engine/core/game_object.h"

// The card of the services' screens: a full-canvas root holding a panel with a
// title and, when `onClose` is given, a close cross; it opens with the popup
// motion. Returns the panel.
engine::GameObject* BuildServiceCard(engine::GameObject& root, engine::Vec2 panelSize, std::string_view titleKey,
                                     std::function<void()> onClose);
