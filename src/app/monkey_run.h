#pragma once
#include <cstdint>
#include <filesystem>

#include "app/command_line.h"

namespace engine {
class Engine;
}

// Before the game starts: fixes its random seeds and its calendar clock, puts
// a counter in the browser's place and quiets the log.
void PrepareMonkeyRun(const CommandLine& options);

// --monkey SEED, once PrepareMonkeyRun and the game's start have run: the
// random player plays for options.frames frames (ten simulated minutes unless
// given) at a fixed step, the calendar clock moving with the frames, every
// window-close request withdrawn; the invariants are checked after every
// frame and a summary is printed at the end. True when every invariant held.
bool RunMonkey(engine::Engine& engine, const CommandLine& options);

// Where a run keeps its player data when no --userdata-dir is given: a fresh
// folder of its own, so that it never touches the player's progress.
std::filesystem::path MonkeySaveFolder(std::uint32_t seed);
