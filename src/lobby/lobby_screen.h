#pragma once

namespace engine {
class GameObject;
}

// The lobby screen on `screen`: top menu, tile selector, song list tabs and
// the lobby's buttons, wired to their components.
void BuildUILobby(engine::GameObject& screen);
