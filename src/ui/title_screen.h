#pragma once

namespace engine {
class GameObject;
}

// The title art of the first-load scene, drawn by code: a night-blue board with
// tiles falling down four lanes, the game's name and its version.
void BuildTitleScreen(engine::GameObject& root);
