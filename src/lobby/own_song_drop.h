#pragma once
#include <filesystem>

// A file the player drops on the window: kept as one of their own songs, or
// refused with one sentence on screen in their language.
namespace own_song_drop {

void Add(const std::filesystem::path& file);

}  // namespace own_song_drop
