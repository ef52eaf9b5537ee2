/*
 * Builds the song catalogue at start-up and keeps the player's progress on it. The chart list
 * decides which songs exist and their numbers, the song sheet adds price and lock, the string
 * table gives titles and search text, and stored arrays are laid over the result last. Afterwards
 * each setter changes one Music and writes that field for the whole catalogue, in number order,
 * which is the order the next merge reads.
 */
#include "data/song_data.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "data/lang_sheet.h"
#include "data/localizing_string_manager.h"
#include "data/pinyin_initials.h"
#include "data/search_text.h"
#include "data/song_list.h"
#include "engine/base/log.h"

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

// The order matters: AddSong looks up sheet rows, and both the search texts and the stored
// progress need listMusic filled.
void SongData::Awake() {
  MonoSingleton::Awake();
  songDatas = SongSheet::Load();
  listMusicFile = SongList::Load();
  for (const std::string& file : listMusicFile) AddSong(file);
  SetSearchTexts();
  MergeStoredProgress();
}

void SongData::AddSong(const std::string& chartFile) {
  // Numbers follow the place in the chart list, from 1, so reordering that list would attach
  // stored progress to other songs.
  const int index = static_cast<int>(listMusic.size()) + 1;
  Music music;
  music.index = index;
  music.musicFile = chartFile;
  if (const SongSheetData* row = songDatas.Find(index)) {
    music.price = row->price;
    music.isLocked = row->locked == 1;
    music.Tag = row->tag;
    music.stepOpen = row->stepopen;
  } else {
    // Numbers must stay in step with the chart files, so the song is kept, open.
    engine::Debug::LogError("SongSheet.json has no row for song " + std::to_string(index) + " (" + chartFile +
                            "); it is open");
  }
  ResolveTitle(music);
  auto [it, added] = dicMusic.emplace(index, std::move(music));
  // listMusic points into dicMusic, which owns the songs, so an entry must not be erased or moved
  // while the list is in use.
  listMusic.push_back(&it->second);
}

void SongData::ResolveTitle(Music& music) {
  const LocalizingStringManager* strings = LocalizingStringManager::Inst();
  music.musicTitle = strings->GetLangValue("SONG_TITLE_" + std::to_string(music.index));
  music.musicComposer = strings->GetLangValue("SONG_COMPOSER_" + std::to_string(music.index));
}

// Covers the table's languages together, so a language change needs ResolveTitles but not this. It
// appends to searchText; a second run would double the text.
void SongData::SetSearchTexts() {
  const std::optional<LangSheet> sheet = LangSheet::Load();
  if (!sheet) return;  // logged by the loader
  const PinyinInitials pinyin = PinyinInitials::Load();
  // Keys and pointers refer into the sheet's rows, so the sheet must outlive the map. For a
  // repeated key, emplace keeps the first row.
  std::unordered_map<std::string_view, const LangSheetData*> rows;
  for (const LangSheetData& row : sheet->dataArray) rows.emplace(row.key, &row);
  for (Music* music : listMusic) {
    for (const std::string_view prefix : {"SONG_TITLE_", "SONG_COMPOSER_"}) {
      const auto found = rows.find(std::string(prefix) + std::to_string(music->index));
      if (found != rows.end()) search_text::AppendRow(music->searchText, *found->second, pinyin);
    }
  }
}

void SongData::ResolveTitles() {
  for (Music* music : listMusic) ResolveTitle(*music);
}

// Stored locks replace those from the sheet, so a changed sheet lock affects just the songs beyond
// the end of the stored array.
void SongData::MergeStoredProgress() {
  MergeInts(PrefKeys::ListHighestScore, &Music::highestScore, 0, kIntMax);
  MergeInts(PrefKeys::ListTier, &Music::tier, -1, 5);
  MergeBools(PrefKeys::ListLock, &Music::isLocked);
  MergeInts(PrefKeys::ListPlayCount, &Music::playCount, 0, kIntMax);
  MergeBools(PrefKeys::ListLike, &Music::isLike);
}

// Element i belongs to song i + 1; a shorter array leaves the later songs as the
// sheet made them, and elements past the last song are ignored.
void SongData::MergeInts(const IntArrayPref& pref, std::int32_t Music::*field, std::int32_t min, std::int32_t max) {
  const std::vector<std::int32_t> stored = pref.Get();
  const std::size_t count = std::min(stored.size(), listMusic.size());
  for (std::size_t i = 0; i < count; ++i) {
    // A value out of range skips that song alone: a tier of 7 leaves the field as AddSong made it,
    // and the next songs are still read.
    if (stored[i] < min || stored[i] > max) {
      engine::Debug::LogError(std::string(pref.key) + " holds " + std::to_string(stored[i]) + " for song " +
                              std::to_string(i + 1) + "; it is left out");
      continue;
    }
    listMusic[i]->*field = stored[i];
  }
}

void SongData::MergeBools(const BoolArrayPref& pref, bool Music::*field) {
  const std::vector<bool> stored = pref.Get();
  const std::size_t count = std::min(stored.size(), listMusic.size());
  for (std::size_t i = 0; i < count; ++i) listMusic[i]->*field = stored[i];
}

// Writes one element per song in listMusic order, so element 0 is song 1, as the merge expects.
void SongData::StoreInts(const IntArrayPref& pref, std::int32_t Music::*field) const {
  std::vector<std::int32_t> values;
  values.reserve(listMusic.size());
  for (const Music* music : listMusic) values.push_back(music->*field);
  pref.Set(values);
}

void SongData::StoreBools(const BoolArrayPref& pref, bool Music::*field) const {
  std::vector<bool> values;
  values.reserve(listMusic.size());
  for (const Music* music : listMusic) values.push_back(music->*field);
  pref.Set(values);
}

// Logs an unknown number and returns null, on which the setters change and store nothing.
Music* SongData::Find(int index) {
  auto it = dicMusic.find(index);
  if (it != dicMusic.end()) return &it->second;
  engine::Debug::LogError("there is no song " + std::to_string(index));
  return nullptr;
}

// Takes the value as given, without comparing it with the old score, so it can also lower it.
void SongData::SetHighestScore(int index, int value) {
  if (Music* music = Find(index)) {
    music->highestScore = value;
    StoreInts(PrefKeys::ListHighestScore, &Music::highestScore);
  }
}

// The value should lie in -1..5, or the next merge leaves it out.
void SongData::SetTier(int index, int value) {
  if (Music* music = Find(index)) {
    music->tier = value;
    StoreInts(PrefKeys::ListTier, &Music::tier);
  }
}

void SongData::SetLock(int index, bool value) {
  if (Music* music = Find(index)) {
    music->isLocked = value;
    StoreBools(PrefKeys::ListLock, &Music::isLocked);
  }
}

void SongData::SetPlayCount(int index, int value) {
  if (Music* music = Find(index)) {
    music->playCount = value;
    StoreInts(PrefKeys::ListPlayCount, &Music::playCount);
  }
}

int SongData::LastPlayedSong() const {
  const int index = PrefKeys::LastPlayedSong.Get();
  // The stored number may name a song that is not in the catalogue; it then reads as 0, the same
  // as before any round.
  return dicMusic.contains(index) ? index : 0;
}

void SongData::SetLastPlayedSong(int index) {
  if (index != PrefKeys::LastPlayedSong.Get()) PrefKeys::LastPlayedSong.Set(index);
}

// Writes the isLike flags as they stand; they are changed on the Music objects beforehand.
void SongData::SaveSongLike() { StoreBools(PrefKeys::ListLike, &Music::isLike); }

std::int32_t SongData::GetTotalScore() const {
  // Summed in 64 bits so that it cannot wrap: two scores of 2,000,000,000 make 4,000,000,000,
  // which is returned as 2,147,483,647.
  std::int64_t total = 0;
  for (const Music* music : listMusic) total += music->highestScore;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, kIntMax));
}

void SongData::SetAllUnlockExceptStepOpen() {
  for (Music* music : listMusic) {
    // Songs that open by step keep their lock. The array is stored once, after the loop.
    if (music->isLocked && !MusicLock::IsStepOpen(*music)) music->isLocked = false;
  }
  StoreBools(PrefKeys::ListLock, &Music::isLocked);
}

MusicLock SongData::GetMusicLock(int index) const {
  auto it = dicMusic.find(index);
  if (it == dicMusic.end()) {
    // Unlike Find, an unknown number is not logged here; the answer is a lock marked unavailable.
    MusicLock none;
    none.isAvailable = false;
    return none;
  }
  // The lock also depends on the song before; song 1 has none, so null is passed.
  auto previous = dicMusic.find(index - 1);
  return MusicLock::Of(it->second, previous == dicMusic.end() ? nullptr : &previous->second);
}
