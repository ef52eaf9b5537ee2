#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scores/own_song_import.h"

namespace tools {

// Where the player's own songs are kept: one chart file each, "<id>.json", in
// the "my_songs" folder of the save folder. The id is the chart's hash, so the
// same song added twice is kept once and no other song's number moves.
class OwnSongShelf {
 public:
  static constexpr std::string_view kFolderName = "my_songs";
  // Own songs found in the "songs" folder of the save folder are added at lobby entry.
  static constexpr std::string_view kInboxName = "songs";

  explicit OwnSongShelf(std::filesystem::path saveFolder);

  static bool IsOwnSongId(std::string_view id);

  // False (logged) when the chart cannot be written; nothing is left half written.
  bool Add(const OwnSong& song);
  // The kept songs' ids, sorted.
  std::vector<std::string> Ids() const;
  std::optional<std::string> Chart(std::string_view id) const;
  // False when there is no such song or it cannot be removed.
  bool Remove(std::string_view id);

  bool Has(std::string_view id) const;

  // The files the player put in the inbox, in name order; they stay there.
  std::vector<std::filesystem::path> Inbox() const;

 private:
  std::filesystem::path PathOf(std::string_view id) const;

  std::filesystem::path saveFolder_;
};

}  // namespace tools
