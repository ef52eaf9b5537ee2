/*
 * Turns a quest condition's text into its enum value by a linear search of a fixed name table.
 */
#include "data/quest_clear_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

std::optional<QuestClearType> ParseQuestClearType(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, QuestClearType>, 6> kNames{{
      {"PLAY_SONG", QuestClearType::PLAY_SONG},
      {"PLAY_SONG_NORMAL", QuestClearType::PLAY_SONG_NORMAL},
      {"PLAY_SONG_HARD", QuestClearType::PLAY_SONG_HARD},
      {"GET_SONG_STAR_COUNT", QuestClearType::GET_SONG_STAR_COUNT},
      {"GET_SONG_CROWN_COUNT", QuestClearType::GET_SONG_CROWN_COUNT},
      {"SHARE_WITH_FRIENDS", QuestClearType::SHARE_WITH_FRIENDS},
  }};
  // The whole text must match, since std::equal with both ends also compares lengths: "play_song"
  // gives PLAY_SONG, while "PLAY_SONG_" gives nothing.
  auto same = [name](std::string_view candidate) {
    return std::equal(name.begin(), name.end(), candidate.begin(), candidate.end(), [](char a, char b) {
      // toupper is undefined for negative char values, hence the casts.
      return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
  };
  for (const auto& [text, type] : kNames) {
    if (same(text)) return type;
  }
  return std::nullopt;
}
