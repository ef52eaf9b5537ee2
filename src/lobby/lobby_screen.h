#pragma once
#include <functional>

namespace engine {
class GameObject;
}

// The lobby screen on `screen`: top menu, tile selector, song list tabs and
// the lobby's buttons, wired to their components.
void BuildUILobby(engine::GameObject& screen);

// Told of the waiting-quest-reward badge once it is built (the quests show and hide it).
inline std::function<void(engine::GameObject& badge)> questBadgeBuilt;
