#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/engine.h"

// The game booted on its real scenes for a benchmark, with a save folder of
// its own and the shipped settings and data, brought into a round of a shipped
// song: the board stands, no popup covers it, both start buttons show.
struct BootedRound {
  static constexpr float kStep = 1.0f / 60.0f;

  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> engine;
  std::string error;  // why the round did not start

  // `configure` may change the engine's settings (display, audio) before it starts.
  // Song 0 stops before the first frame, with the title's scene loaded.
  BootedRound(const std::string& name, void (*configure)(engine::EngineConfig&), int song = 1);
  ~BootedRound();
  BootedRound(const BootedRound&) = delete;
  BootedRound& operator=(const BootedRound&) = delete;

  void Frame() { engine->Frame(kStep); }
};
