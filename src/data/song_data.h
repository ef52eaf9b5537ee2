#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/mono_singleton.h"
#include "data/music.h"
#include "data/music_lock.h"
#include "data/pref_keys.h"
#include "data/song_sheet.h"

// The song catalogue: one Music per chart file, with the player's progress,
// which is stored as one array per field in song-number order.
class SongData : public MonoSingleton<SongData> {
 public:
  static constexpr std::string_view KEY_LIST_HIGHEST_SCORE = PrefKeys::ListHighestScore.key;
  static constexpr std::string_view KEY_LIST_TIER = PrefKeys::ListTier.key;
  static constexpr std::string_view KEY_LIST_LOCK = PrefKeys::ListLock.key;
  static constexpr std::string_view KEY_LIST_PLAY_COUNT = PrefKeys::ListPlayCount.key;
  static constexpr std::string_view KEY_LIST_LIKE = PrefKeys::ListLike.key;
  static constexpr std::string_view KEY_LAST_PLAYED_SONG = PrefKeys::LastPlayedSong.key;

  std::vector<std::string> listMusicFile;  // chart resource names in song order (SongList)
  std::map<int, Music> dicMusic;           // by song number
  std::vector<Music*> listMusic;           // position = song number - 1
  // The song lists rebuild when next shown; set by a like or unlock change and by every scene change.
  bool likeMusicDirtyChanged = false;

  const SongSheet& SongDatas() const { return songDatas; }
  // Null (logged) when there is no song `index`.
  Music* Find(int index);

  // Each sets the song's field and stores that field of every song.
  void SetHighestScore(int index, int value);
  void SetTier(int index, int value);
  void SetLock(int index, bool value);
  void SetPlayCount(int index, int value);
  void SaveSongLike();
  // The song whose round started last, kept across restarts: a song number, or 0
  // when none was played or the stored one is no longer in the catalogue.
  int LastPlayedSong() const;
  void SetLastPlayedSong(int index);

  // Titles and composers from the string table again, after its language changed.
  void ResolveTitles();

  std::int32_t GetTotalScore() const;
  // Unlocks every locked song that does not open by a step, and stores the locks.
  void SetAllUnlockExceptStepOpen();
  // The lock kind and availability of song `index`; an unknown song is not available.
  MusicLock GetMusicLock(int index) const;

 protected:
  // Builds the catalogue from the chart files and the sheet, then merges the stored progress.
  void Awake() override;

 private:
  void AddSong(const std::string& chartFile);
  static void ResolveTitle(Music& music);
  // What the lobby's search looks in, from the string table's song rows.
  void SetSearchTexts();
  void MergeStoredProgress();
  void MergeInts(const IntArrayPref& pref, std::int32_t Music::*field, std::int32_t min, std::int32_t max);
  void MergeBools(const BoolArrayPref& pref, bool Music::*field);
  void StoreInts(const IntArrayPref& pref, std::int32_t Music::*field) const;
  void StoreBools(const BoolArrayPref& pref, bool Music::*field) const;

  SongSheet songDatas;
};
