#pragma once

namespace engine {
class Engine;
}

// Makes the engine run the game: registers the scenes ("FirstLoad", "Lobby",
// "Game") and every template they use, installs the desktop native shell, and
// routes the app's events into the UI (back key, pause and resume as the
// window's focus, quit). Then load SceneNames::FirstLoad to start.
void RegisterGameScenes(engine::Engine& engine);

// What a fresh process holds before it reads the store, for the title to start
// again as at launch (the game starting over, a test booting twice).
void ResetRunState();
