#pragma once
#include <string>

#include "app/command_line.h"
#include "play/auto_player.h"

namespace engine {
class Engine;
}

// Plays one round with the perfect player on a started game: through the
// title to the lobby, then song options.song in the chosen mode, until the
// result opens (normal) or options.frames have run (endless: 10 minutes of
// play unless given). False, with `error` set, when the round cannot start.
bool AutoplayRound(engine::Engine& engine, const CommandLine& options, RoundSummary& summary, std::string& error);

// The summary as one line of JSON.
std::string SummaryJson(const RoundSummary& summary);
