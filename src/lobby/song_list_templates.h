#pragma once
#include <string>

#include "engine/base/math.h"
#include "engine/core/game_object.h"
#include "lobby/tab_menu.h"

// The song row, its trailers, tier icons and first-play hint.
void RegisterSongListTemplates();
// A scrolling list of one tab under `parent`, its top edge centred at `top`.
engine::GameObject* BuildSongList(engine::GameObject& parent, std::string name, TabMenu tab, engine::Vec2 top,
                                  engine::Vec2 size);
