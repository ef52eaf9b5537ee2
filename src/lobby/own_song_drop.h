#pragma once
#include <filesystem>

// The player's own songs come from three places: a file dropped on the window,
// a file named with --import, and the "songs" folder of the save folder. Each
// file is kept as one of their songs or refused, in one sentence on screen in
// their language; the sentences show one after another.
namespace own_song_drop {

// A dropped file, added at once.
void Add(const std::filesystem::path& file);
// A file named on the command line, added at the next lobby entry.
void AddAtLobbyEntry(const std::filesystem::path& file);
// At a run's first lobby entry: the command line's files, then the inbox's, of
// which only a song not kept yet and a refusal are told.
void EnterLobby();
// A new run: nothing waiting.
void Reset();

}  // namespace own_song_drop
