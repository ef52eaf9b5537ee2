#pragma once

namespace engine {
class GameObject;
}

// The game scene as built by code: the round's root with its board, tier
// display, score and jewel counter, and the pooled row and sound-spot
// templates it spawns.
struct GameScreen {
  static void RegisterTemplates();
  // Fills the game scene's root: SceneGame, the screen and GameManager wired to it.
  static void BuildRoot(engine::GameObject& root);
};
