#include "data/song_sheet.h"

#include <algorithm>
#include <limits>

#include "data/sheet_file.h"
#include "data/sheet_row.h"

SongSheet SongSheet::Load() {
  SongSheet sheet;
  std::optional<SheetFile> file = SheetFile::Load("SongSheet");
  if (!file) return sheet;
  sheet.SheetName = file->SheetName;
  sheet.WorksheetName = file->WorksheetName;
  constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();
  for (std::size_t k = 0; k < file->rows.size(); ++k) {
    SheetRow row(file->fileName, k, file->rows[k]);
    SongSheetData data;
    data.index = row.Int("index", 1, kAny);
    data.price = row.Int("price", 0, kMaxPrice);
    data.locked = row.Int("locked", -kAny, kAny);
    data.tag = row.Int("tag", -kAny, kAny);
    data.stepopen = row.Int("stepopen", 0, kMaxStepOpen);
    // Songs are matched to chart files by position.
    if (data.index != 0 && data.index != static_cast<std::int32_t>(k + 1)) {
      row.Fail("\"index\" is " + std::to_string(data.index) + " but must be its row number " + std::to_string(k + 1));
    }
    if (row.Accept()) sheet.dataArray.push_back(data);
  }
  return sheet;
}

const SongSheetData* SongSheet::Find(int index) const {
  auto it =
      std::find_if(dataArray.begin(), dataArray.end(), [index](const SongSheetData& d) { return d.index == index; });
  return it == dataArray.end() ? nullptr : &*it;
}
