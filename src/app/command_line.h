#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"

struct CommandLine {
  std::optional<std::filesystem::path> userDataDir;  // the player's save folder
  std::optional<std::filesystem::path> dataDir;      // the game's data
  std::optional<int> windowWidth, windowHeight;
  bool fullscreen = false;
  std::optional<std::string> language;  // --lang: this run's language, a code of TableLanguage::kAll
  bool headless = false;
  std::optional<std::int64_t> frames;  // run this many frames, then quit
  std::optional<std::filesystem::path> screenshot;
  std::vector<std::filesystem::path> imports;  // --import: files to add to the player's own songs
  bool autoplay = false;          // a perfect player plays a round and its summary is printed
  int song = 1;                   // the song of the autoplayed round, from 1
  bool endless = false;           // --mode endless
  std::optional<std::uint32_t> seed;  // fixes lanes and bonus tiles
  std::optional<std::uint32_t> monkey;  // a random player plays from this seed; invariants checked
  std::optional<engine::SystemTime> clock;  // the calendar time a random run starts at
  std::optional<int> jewels;                // jewels a random run's player is given at its start
  bool verbose = false;  // the log's plain lines on stderr too, not only warnings and errors
  bool help = false;
  bool version = false;
};

struct CommandLineResult {
  CommandLine options;
  std::string error;  // empty when the arguments were understood
};

// The arguments after the program name.
CommandLineResult ParseCommandLine(std::span<const std::string_view> args);
std::string HelpText();
