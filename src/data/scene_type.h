#pragma once

// The scenes of the game; the value is the scene's number.
enum class SceneType : int {
  None = -1,
  FirstLoad = 0,
  Lobby = 1,
  Game = 2,
};

// How a scene change is covered; the value is also the overlay panel's index.
enum class SceneChangeEffect : int {
  None = -1,
  Loading = 0,
  Color = 1,
};
