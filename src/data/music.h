#pragma once
#include <cstdint>
#include <string>

// One song of the catalogue, made only by SongData. Songs are numbered from 1.
struct Music {
  enum class MusicLockType { Free = 0, AD = 1, Jewel = 2, Star = 3, Crown = 4 };

  std::int32_t index = 0;
  std::string musicFile;  // the chart's resource name
  std::string musicTitle;
  std::string musicComposer;
  std::int32_t Tag = 0;  // 1 new, 2 hot
  std::int32_t highestScore = 0;
  std::int32_t tier = -1;  // -1 none; 0..2 stars; 3..5 crowns
  std::int32_t price = 0;  // 0 = unlocked by an advert
  bool isLocked = false;
  bool isLike = false;
  MusicLockType lockType = MusicLockType::Free;  // not kept up to date: see MusicLock
  std::int32_t playCount = 0;
  std::int32_t stepOpen = 0;  // 1..6: opens on a tier of the song before
  std::int32_t difficulty = 0;  // 1..5 notes, rated from the chart once it loads; 0 unrated
  std::string searchText;  // title and composer in every language of the table, folded (search_text.h)
};
