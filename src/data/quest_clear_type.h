#pragma once
#include <optional>
#include <string_view>

// What advances a daily quest.
enum class QuestClearType : int {
  PLAY_SONG = 0,             // any round
  PLAY_SONG_NORMAL = 1,      // a round in normal mode
  PLAY_SONG_HARD = 2,        // a round in endless mode
  GET_SONG_STAR_COUNT = 3,   // stars earned
  GET_SONG_CROWN_COUNT = 4,  // crowns earned
  SHARE_WITH_FRIENDS = 5,    // nothing in the game advances it
};

// The type named `name`, compared without regard to letter case.
std::optional<QuestClearType> ParseQuestClearType(std::string_view name);
