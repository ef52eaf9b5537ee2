/*
 * Reads the song sheet and finds a song's row by number, holding each row to the rule that its
 * "index" equals its place in the file.
 */
#include "data/song_sheet.h"

#include <algorithm>
#include <limits>

#include "data/sheet_file.h"

SongSheet SongSheet::Load() {
  constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();
  return SheetFile::Read<SongSheet>("SongSheet", [](SheetRow& row, const SongSheet&) {
    SongSheetData data;
    data.index = row.Int("index", 1, kAny);
    data.price = row.Int("price", 0, kMaxPrice);
    data.locked = row.Int("locked", -kAny, kAny);
    data.tag = row.Int("tag", -kAny, kAny);
    data.stepopen = row.Int("stepopen", 0, kMaxStepOpen);
    // Songs are matched to chart files by position.
    const auto number = static_cast<std::int32_t>(row.position() + 1);
    // An index of 0 means the field already failed. The position counts rejected rows too, so the
    // fifth row must say 5 even if the third was skipped.
    if (data.index != 0 && data.index != number) {
      row.Fail("\"index\" is " + std::to_string(data.index) + " but must be its row number " + std::to_string(number));
    }
    return data;
  });
}

const SongSheetData* SongSheet::Find(int index) const {
  // Searched by number because skipped rows shift the later ones within dataArray.
  auto it =
      std::find_if(dataArray.begin(), dataArray.end(), [index](const SongSheetData& d) { return d.index == index; });
  return it == dataArray.end() ? nullptr : &*it;
}
