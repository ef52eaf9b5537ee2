#pragma once
#include "engine/core/routine.h"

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
  // Paints the pictures that building the root, its pools and a first round's tutorial
  // ask for, one a frame, behind the loading fade: they then find them drawn.
  static engine::Routine PaintArtAhead();
};
