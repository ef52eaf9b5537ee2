#pragma once

namespace engine {
class Engine;
}

// Makes the engine run the game: registers the scenes ("FirstLoad", "Lobby",
// "Game") and every template they use, installs the desktop native shell, and
// routes the app's events into the UI (back key, pause and resume as the
// window's focus, quit). Then load SceneNames::FirstLoad to start.
void RegisterGameScenes(engine::Engine& engine);

// The player deleted the progress: the run ends and the game starts again at
// the title. Reading the request clears it.
bool TakeFreshStartRequest();

// What a fresh process holds before the stores are read; the start of every run.
void ResetRunState();
