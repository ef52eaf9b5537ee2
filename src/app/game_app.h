#pragma once
#include <filesystem>

#include "app/command_line.h"

// Starts the game as the command line says and runs it until it quits; the exit code.
int RunGame(const CommandLine& options, const std::filesystem::path& executable);
