#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "engine/runtime/engine.h"

// The start-up as the command line says, up to the title's scene: data, settings and
// save folder found, the engine started, the scenes registered. Null, with `error`
// for the player (empty when the reason is logged already), when it cannot start. The save folder stays open until CloseGame.
std::unique_ptr<engine::Engine> StartGame(const CommandLine& options, const std::filesystem::path& executable,
                                          std::string& error);
// Saves the player's progress and lets go of the engine and the save folder.
void CloseGame(std::unique_ptr<engine::Engine> engine);

// Starts the game as the command line says and runs it until it quits; the exit code.
int RunGame(const CommandLine& options, const std::filesystem::path& executable);
